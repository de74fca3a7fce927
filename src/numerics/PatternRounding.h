#pragma once
// The rounding kernel on the 80-bit pattern itself, and the x87's store into a double built
// on it: integer operations on the fields only, the same on both back-ends of Extended (the
// rounding points of Rounding.h and the soft back-end's integral functions use it). Names no
// Extended type.

#include <bit>
#include <cstdint>

#include "numerics/BitCast.h"
#include "numerics/ExtendedFormat.h"

namespace kelvane::x87 {

struct Pattern {
    std::uint16_t signAndExponent = 0;
    std::uint64_t significand = 0;
};

enum class Direction { NearestEven, NearestAway, Down, Up };

// The exponent of the significand's bit 0 in a finite pattern (subnormals share the smallest
// normal's).
constexpr int LowestBitExponent(Pattern x) {
    const int biased = x.signAndExponent & ExponentMask;
    return (biased == 0 ? 1 : biased) - Bias - (SignificandBits - 1);
}

// q * 2^lowestBit as a pattern with the given sign: exact where it is representable (q is a
// multiple of the grid there), an infinity beyond the largest finite value.
constexpr Pattern Scaled(std::uint16_t sign, std::uint64_t q, int lowestBit) {
    if (q == 0) return {sign, 0};
    const int leading = std::countl_zero(q);
    const int biased = lowestBit + (SignificandBits - 1) - leading + Bias;
    if (biased > MaxBiased) return {static_cast<std::uint16_t>(sign | ExponentMask), IntegerBit};
    if (biased >= 1) return {static_cast<std::uint16_t>(sign | biased), q << leading};
    constexpr int smallestLowestBit = 1 - Bias - (SignificandBits - 1);
    return {sign, q << (lowestBit - smallestLowestBit)};  // subnormal
}

// x rounded to a multiple of 2^lowestBit in the given direction; x finite. The one rounding:
// exact otherwise, whatever lowestBit is (a result beyond the range is an infinity).
constexpr Pattern RoundToMultiple(Pattern x, int lowestBit, Direction direction) {
    const int dropped = lowestBit - LowestBitExponent(x);
    if (x.significand == 0 || dropped <= 0) return x;
    const auto sign = static_cast<std::uint16_t>(x.signAndExponent & SignBit);
    // The kept part q, and the dropped part compared with half a step.
    std::uint64_t q = 0;
    bool aboveHalf = false, half = false, inexact = true;
    if (dropped < SignificandBits) {
        q = x.significand >> dropped;
        const std::uint64_t rest = x.significand & ((std::uint64_t{1} << dropped) - 1);
        const std::uint64_t halfStep = std::uint64_t{1} << (dropped - 1);
        aboveHalf = rest > halfStep;
        half = rest == halfStep;
        inexact = rest != 0;
    } else if (dropped == SignificandBits) {
        aboveHalf = x.significand > IntegerBit;
        half = x.significand == IntegerBit;
    }
    bool up = false;
    switch (direction) {
        case Direction::NearestEven: up = aboveHalf || (half && (q & 1) != 0); break;
        case Direction::NearestAway: up = aboveHalf || half; break;
        case Direction::Down: up = sign != 0 && inexact; break;
        case Direction::Up: up = sign == 0 && inexact; break;
    }
    return Scaled(sign, q + (up ? 1 : 0), lowestBit);
}

// The nearest double, as the x87 stores one: one rounding to nearest even with the double's
// subnormals, an infinity beyond its range, a NaN made quiet with the top of its payload.
constexpr double NearestDouble(Pattern x) {
    constexpr int fractionBits = 52, doubleBias = 1023, maxExponent = 1023;
    constexpr int lowestSubnormalBit = 1 - doubleBias - fractionBits;  // -1074
    constexpr int shift = SignificandBits - 1 - fractionBits;
    const std::uint64_t sign = (x.signAndExponent & SignBit) != 0 ? std::uint64_t{1} << 63 : 0;
    const std::uint64_t infinity = std::uint64_t{0x7FF} << fractionBits;
    if ((x.signAndExponent & ExponentMask) == ExponentMask) {
        if ((x.significand << 1) == 0) return BitCast<double>(sign | infinity);
        const std::uint64_t payload = (x.significand & ~IntegerBit) >> shift;
        return BitCast<double>(sign | infinity | (std::uint64_t{1} << (fractionBits - 1)) | payload);
    }
    if (x.significand == 0) return BitCast<double>(sign);
    const int leadingBit = LowestBitExponent(x) + (SignificandBits - 1) - std::countl_zero(x.significand);
    const int lowestBit =
        leadingBit - fractionBits > lowestSubnormalBit ? leadingBit - fractionBits : lowestSubnormalBit;
    const Pattern rounded = RoundToMultiple(x, lowestBit, Direction::NearestEven);
    if (rounded.significand == 0) return BitCast<double>(sign);
    const int biased = rounded.signAndExponent & ExponentMask;
    const int exponent = biased - Bias;  // rounded is normal in the extended format
    if (biased == ExponentMask || exponent > maxExponent) return BitCast<double>(sign | infinity);
    if (exponent >= 1 - doubleBias) {
        const std::uint64_t fraction = (rounded.significand >> shift) & ((std::uint64_t{1} << fractionBits) - 1);
        return BitCast<double>(sign | (std::uint64_t(exponent + doubleBias) << fractionBits) | fraction);
    }
    // A double subnormal: the significand in units of 2^-1074.
    return BitCast<double>(sign | (rounded.significand >> (SignificandBits - 1 + lowestSubnormalBit - exponent)));
}

}  // namespace kelvane::x87
