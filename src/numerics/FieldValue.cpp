#include "numerics/FieldValue.h"

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "numerics/Errors.h"

namespace kelvane {

namespace {

enum class State {
    Start,             // nothing read
    Sign,              // a sign, nothing else
    IntegerDigits,     // digits before any "."
    Point,             // "." read, no fraction digit yet
    FractionDigits,    // digits after the "."
    ExponentMark,      // "E" or "e"
    ExponentSign,      // the exponent's sign
    ExponentDigits,    // at least one exponent digit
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
        case State::ExponentDigits:
            return IsDigit(c) ? State::ExponentDigits : State::Invalid;
        case State::Invalid:
            break;
    }
    return State::Invalid;
}

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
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
        case State::ExponentDigits:
            break;
        case State::Start:
        case State::Sign:
        case State::ExponentMark:
        case State::ExponentSign:
        case State::Invalid:
            throw InvalidNumberError(text);
    }

    const bool negative = number.front() == '-';
    if (!mantissaHasDigit) return negative ? -0.0L : 0.0L;

    const std::string copy(number);  // strtold needs a terminated string
    const Extended value = strtold_l(copy.c_str(), nullptr, CLocale());
    if (std::isinf(value)) RaiseOverflow();
    if (value != 0 && std::fabs(value) < LDBL_MIN) return negative ? -0.0L : 0.0L;
    return value;
}

}  // namespace kelvane
