#pragma once
// FieldValue: the number that the text of one control-panel field stands for.
//
// Leading and trailing spaces (the space character only) are ignored. What remains must be
//     [+|-] digits [. digits] [(E|e) [+|-] digit {digit}]
// where either run of mantissa digits may be empty ("5.", ".5", "." and "e5" are numbers;
// a mantissa without digits is 0). The decimal separator is always ".". The value is the
// correctly rounded extended number nearest to the text.
//
// Errors: any other text, the empty field included, raises InvalidNumberError ("'1.5x' is
// not a valid number"); a value beyond the extended range raises "Floating point overflow";
// one below the smallest normal extended magnitude becomes 0 (keeping its sign).

#include <string_view>

#include "numerics/Extended.h"

namespace kelvane {
inline namespace KELVANE_BACKEND {

Extended FieldValue(std::string_view text);

}  // namespace KELVANE_BACKEND
}  // namespace kelvane
