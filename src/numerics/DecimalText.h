#pragma once
// The text that the scale-window coupling writes for y2.
//
// Below 2^120 in magnitude: fixed point with two decimals, "-" for a negative value (also
// "-0.00"), no sign otherwise, "0" before the point below 1, no grouping, "." always.
// From 2^120 up: " 1.5E+0037" (a blank or "-", one digit, ".", one digit, "E", the exponent's
// sign and four digits).
// The digits come from two roundings: first to 18 significant digits (nearest, ties to even,
// exact), then at the last digit shown, a next digit of 5 or more rounding away from zero.

#include <string>

#include "numerics/Float48.h"

namespace kelvane {
inline namespace KELVANE_BACKEND {

std::string TwoDecimalText(Float48 value);

// The first rounding: |x| (finite) as 18 significant digits, correctly rounded (nearest, ties
// to even), with the decimal exponent of the first digit (x = d1.d2...d18 * 10^exponent).
std::string EighteenSignificantDigits(Extended x, int& exponent);

}  // namespace KELVANE_BACKEND
}  // namespace kelvane
