#include "numerics/FieldValue.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "numerics/Errors.h"
#include "numerics/ExtendedMpfr.h"

namespace kelvane {
inline namespace KELVANE_BACKEND {

namespace {

enum class State {
    Start,           // nothing read
    Sign,            // a sign, nothing else
    IntegerDigits,   // digits before any "."
    Point,           // "." read, no fraction digit yet
    FractionDigits,  // digits after the "."
    ExponentMark,    // "E" or "e"
    ExponentSign,    // the exponent's sign
    ExponentDigits,  // at least one exponent digit
    Invalid,
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

State Next(State state, char c) {
    switch (state) {
        case State::Start:
            if (c == '+' || c == '-') return State::Sign;
            [[fallthrough]];
        case State::Sign:
            if (IsDigit(c)) return State::IntegerDigits;
            if (c == '.') return State::Point;
            if (c == 'e' || c == 'E') return State::ExponentMark;
            return State::Invalid;
        case State::IntegerDigits:
            if (IsDigit(c)) return State::IntegerDigits;
            if (c == '.') return State::Point;
            if (c == 'e' || c == 'E') return State::ExponentMark;
            return State::Invalid;
        case State::Point:
        case State::FractionDigits:
            if (IsDigit(c)) return State::FractionDigits;
            if (c == 'e' || c == 'E') return State::ExponentMark;
            return State::Invalid;
        case State::ExponentMark:
            if (c == '+' || c == '-') return State::ExponentSign;
            [[fallthrough]];
        case State::ExponentSign:
        case State::ExponentDigits: return IsDigit(c) ? State::ExponentDigits : State::Invalid;
        case State::Invalid: break;
    }
    return State::Invalid;
}

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// 5^k for k = 0 .. 27: each below 2^63, so exact in the extended format.
constexpr auto PowersOfFive = [] {
    std::array<std::uint64_t, 28> powers{};
    powers[0] = 1;
    for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 5;
    return powers;
}();
constexpr int FastDigits = 19;  // any 19 digits are below 2^64

// The number, already checked against the grammar, correctly rounded. A text whose digits are
// few and whose decimal exponent is small takes one extended operation: its digits m (below
// 2^64) and 10^|e| = 5^|e| * 2^|e| (|e| <= 27) are both exact, so m * 5^|e| or m / 5^|e|
// is the one rounding, and the power of two after it is exact (the value stays well inside
// the normal range). Every other text goes to MPFR, on either back-end. MPFR reads the
// locale's decimal separator, so the text is handed over without one: the mantissa's digits
// as an integer and the exponent moved by the number of fraction digits.
Extended Nearest(std::string_view number) {
    std::string text;
    text.reserve(number.size() + 24);
    std::size_t i = 0;
    const bool negative = number[i] == '-';
    if (number[i] == '+' || number[i] == '-') text.push_back(number[i++]);
    std::int64_t fractionDigits = 0;
    bool inFraction = false;
    std::uint64_t digits = 0;
    int significantDigits = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            inFraction = true;
        } else {
            text.push_back(number[i]);
            fractionDigits += inFraction;
            if (significantDigits > 0 || number[i] != '0') {
                ++significantDigits;
                if (significantDigits <= FastDigits) digits = digits * 10 + static_cast<std::uint64_t>(number[i] - '0');
            }
        }
    }
    // The exponent, saturated far beyond any value the format can reach from a field's digits.
    constexpr std::int64_t Saturation = std::int64_t{1} << 40;
    std::int64_t exponent = 0;
    if (i < number.size()) {
        ++i;
        const bool negativeExponent = number[i] == '-';
        if (number[i] == '+' || number[i] == '-') ++i;
        for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), Saturation);
        if (negativeExponent) exponent = -exponent;
    }
    const std::int64_t decimalExponent = exponent - fractionDigits;

    const auto largestFast = static_cast<std::int64_t>(PowersOfFive.size() - 1);
    if (significantDigits <= FastDigits && decimalExponent >= -largestFast && decimalExponent <= largestFast) {
        const auto k = static_cast<std::size_t>(decimalExponent < 0 ? -decimalExponent : decimalExponent);
        const Extended m = digits, five = PowersOfFive[k], two = std::uint64_t{1} << k;
        const Extended magnitude = decimalExponent < 0 ? m / five / two : m * five * two;
        return negative ? -magnitude : magnitude;
    }

    text += 'e';
    text += std::to_string(decimalExponent);
    x87::MpfrRange range;
    mpfr::Number result;
    return mpfr::Subnormalised(result, mpfr_strtofr(result, text.c_str(), nullptr, 10, MPFR_RNDN));
}

}  // namespace

Extended FieldValue(std::string_view text) {
    const std::string_view number = TrimSpaces(text);
    State state = State::Start;
    bool mantissaHasDigit = false;
    for (char c : number) {
        state = Next(state, c);
        if (state == State::IntegerDigits || state == State::FractionDigits) mantissaHasDigit = true;
        if (state == State::Invalid) break;
    }

    switch (state) {
        case State::IntegerDigits:
        case State::Point:
        case State::FractionDigits:
        case State::ExponentDigits: break;
        case State::Start:
        case State::Sign:
        case State::ExponentMark:
        case State::ExponentSign:
        case State::Invalid: throw InvalidNumberError(text);
    }

    const bool negative = number.front() == '-';
    const Extended zero = negative ? -Extended(0) : Extended(0);
    if (!mantissaHasDigit) return zero;

    const Extended value = Nearest(number);
    if (IsInf(value)) RaiseOverflow();
    if (Fabs(value) < std::numeric_limits<Extended>::min()) return zero;
    return value;
}

}  // namespace KELVANE_BACKEND
}  // namespace kelvane
