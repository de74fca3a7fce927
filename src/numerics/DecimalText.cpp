#include "numerics/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kelvane {

namespace {

constexpr int SignificantDigits = 18;

// |x| as 18 significant digits d1..d18 and the decimal exponent of d1 (x = d1.d2...d18 * 10^exp).
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal EighteenDigits(Extended magnitude) {
    // "d.ddddddddddddddddde[+-]xx", correctly rounded, whatever the process locale (printf
    // would take the locale's decimal separator, which Qt sets from the environment).
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, SignificantDigits - 1);
    Decimal decimal;
    decimal.digits.reserve(SignificantDigits);
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.') decimal.digits.push_back(*p);
    std::from_chars(p + (p[1] == '+' ? 2 : 1), result.ptr, decimal.exponent);
    return decimal;
}

// Rounds the digit string in place so that it keeps `keep` digits, a next digit of 5 or more
// rounding up; returns true when the carry ran out of the leftmost digit (the caller then
// puts a "1" in front).
bool RoundHalfUp(std::string& digits, std::size_t keep) {
    const bool up = keep < digits.size() && digits[keep] >= '5';
    digits.resize(keep, '0');
    if (!up) return false;
    for (std::size_t i = keep; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

std::string FixedText(const Decimal& decimal) {
    // Lay the digits out around the point: integer part and at least three decimals.
    std::string integer, fraction;
    if (decimal.exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(decimal.exponent) + 1;
        integer = decimal.digits.substr(0, integerDigits);
        integer.resize(integerDigits, '0');
        if (integerDigits < decimal.digits.size()) fraction = decimal.digits.substr(integerDigits);
    } else {
        integer = "0";
        fraction = std::string(static_cast<std::size_t>(-decimal.exponent - 1), '0') + decimal.digits;
    }
    std::string all = integer + fraction;
    const std::size_t keep = integer.size() + 2;
    if (all.size() < keep) all.resize(keep, '0');
    if (RoundHalfUp(all, keep)) all.insert(all.begin(), '1');

    std::string whole = all.substr(0, all.size() - 2);
    const auto firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    return whole + "." + all.substr(all.size() - 2);
}

std::string ScientificText(Decimal decimal) {
    std::string digits = decimal.digits;
    if (RoundHalfUp(digits, 2)) {
        digits = "10";
        ++decimal.exponent;
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "E%c%04d", decimal.exponent < 0 ? '-' : '+', std::abs(decimal.exponent));
    return std::string{digits[0], '.', digits[1]} + buffer;
}

}  // namespace

std::string TwoDecimalText(Float48 value) {
    const Extended x = value.Value();
    const bool negative = std::signbit(x);
    const Extended magnitude = std::fabs(x);
    const Decimal decimal = EighteenDigits(magnitude);
    if (magnitude < 0x1p120L) return (negative ? "-" : "") + FixedText(decimal);
    return (negative ? "-" : " ") + ScientificText(decimal);
}

}  // namespace kelvane
