#pragma once
// The soft back-end of Extended: the 80 bits themselves, for processors without the x87
// type. Exact operations (sign, comparisons, conversions from double and integers) are inline
// on the fields; the rounding ones are exact integer arithmetic on the significands with one
// rounding at the end (ExtendedSoft.cpp). Included by Extended.h only.

#include <bit>
#include <cstdint>

#include "numerics/BitCast.h"
#include "numerics/ExtendedFormat.h"

#define KELVANE_BACKEND soft

namespace kelvane {
inline namespace soft {
namespace detail {

struct Storage {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
};

constexpr Storage FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    return {significand, signAndExponent};
}
constexpr std::uint16_t SignAndExponentOf(Storage x) { return x.signAndExponent; }
constexpr std::uint64_t SignificandOf(Storage x) { return x.significand; }

constexpr bool IsNan(Storage x) {
    return (x.signAndExponent & x87::ExponentMask) == x87::ExponentMask && (x.significand << 1) != 0;
}

constexpr bool IsInfinity(Storage x) {
    return (x.signAndExponent & x87::ExponentMask) == x87::ExponentMask && (x.significand << 1) == 0;
}

// A non-zero magnitude m * 2^exponent (m < 2^64), normalised; its value must be a normal
// extended number.
constexpr Storage Normalised(bool negative, std::uint64_t m, int exponent) {
    const int shift = std::countl_zero(m);
    const auto biased = static_cast<std::uint16_t>(exponent + (x87::SignificandBits - 1) - shift + x87::Bias);
    return {m << shift, static_cast<std::uint16_t>((negative ? x87::SignBit : 0) | biased)};
}

constexpr Storage FromDouble(double x) {
    constexpr int fractionBits = 52, doubleBias = 1023, doubleExponentMask = 0x7FF;
    const auto bits = BitCast<std::uint64_t>(x);
    const bool negative = (bits >> 63) != 0;
    const auto exponent = static_cast<int>((bits >> fractionBits) & doubleExponentMask);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << fractionBits) - 1);
    const std::uint16_t sign = negative ? x87::SignBit : 0;
    constexpr int shift = x87::SignificandBits - 1 - fractionBits;
    if (exponent == doubleExponentMask) {
        // An infinity, or a NaN made quiet (as the x87 load does).
        const std::uint64_t quiet = fraction != 0 ? x87::QuietBit : 0;
        return {x87::IntegerBit | quiet | (fraction << shift), static_cast<std::uint16_t>(sign | x87::ExponentMask)};
    }
    if (exponent == 0) {
        constexpr int lowestSubnormalBit = 1 - doubleBias - fractionBits;  // -1074
        return fraction == 0 ? Storage{0, sign} : Normalised(negative, fraction, lowestSubnormalBit);
    }
    return {x87::IntegerBit | (fraction << shift),
            static_cast<std::uint16_t>(sign | (exponent - doubleBias + x87::Bias))};
}
constexpr Storage FromSigned(std::int64_t i) {
    if (i == 0) return {};
    const bool negative = i < 0;
    const auto magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
    return Normalised(negative, magnitude, 0);
}
constexpr Storage FromUnsigned(std::uint64_t i) { return i == 0 ? Storage{} : Normalised(false, i, 0); }

// The order of two values that are not NaNs: -1, 0 or 1. Magnitudes compare as exponent,
// then significand (valid encodings only: no unnormals); -0 equals +0.
constexpr int Compare(Storage a, Storage b) {
    const int ea = a.signAndExponent & x87::ExponentMask, eb = b.signAndExponent & x87::ExponentMask;
    const bool zeroA = ea == 0 && a.significand == 0, zeroB = eb == 0 && b.significand == 0;
    if (zeroA && zeroB) return 0;
    const bool negativeA = (a.signAndExponent & x87::SignBit) != 0 && !zeroA;
    const bool negativeB = (b.signAndExponent & x87::SignBit) != 0 && !zeroB;
    if (negativeA != negativeB) return negativeA ? -1 : 1;
    const int magnitude = ea != eb                         ? (ea < eb ? -1 : 1)
                          : a.significand == b.significand ? 0
                          : a.significand < b.significand  ? -1
                                                           : 1;
    return negativeA ? -magnitude : magnitude;
}

constexpr Storage Negate(Storage a) {
    return {a.significand, static_cast<std::uint16_t>(a.signAndExponent ^ x87::SignBit)};
}
constexpr Storage Magnitude(Storage a) {
    return {a.significand, static_cast<std::uint16_t>(a.signAndExponent & x87::ExponentMask)};
}
constexpr bool Equal(Storage a, Storage b) { return !IsNan(a) && !IsNan(b) && Compare(a, b) == 0; }
constexpr bool Less(Storage a, Storage b) { return !IsNan(a) && !IsNan(b) && Compare(a, b) < 0; }
constexpr bool LessEqual(Storage a, Storage b) { return !IsNan(a) && !IsNan(b) && Compare(a, b) <= 0; }

// As the x87 does them: one rounding to nearest even, gradual underflow, overflow to an
// infinity; a NaN operand gives the x87's NaN result (ExtendedSoft.cpp).
double RawDouble(Storage x);
std::int64_t TruncatedInt64(Storage x);
std::uint64_t TruncatedUint64(Storage x);
Storage Add(Storage a, Storage b);
Storage Subtract(Storage a, Storage b);
Storage Multiply(Storage a, Storage b);
Storage Divide(Storage a, Storage b);
Storage Ldexp(Storage x, int n);
Storage Frexp(Storage x, int* exponent);
Storage Rint(Storage x);
Storage Round(Storage x);
Storage Floor(Storage x);
Storage Ceil(Storage x);

}  // namespace detail
}  // namespace soft
}  // namespace kelvane
