#pragma once
// What the fuzz targets share: an extended value's 80 bits, and an exact reference for
// decimal text, written on GMP and MPFR and independent of the code under test.
//
// Every fuzz target aborts (through FUZZ_REQUIRE) on the first input whose outcome breaks a
// documented rule, after printing what it found; libFuzzer then keeps the input.

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "numerics/Extended.h"
#include "support/ExtendedPattern.h"

namespace kelvane::fuzz {

// ---- The 80 bits of an extended value (support/ExtendedPattern.h) ---------------------

using test::ExtendedPattern;
using test::Hex;

inline ExtendedPattern BitsOf(Extended x) { return test::PatternOf(x); }

// The value with these bits as a valid encoding (the integer bit as the exponent requires).
// Exponent 0x7FFF is not a finite value.
inline Extended ExtendedFromBits(bool negative, int biased, std::uint64_t significand) {
    return test::FromPattern<Extended>(ExtendedPattern::Valid(negative, biased, significand));
}

// ---- Failing ----------------------------------------------------------------------------

inline std::string Printable(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
        }
    }
    return out;
}

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "\n*** rule broken: %s\n", what.c_str());
    std::abort();
}

// The message is only built when the rule is broken: the checks run millions of times.
#define FUZZ_REQUIRE(condition, message)                  \
    do {                                                  \
        if (!(condition)) ::kelvane::fuzz::Fail(message); \
    } while (false)

// ---- Decimal text, exactly --------------------------------------------------------------

// A text of the field grammar: blanks around, [+|-] digits [. digits] [(E|e) [+|-] digits],
// at least one character after the sign, exponent digits required after the mark.
struct Decimal {
    bool negative = false;
    std::string digits;      // integer and fraction digits run together ("" for none)
    long long exponent = 0;  // of the last digit: value = digits * 10^exponent
};

inline std::optional<Decimal> ParseDecimal(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::size_t i = 0;
    const auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    Decimal decimal;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) decimal.negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    long long fractionDigits = 0;
    while (isDigit(i)) decimal.digits.push_back(text[i++]);
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (isDigit(i)) decimal.digits.push_back(text[i++]), ++fractionDigits;
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (!isDigit(i)) return std::nullopt;
        constexpr long long cap = 1'000'000'000'000LL;  // saturates: far beyond any finite result
        while (isDigit(i)) exponent = std::min(cap, exponent * 10 + (text[i++] - '0'));
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;
    decimal.exponent = exponent - fractionDigits;
    return decimal;
}

// value = numerator / denominator exactly (the sign included).
inline void SetRational(mpq_t value, const Decimal& decimal) {
    mpz_t power;
    mpz_init(power);
    mpq_set_ui(value, 0, 1);
    if (!decimal.digits.empty()) mpz_set_str(mpq_numref(value), decimal.digits.c_str(), 10);
    mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(decimal.exponent < 0 ? -decimal.exponent : decimal.exponent));
    if (decimal.exponent >= 0) mpz_mul(mpq_numref(value), mpq_numref(value), power);
    else mpz_set(mpq_denref(value), power);
    mpq_canonicalize(value);
    if (decimal.negative) mpq_neg(value, value);
    mpz_clear(power);
}

// The extended number that a field text must give: the correctly rounded value (ties to
// even, with the subnormal range), a magnitude below the smallest normal becoming zero of
// the text's sign, or overflow.
struct Expected {
    bool overflow = false;
    ExtendedPattern bits;
};

inline Expected ExpectedExtended(const Decimal& decimal) {
    Expected expected;
    expected.bits = ExtendedPattern::Valid(decimal.negative, 0, 0);  // a zero of the text's sign
    const auto firstNonZero = decimal.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return expected;
    const auto significantDigits = static_cast<long long>(decimal.digits.size() - firstNonZero);
    // 10^4933 is beyond the largest extended value, 10^-4933 below the smallest normal.
    if (decimal.exponent >= 4933) return {true, {}};
    if (significantDigits + decimal.exponent <= -4933) return expected;

    mpq_t value;
    mpq_init(value);
    SetRational(value, decimal);
    mpfr_t r;
    mpfr_init2(r, x87::Precision);
    const ExtendedPattern nearest = test::RoundedIntoRange(r, mpfr_set_q(r, value, MPFR_RNDN));
    if (!nearest.Finite()) expected.overflow = true;
    else if (nearest.BiasedExponent() != 0) expected.bits = nearest;  // below the normal range: the zero
    mpfr_clear(r);
    mpq_clear(value);
    return expected;
}

}  // namespace kelvane::fuzz
