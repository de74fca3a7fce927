// The soft back-end's rounding operations, on the 80 bits as integers: each result is the
// exact one (a 128-bit product, sum or quotient with its remainder) rounded once, to nearest
// even onto the x87 grid with its subnormals, an infinity beyond the largest finite value.
// NaN operands give the x87's NaN results: a quiet NaN over a signalling one, else the larger
// significand, made quiet; an invalid operation on numbers gives the default NaN (negative,
// significand C000000000000000).

#include <climits>
#include <utility>

#include "numerics/Extended.h"
#include "numerics/PatternRounding.h"

#ifndef __SIZEOF_INT128__
#error "the soft back-end needs the compiler's 128-bit integers (every 64-bit target has them)"
#endif

namespace kelvane {
inline namespace soft {
namespace detail {

namespace {

__extension__ using Uint128 = unsigned __int128;

using x87::Bias;
using x87::ExponentMask;
using x87::IntegerBit;
using x87::QuietBit;
using x87::SignBit;
using x87::SignificandBits;

constexpr std::uint16_t SignOf(Storage x) { return x.signAndExponent & SignBit; }
constexpr int BiasedOf(Storage x) { return x.signAndExponent & ExponentMask; }
constexpr bool IsSpecial(Storage x) { return BiasedOf(x) == ExponentMask; }  // an infinity or a NaN
constexpr bool IsZero(Storage x) { return BiasedOf(x) == 0 && x.significand == 0; }
constexpr Storage Infinity(std::uint16_t sign) { return {IntegerBit, static_cast<std::uint16_t>(sign | ExponentMask)}; }
constexpr Storage Zero(std::uint16_t sign) { return {0, sign}; }
constexpr Storage DefaultNan() { return FromBits(x87::DefaultNanSignAndExponent, x87::DefaultNanSignificand); }

x87::Pattern PatternOf(Storage x) { return {x.signAndExponent, x.significand}; }
Storage StorageOf(x87::Pattern p) { return {p.significand, p.signAndExponent}; }

Storage Quiet(Storage x) { return {x.significand | QuietBit, x.signAndExponent}; }
bool IsSignalling(Storage x) { return IsNan(x) && (x.significand & QuietBit) == 0; }

Storage PropagateNan(Storage a, Storage b) {
    if (!IsNan(b)) return Quiet(a);
    if (!IsNan(a)) return Quiet(b);
    if (IsSignalling(a) != IsSignalling(b)) return IsSignalling(a) ? b : a;
    const std::uint64_t sa = a.significand | QuietBit, sb = b.significand | QuietBit;
    if (sa != sb) return Quiet(sa > sb ? a : b);
    return Quiet(SignOf(a) != 0 ? b : a);  // equal significands: the positive one
}

// A finite non-zero value as significand * 2^exponent (the significand not normalised for
// subnormals).
struct Unpacked {
    std::uint64_t significand;
    int exponent;  // of the significand's bit 0
};
Unpacked Unpack(Storage x) { return {x.significand, x87::LowestBitExponent(PatternOf(x))}; }

// The one rounding of the arithmetic: (m + sticky) * 2^exponent, where a set sticky stands
// for a non-zero amount below m's bit 0 (less than one unit of it), rounded to the nearest
// x87 value, ties to even. m must not be 0.
Storage Rounded(std::uint16_t sign, Uint128 m, bool sticky, int exponent) {
    // Normalised so that bit 127 leads: the kept bits are the top 64, once the exponent
    // allows them (a subnormal keeps fewer).
    const auto high = static_cast<std::uint64_t>(m >> 64);
    const int leading = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
    m <<= leading;
    exponent -= leading;
    const int leadingExponent = exponent + 127;
    int biased = leadingExponent + Bias;
    // Bits to drop from the 128: 64, or more below the normal range.
    constexpr int smallestLowestBit = 1 - Bias - (SignificandBits - 1);
    int drop = 64;
    if (biased < 1) {
        drop = smallestLowestBit - exponent;  // onto the subnormal grid
        biased = 0;
    }
    std::uint64_t q = 0;
    bool round = false;
    if (drop < 128) {
        q = static_cast<std::uint64_t>(m >> drop);
        const Uint128 rest = m & ((Uint128{1} << drop) - 1);
        const Uint128 half = Uint128{1} << (drop - 1);
        round = rest > half || (rest == half && (sticky || (q & 1) != 0));
    } else if (drop == 128) {
        const Uint128 half = Uint128{1} << 127;
        round = m > half || (m == half && sticky);
    }
    if (round) {
        ++q;
        if (biased == 0) {
            if (q == IntegerBit) biased = 1;  // rounded up into the smallest normal
        } else if (q == 0) {
            q = IntegerBit;  // carried out of the top bit
            ++biased;
        }
    }
    if (biased >= ExponentMask) return Infinity(sign);
    return {q, static_cast<std::uint16_t>(sign | biased)};
}

// The sum of two finite non-zero magnitudes with the given signs, exactly, then rounded.
Storage AddFinite(Storage a, Storage b) {
    Unpacked x = Unpack(a), y = Unpack(b);
    std::uint16_t signX = SignOf(a), signY = SignOf(b);
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
        std::swap(x, y);
        std::swap(signX, signY);
    }
    // x, the larger magnitude, at bits 63..126 (one bit of headroom for the carry); y aligned
    // to it. Bits of y fall off only when y is far smaller: then they are a sticky amount
    // below bit 0, which a difference borrows as one unit and gives back as the sticky part.
    const Uint128 big = Uint128{x.significand} << 63;
    const int exponent = x.exponent - 63;
    const int shift = x.exponent - y.exponent;
    Uint128 small = 0;
    bool sticky = false;
    if (shift <= 63) {
        small = Uint128{y.significand} << (63 - shift);
    } else if (shift < 127) {
        small = Uint128{y.significand} >> (shift - 63);
        sticky = (y.significand & ((std::uint64_t{1} << (shift - 63)) - 1)) != 0;
    } else {
        sticky = true;
    }
    if (signX == signY) return Rounded(signX, big + small, sticky, exponent);
    const Uint128 difference = big - small - (sticky ? 1 : 0);
    if (difference == 0) return Zero(0);  // exact cancellation: +0 when rounding to nearest
    return Rounded(signX, difference, sticky, exponent);
}

Storage Sum(Storage a, Storage b) {
    if (IsNan(a) || IsNan(b)) return PropagateNan(a, b);
    if (IsInfinity(a) || IsInfinity(b)) {
        if (IsInfinity(a) && IsInfinity(b) && SignOf(a) != SignOf(b)) return DefaultNan();
        return IsInfinity(a) ? a : b;
    }
    if (IsZero(a) && IsZero(b)) return Zero(SignOf(a) & SignOf(b));  // -0 only for -0 + -0
    if (IsZero(a)) return b;
    if (IsZero(b)) return a;
    return AddFinite(a, b);
}

// The biased exponent and the normalised significand of a finite non-zero value.
Unpacked Normalise(Storage x) {
    Unpacked u = Unpack(x);
    const int shift = std::countl_zero(u.significand);
    return {u.significand << shift, u.exponent - shift};
}

}  // namespace

Storage Add(Storage a, Storage b) { return Sum(a, b); }

Storage Subtract(Storage a, Storage b) {
    if (IsNan(a) || IsNan(b)) return PropagateNan(a, b);
    return Sum(a, Negate(b));
}

Storage Multiply(Storage a, Storage b) {
    if (IsNan(a) || IsNan(b)) return PropagateNan(a, b);
    const auto sign = static_cast<std::uint16_t>(SignOf(a) ^ SignOf(b));
    if (IsInfinity(a) || IsInfinity(b)) return IsZero(a) || IsZero(b) ? DefaultNan() : Infinity(sign);
    if (IsZero(a) || IsZero(b)) return Zero(sign);
    const Unpacked x = Unpack(a), y = Unpack(b);
    return Rounded(sign, Uint128{x.significand} * y.significand, false, x.exponent + y.exponent);
}

Storage Divide(Storage a, Storage b) {
    if (IsNan(a) || IsNan(b)) return PropagateNan(a, b);
    const auto sign = static_cast<std::uint16_t>(SignOf(a) ^ SignOf(b));
    if (IsInfinity(a)) return IsInfinity(b) ? DefaultNan() : Infinity(sign);
    if (IsInfinity(b)) return Zero(sign);
    if (IsZero(b)) return IsZero(a) ? DefaultNan() : Infinity(sign);
    if (IsZero(a)) return Zero(sign);
    // Both normalised: x / y lies in (1/2, 2), so (x * 2^64) / y has 64 or 65 bits. One more
    // quotient bit from the remainder, and whether anything is left, settle the rounding.
    const Unpacked x = Normalise(a), y = Normalise(b);
    const Uint128 numerator = Uint128{x.significand} << 64;
    const Uint128 quotient = numerator / y.significand;
    const Uint128 twiceRest = (numerator % y.significand) << 1;
    const bool nextBit = twiceRest >= y.significand;
    const bool sticky = twiceRest != (nextBit ? Uint128{y.significand} : 0);
    return Rounded(sign, (quotient << 1) | (nextBit ? 1 : 0), sticky, x.exponent - y.exponent - 65);
}

Storage Ldexp(Storage x, int n) {
    if (IsNan(x)) return Quiet(x);
    if (IsSpecial(x) || IsZero(x)) return x;
    const Unpacked u = Unpack(x);
    // Beyond these the result is an infinity or rounds to zero whatever the significand.
    constexpr int limit = 2 * (x87::MaxBiased + SignificandBits);
    const int exponent = u.exponent + (n > limit ? limit : n < -limit ? -limit : n);
    return Rounded(SignOf(x), u.significand, false, exponent);
}

Storage Frexp(Storage x, int* exponent) {
    *exponent = 0;
    if (IsNan(x)) return Quiet(x);
    if (IsSpecial(x) || IsZero(x)) return x;
    const Unpacked u = Normalise(x);
    *exponent = u.exponent + SignificandBits;
    return {u.significand, static_cast<std::uint16_t>(SignOf(x) | x87::HalfBiased)};
}

namespace {
Storage Integral(Storage x, x87::Direction direction) {
    if (IsNan(x)) return Quiet(x);
    if (IsSpecial(x)) return x;
    return StorageOf(x87::RoundToMultiple(PatternOf(x), 0, direction));
}
}  // namespace

Storage Rint(Storage x) { return Integral(x, x87::Direction::NearestEven); }
Storage Round(Storage x) { return Integral(x, x87::Direction::NearestAway); }
Storage Floor(Storage x) { return Integral(x, x87::Direction::Down); }
Storage Ceil(Storage x) { return Integral(x, x87::Direction::Up); }

double RawDouble(Storage x) { return x87::NearestDouble(PatternOf(x)); }

std::int64_t TruncatedInt64(Storage x) {
    if (IsSpecial(x)) return INT64_MIN;
    const Storage magnitude = Magnitude(x);
    if (Less(magnitude, FromSigned(1))) return 0;
    const int e = BiasedOf(x) - Bias;
    if (e > 62) return INT64_MIN;  // out of range: the x87's integer indefinite (and -2^63 itself)
    const auto value = static_cast<std::int64_t>(x.significand >> (63 - e));
    return SignOf(x) != 0 ? -value : value;
}

std::uint64_t TruncatedUint64(Storage x) {
    if (IsSpecial(x) || SignOf(x) != 0 || Less(x, FromSigned(1))) return 0;
    const int e = BiasedOf(x) - Bias;
    if (e > 63) return 0;
    return x.significand >> (63 - e);
}

}  // namespace detail
}  // namespace soft
}  // namespace kelvane
