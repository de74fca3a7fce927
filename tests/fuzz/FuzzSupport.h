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

namespace kelvane::fuzz {

// ---- The 80 bits of an extended value -------------------------------------------------
// The one place that knows how an Extended is stored.

struct ExtendedBits {
    bool negative = false;
    std::uint16_t exponent = 0;     // biased by 16383; 0 for zero and subnormals
    std::uint64_t significand = 0;  // with its explicit leading bit
    friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

inline constexpr int ExtendedBias = 16383;

inline ExtendedBits BitsOf(Extended x) {
    ExtendedBits bits;
    bits.negative = Signbit(x);
    bits.exponent = static_cast<std::uint16_t>(x.SignAndExponent() & 0x7FFF);
    bits.significand = x.Significand();
    return bits;
}

// The value with these bits; the leading bit is set or cleared as the exponent requires,
// so every result is a canonical number. Exponent 0x7FFF is not a finite value.
inline Extended ExtendedFromBits(ExtendedBits bits) {
    constexpr std::uint64_t leading = std::uint64_t{1} << 63;
    bits.significand = bits.exponent == 0 ? bits.significand & ~leading : bits.significand | leading;
    const auto top = static_cast<std::uint16_t>(bits.exponent | (bits.negative ? 0x8000u : 0u));
    return Extended::FromBits(top, bits.significand);
}

inline std::string Describe(const ExtendedBits& bits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%c%04X:%016llX", bits.negative ? '-' : '+', bits.exponent,
                  static_cast<unsigned long long>(bits.significand));
    return buffer;
}

// Sets r (any precision of 64 bits or more) to the value exactly.
inline void SetFromBits(mpfr_t r, const ExtendedBits& bits) {
    const long scale = (bits.exponent == 0 ? 1 : bits.exponent) - ExtendedBias - 63;
    mpfr_set_uj_2exp(r, bits.significand, scale, MPFR_RNDN);
    if (bits.negative) mpfr_neg(r, r, MPFR_RNDN);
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
    ExtendedBits bits;
};

inline Expected ExpectedExtended(const Decimal& decimal) {
    Expected expected;
    expected.bits.negative = decimal.negative;
    const auto firstNonZero = decimal.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return expected;  // a zero of the text's sign
    const auto significantDigits = static_cast<long long>(decimal.digits.size() - firstNonZero);
    // 10^4933 is beyond the largest extended value, 10^-4933 below the smallest normal.
    if (decimal.exponent >= 4933) return {true, {}};
    if (significantDigits + decimal.exponent <= -4933) return expected;

    mpq_t value;
    mpq_init(value);
    SetRational(value, decimal);
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    mpfr_set_emin(-16444);  // the extended format: subnormals down to 2^-16445
    mpfr_set_emax(16384);   // below 2^16384
    mpfr_t r;
    mpfr_init2(r, 64);
    const int inexact = mpfr_set_q(r, value, MPFR_RNDN);
    mpfr_subnormalize(r, inexact, MPFR_RNDN);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    if (mpfr_inf_p(r)) {
        expected.overflow = true;
    } else if (!mpfr_zero_p(r) && mpfr_get_exp(r) >= -16381) {  // |r| >= 2^-16382 = 0.5 * 2^-16381
        mpz_t significand;
        mpz_init(significand);
        const mpfr_exp_t scale = mpfr_get_z_2exp(significand, r);
        mpz_abs(significand, significand);
        expected.bits.significand = mpz_get_ui(significand);
        expected.bits.exponent = static_cast<std::uint16_t>(scale + 63 + ExtendedBias);
        mpz_clear(significand);
    }
    mpfr_clear(r);
    mpq_clear(value);
    return expected;
}

}  // namespace kelvane::fuzz
