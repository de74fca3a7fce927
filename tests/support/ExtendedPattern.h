#pragma once
// The 80 bits of an extended value as plain numbers, their hex text, and their exact value
// in MPFR: for the unit tests, the fuzz targets and the differential test alike. Names no
// Extended type (the differential test links both back-ends side by side); PatternOf and
// FromPattern take either back-end's type. Needs MPFR, not GoogleTest or Qt.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "numerics/MpfrFormat.h"

namespace kelvane::test {

struct ExtendedPattern {
    std::uint16_t signAndExponent = 0;  // the sign in bit 15, the biased exponent below
    std::uint64_t significand = 0;      // with its explicit integer bit

    // The pattern with these fields; the integer bit is set or cleared as the exponent
    // requires (0 for zeros and subnormals, 1 otherwise), so that it is a valid encoding.
    static constexpr ExtendedPattern Valid(bool negative, int biased, std::uint64_t significand) {
        significand = biased == 0 ? significand & ~x87::IntegerBit : significand | x87::IntegerBit;
        return {static_cast<std::uint16_t>((negative ? x87::SignBit : 0) | (biased & x87::ExponentMask)), significand};
    }

    constexpr bool Negative() const { return (signAndExponent & x87::SignBit) != 0; }
    constexpr int BiasedExponent() const { return signAndExponent & x87::ExponentMask; }
    constexpr bool Finite() const { return BiasedExponent() != x87::ExponentMask; }
    constexpr ExtendedPattern Negated() const {
        return {static_cast<std::uint16_t>(signAndExponent ^ x87::SignBit), significand};
    }
    friend bool operator==(const ExtendedPattern&, const ExtendedPattern&) = default;
};

template <class ExtendedType>
ExtendedPattern PatternOf(ExtendedType x) {
    return {x.SignAndExponent(), x.Significand()};
}
template <class ExtendedType>
ExtendedType FromPattern(ExtendedPattern pattern) {
    return ExtendedType::FromBits(pattern.signAndExponent, pattern.significand);
}

#if defined(__x86_64__) || defined(__i386__)
// The processor's long double is the x87 format: its pattern and back.
inline ExtendedPattern PatternOfLongDouble(long double x) {
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &x, sizeof raw);
    ExtendedPattern pattern;
    std::memcpy(&pattern.significand, raw, 8);
    std::memcpy(&pattern.signAndExponent, raw + 8, 2);
    return pattern;
}
inline long double LongDoubleOf(ExtendedPattern pattern) {
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &pattern.significand, 8);
    std::memcpy(raw + 8, &pattern.signAndExponent, 2);
    long double x;
    std::memcpy(&x, raw, sizeof x);
    return x;
}
#endif

// Sets r to the pattern's value exactly (r of 64 bits or more; an infinity or a NaN as such).
inline void SetExactly(mpfr_ptr r, ExtendedPattern pattern) {
    if (!pattern.Finite()) {
        if ((pattern.significand << 1) == 0) mpfr_set_inf(r, pattern.Negative() ? -1 : 1);
        else mpfr_set_nan(r);
        return;
    }
    const long scale = (pattern.BiasedExponent() == 0 ? 1 : pattern.BiasedExponent()) - x87::Bias - 63;
    mpfr_set_uj_2exp(r, pattern.significand, scale, MPFR_RNDN);
    if (pattern.Negative()) mpfr_neg(r, r, MPFR_RNDN);
}

// "0x1.9p+1 [4000:C800000000000000]": the value in hex (MPFR's, the same everywhere), then
// the sign-and-exponent word and the significand.
inline std::string Hex(ExtendedPattern pattern) {
    mpfr_t value;
    mpfr_init2(value, x87::Precision);
    SetExactly(value, pattern);
    char buffer[128];
    mpfr_snprintf(buffer, sizeof buffer, "%Ra [%04X:%016llX]", static_cast<mpfr_srcptr>(value),
                  unsigned{pattern.signAndExponent}, static_cast<unsigned long long>(pattern.significand));
    mpfr_clear(value);
    return buffer;
}

// The x87 value that r (of 64 bits, in MPFR's default range) becomes when rounded once more
// into the x87 range: ternary is the sign of r's own rounding error, so that a subnormal
// result is rounded as if from the exact value. An overflow gives the infinity.
inline ExtendedPattern RoundedIntoRange(mpfr_ptr r, int ternary) {
    {
        const x87::MpfrRange range;
        ternary = mpfr_check_range(r, ternary, MPFR_RNDN);
        mpfr_subnormalize(r, ternary, MPFR_RNDN);
    }
    const std::uint16_t sign = mpfr_signbit(r) ? x87::SignBit : 0;
    if (mpfr_nan_p(r)) return {0xFFFF, x87::IntegerBit | x87::QuietBit};
    if (mpfr_inf_p(r)) return {static_cast<std::uint16_t>(sign | x87::ExponentMask), x87::IntegerBit};
    if (mpfr_zero_p(r)) return {sign, 0};
    // |r| = significand * 2^scale with the significand's top bit set.
    mpfr_t magnitude;
    mpfr_init2(magnitude, x87::Precision);
    mpfr_abs(magnitude, r, MPFR_RNDN);
    const long exponent = mpfr_get_exp(magnitude) - 1;  // of the leading bit
    mpfr_set_exp(magnitude, 64);
    const std::uint64_t significand = mpfr_get_uj(magnitude, MPFR_RNDN);
    mpfr_clear(magnitude);
    const long biased = exponent + x87::Bias;
    if (biased >= 1) return {static_cast<std::uint16_t>(sign | biased), significand};
    return {sign, significand >> (1 - biased)};  // subnormal: the bits shifted out are zero
}

// The x87 value nearest to x (any precision): rounded once, ties to even, with the
// subnormals, infinity beyond the largest finite value.
inline ExtendedPattern NearestExtended(mpfr_srcptr x) {
    mpfr_t r;
    mpfr_init2(r, x87::Precision);
    const int ternary = mpfr_set(r, x, MPFR_RNDN);
    const ExtendedPattern pattern = RoundedIntoRange(r, ternary);
    mpfr_clear(r);
    return pattern;
}

}  // namespace kelvane::test
