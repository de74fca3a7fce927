#include "numerics/DecimalText.h"

#include <cstdio>
#include <cstdlib>

#include "numerics/ExtendedMpfr.h"

namespace kelvane {
inline namespace KELVANE_BACKEND {

namespace {

constexpr int SignificantDigits = 18;

// |x| as 18 significant digits d1..d18 and the decimal exponent of d1 (x = d1.d2...d18 * 10^exp).
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal EighteenDigits(Extended magnitude) {
    Decimal decimal;
    decimal.digits = EighteenSignificantDigits(magnitude, decimal.exponent);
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
    // Lay the digits out around the point: the integer part, then the decimals that the 18
    // digits reach. Below 10^15 they reach three decimals or more, enough to round to two;
    // from there on a Float48 (40 significant bits) is a whole number, its missing decimals are
    // zeros, and past 18 integer digits the text keeps the 18 digits with zeros after them.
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

std::string EighteenSignificantDigits(Extended x, int& exponent) {
    // MPFR gives the digits alone, correctly rounded, and |x| = 0.d1d2...d18 * 10^e; it writes
    // no decimal separator, so the process locale plays no part.
    exponent = 0;
    if (x == 0) return std::string(SignificantDigits, '0');
    char buffer[SignificantDigits + 2];
    mpfr_exp_t e = 0;
    const mpfr::Number magnitude(Fabs(x));
    mpfr_get_str(buffer, &e, 10, SignificantDigits, magnitude, MPFR_RNDN);
    exponent = static_cast<int>(e) - 1;
    return buffer;
}

std::string TwoDecimalText(Float48 value) {
    const Extended x = value.Value();
    const bool negative = Signbit(x);
    const Extended magnitude = Fabs(x);
    const Decimal decimal = EighteenDigits(magnitude);
    if (magnitude < 0x1p120) return (negative ? "-" : "") + FixedText(decimal);
    return (negative ? "-" : " ") + ScientificText(decimal);
}

}  // namespace KELVANE_BACKEND
}  // namespace kelvane
