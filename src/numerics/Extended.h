#pragma once
// Extended: the 80-bit extended type that carries every intermediate value of the program.
//
// Its values are those of the x87 extended format: a sign, a 15-bit exponent biased by
// 16383 and a 64-bit significand with an explicit integer bit; round to nearest, ties to
// even, gradual underflow. Two back-ends give the same results to the bit:
//   hard  the processor's long double, where it is that format (x86-64, i386); the
//         operators are inline and compile to the same x87 instructions as long double.
//   soft  everywhere else, or with KELVANE_SOFT_EXTENDED on: the same 80 bits, computed
//         through GNU MPFR at 64-bit precision with the x87 exponent range.
// The back-end is an inline namespace, so that a test can link both side by side.
//
// Construction is implicit from double and from integers (all exact); there is none from
// long double, so platform arithmetic cannot slip in. The way back to double is explicit,
// and meant for values that are doubles (the checked rounding points are in Rounding.h).

#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>

#ifndef KELVANE_SOFT_EXTENDED
#if defined(__x86_64__) || defined(__i386__)
#define KELVANE_SOFT_EXTENDED 0
#else
#define KELVANE_SOFT_EXTENDED 1
#endif
#endif

#if KELVANE_SOFT_EXTENDED
#define KELVANE_BACKEND soft
#else
#define KELVANE_BACKEND hard
static_assert(
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
    "the hard back-end needs long double to be the x87 extended type; configure with KELVANE_SOFT_EXTENDED=ON");
#endif

namespace kelvane {
inline namespace KELVANE_BACKEND {

class Extended {
public:
    constexpr Extended() = default;
    constexpr Extended(double x);  // NOLINT: exact, so implicit
    template <std::integral Integer>
    constexpr Extended(Integer i);  // NOLINT: exact for up to 64 bits, so implicit
    Extended(long double) = delete;

    // The 80-bit pattern: bit 15 of signAndExponent is the sign, bits 0..14 the biased
    // exponent; the significand carries the explicit integer bit (bit 63).
    static constexpr Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand);
    constexpr std::uint16_t SignAndExponent() const;
    constexpr std::uint64_t Significand() const;

    // The nearest double (exact when the value is a double); integers truncated towards
    // zero, for values inside the integer's range.
    explicit operator double() const;
    explicit operator std::int64_t() const;
    explicit operator std::uint64_t() const;

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    friend constexpr Extended operator-(Extended a);
    friend constexpr bool operator==(Extended a, Extended b);
    friend constexpr bool operator<(Extended a, Extended b);
    friend constexpr bool operator<=(Extended a, Extended b);
    friend constexpr bool operator>(Extended a, Extended b) { return b < a; }
    friend constexpr bool operator>=(Extended a, Extended b) { return b <= a; }

    Extended& operator+=(Extended b) { return *this = *this + b; }
    Extended& operator-=(Extended b) { return *this = *this - b; }
    Extended& operator*=(Extended b) { return *this = *this * b; }
    Extended& operator/=(Extended b) { return *this = *this / b; }

private:
#if KELVANE_SOFT_EXTENDED
    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
#else
    struct Raw {};
    constexpr Extended(long double x, Raw) : value_(x) {}
    friend constexpr long double Hardware(Extended x) { return x.value_; }
    friend constexpr Extended FromHardware(long double x) { return Extended(x, Raw{}); }
    long double value_ = 0;
#endif
};

// x * 2^n, rounded once (only a subnormal or overflowing result rounds).
Extended Ldexp(Extended x, int n);
// The unbiased exponent of a finite non-zero x (subnormals as if normalised).
int Ilogb(Extended x);
// x = fraction * 2^exponent with |fraction| in [0.5, 1); 0 for 0.
Extended Frexp(Extended x, int* exponent);
// To an integral value: nearest with ties to even, ties away from zero, down, up.
Extended Rint(Extended x);
Extended Round(Extended x);
Extended Floor(Extended x);
Extended Ceil(Extended x);
constexpr Extended Fabs(Extended x);
constexpr bool Signbit(Extended x);
constexpr bool IsNan(Extended x);
constexpr bool IsInf(Extended x);

// Sine and cosine of x, each correctly rounded (nearest, ties to even), for every finite x.
void SinCos(Extended x, Extended& sine, Extended& cosine);

// ---------------------------------------------------------------------------------------
// The parts both back-ends share: the pattern's fields.

constexpr bool Signbit(Extended x) { return (x.SignAndExponent() & 0x8000) != 0; }
constexpr bool IsNan(Extended x) { return (x.SignAndExponent() & 0x7FFF) == 0x7FFF && (x.Significand() << 1) != 0; }
constexpr bool IsInf(Extended x) { return (x.SignAndExponent() & 0x7FFF) == 0x7FFF && (x.Significand() << 1) == 0; }

#if KELVANE_SOFT_EXTENDED
// ---------------------------------------------------------------------------------------
// soft: the 80 bits themselves. Exact operations (sign, comparisons, conversions from
// double and integers) work on the fields; rounding ones go through MPFR (ExtendedSoft.cpp).

namespace detail {

// The biased exponent and significand of a non-zero magnitude m * 2^exponent (m < 2^64).
constexpr Extended Normalised(bool negative, std::uint64_t m, int exponent) {
    const int shift = std::countl_zero(m);
    const auto biased = static_cast<std::uint16_t>(exponent + 63 - shift + 16383);
    return Extended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), m << shift);
}

// The order of two values that are not NaNs: -1, 0 or 1. Magnitudes compare as exponent,
// then significand (valid encodings only: no unnormals); -0 equals +0.
constexpr int Compare(Extended a, Extended b) {
    const int ea = a.SignAndExponent() & 0x7FFF, eb = b.SignAndExponent() & 0x7FFF;
    const bool zeroA = ea == 0 && a.Significand() == 0, zeroB = eb == 0 && b.Significand() == 0;
    if (zeroA && zeroB) return 0;
    const bool negativeA = Signbit(a) && !zeroA, negativeB = Signbit(b) && !zeroB;
    if (negativeA != negativeB) return negativeA ? -1 : 1;
    int magnitude = ea != eb                             ? (ea < eb ? -1 : 1)
                    : a.Significand() == b.Significand() ? 0
                    : a.Significand() < b.Significand()  ? -1
                                                         : 1;
    return negativeA ? -magnitude : magnitude;
}

}  // namespace detail

constexpr Extended Extended::FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    Extended x;
    x.signAndExponent_ = signAndExponent;
    x.significand_ = significand;
    return x;
}
constexpr std::uint16_t Extended::SignAndExponent() const { return signAndExponent_; }
constexpr std::uint64_t Extended::Significand() const { return significand_; }

constexpr Extended::Extended(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const bool negative = (bits >> 63) != 0;
    const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint16_t sign = negative ? 0x8000 : 0;
    if (exponent == 0x7FF) {
        // An infinity, or a NaN made quiet (as the x87 load does).
        const std::uint64_t quiet = fraction != 0 ? std::uint64_t{1} << 62 : 0;
        *this = FromBits(sign | 0x7FFF, (std::uint64_t{1} << 63) | quiet | (fraction << 11));
    } else if (exponent == 0) {
        *this = fraction == 0 ? FromBits(sign, 0) : detail::Normalised(negative, fraction, -1074);
    } else {
        *this = FromBits(static_cast<std::uint16_t>(sign | (exponent - 1023 + 16383)),
                         (std::uint64_t{1} << 63) | (fraction << 11));
    }
}

template <std::integral Integer>
constexpr Extended::Extended(Integer i) {
    static_assert(sizeof(Integer) <= 8, "integers of up to 64 bits");
    if (i == 0) return;
    if constexpr (std::is_signed_v<Integer>) {
        const bool negative = i < 0;
        const auto magnitude =
            negative ? std::uint64_t{0} - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
        *this = detail::Normalised(negative, magnitude, 0);
    } else {
        *this = detail::Normalised(false, static_cast<std::uint64_t>(i), 0);
    }
}

constexpr Extended operator-(Extended a) {
    return Extended::FromBits(static_cast<std::uint16_t>(a.SignAndExponent() ^ 0x8000), a.Significand());
}
constexpr bool operator==(Extended a, Extended b) { return !IsNan(a) && !IsNan(b) && detail::Compare(a, b) == 0; }
constexpr bool operator<(Extended a, Extended b) { return !IsNan(a) && !IsNan(b) && detail::Compare(a, b) < 0; }
constexpr bool operator<=(Extended a, Extended b) { return !IsNan(a) && !IsNan(b) && detail::Compare(a, b) <= 0; }
constexpr Extended Fabs(Extended x) {
    return Extended::FromBits(static_cast<std::uint16_t>(x.SignAndExponent() & 0x7FFF), x.Significand());
}

#else
// ---------------------------------------------------------------------------------------
// hard: long double, inline.

namespace detail {
struct X87Layout {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::uint16_t padding[(sizeof(long double) - 10) / 2];
};
}  // namespace detail

// The processor's value, for the hard back-end's own sources (text conversion).
constexpr long double Hardware(Extended x);
constexpr Extended FromHardware(long double x);

constexpr Extended::Extended(double x) : value_(x) {}
template <std::integral Integer>
constexpr Extended::Extended(Integer i) : value_(static_cast<long double>(i)) {}

constexpr Extended Extended::FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    return FromHardware(std::bit_cast<long double>(detail::X87Layout{significand, signAndExponent, {}}));
}
constexpr std::uint16_t Extended::SignAndExponent() const {
    return std::bit_cast<detail::X87Layout>(value_).signAndExponent;
}
constexpr std::uint64_t Extended::Significand() const { return std::bit_cast<detail::X87Layout>(value_).significand; }

inline Extended::operator double() const { return static_cast<double>(value_); }
inline Extended::operator std::int64_t() const { return static_cast<std::int64_t>(value_); }
inline Extended::operator std::uint64_t() const { return static_cast<std::uint64_t>(value_); }

inline Extended operator+(Extended a, Extended b) { return FromHardware(Hardware(a) + Hardware(b)); }
inline Extended operator-(Extended a, Extended b) { return FromHardware(Hardware(a) - Hardware(b)); }
inline Extended operator*(Extended a, Extended b) { return FromHardware(Hardware(a) * Hardware(b)); }
inline Extended operator/(Extended a, Extended b) { return FromHardware(Hardware(a) / Hardware(b)); }
constexpr Extended operator-(Extended a) { return FromHardware(-Hardware(a)); }
constexpr bool operator==(Extended a, Extended b) { return Hardware(a) == Hardware(b); }
constexpr bool operator<(Extended a, Extended b) { return Hardware(a) < Hardware(b); }
constexpr bool operator<=(Extended a, Extended b) { return Hardware(a) <= Hardware(b); }

inline Extended Ldexp(Extended x, int n) { return FromHardware(__builtin_ldexpl(Hardware(x), n)); }
inline int Ilogb(Extended x) { return __builtin_ilogbl(Hardware(x)); }
inline Extended Frexp(Extended x, int* exponent) { return FromHardware(__builtin_frexpl(Hardware(x), exponent)); }
// rintl uses the rounding mode, which the program never changes from nearest-even; unlike
// nearbyintl it does not save the floating-point environment.
inline Extended Rint(Extended x) { return FromHardware(__builtin_rintl(Hardware(x))); }
inline Extended Round(Extended x) { return FromHardware(__builtin_roundl(Hardware(x))); }
inline Extended Floor(Extended x) { return FromHardware(__builtin_floorl(Hardware(x))); }
inline Extended Ceil(Extended x) { return FromHardware(__builtin_ceill(Hardware(x))); }
constexpr Extended Fabs(Extended x) { return FromHardware(__builtin_fabsl(Hardware(x))); }

#endif

// Constants held as the extended values nearest to them.
inline constexpr Extended Pi = Extended::FromBits(0x4000, 0xC90FDAA22168C235);          // 3.14159265358979323851
inline constexpr Extended OneOver180 = Extended::FromBits(0x3FF7, 0xB60B60B60B60B60B);  // 1/180
inline constexpr Extended OneTenth = Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD);    // 0.1

}  // namespace KELVANE_BACKEND
}  // namespace kelvane

// The limits of the format, as for the built-in floating types.
template <>
struct std::numeric_limits<kelvane::Extended> {
    using Extended = kelvane::Extended;
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool is_iec559 = false;
    static constexpr int radix = 2;
    static constexpr int digits = 64;
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;
    static constexpr float_round_style round_style = round_to_nearest;
    static constexpr Extended min() { return Extended::FromBits(0x0001, 0x8000000000000000); }
    static constexpr Extended max() { return Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF); }
    static constexpr Extended lowest() { return Extended::FromBits(0xFFFE, 0xFFFFFFFFFFFFFFFF); }
    static constexpr Extended denorm_min() { return Extended::FromBits(0x0000, 0x0000000000000001); }
    static constexpr Extended epsilon() { return Extended::FromBits(0x3FC0, 0x8000000000000000); }
    static constexpr Extended infinity() { return Extended::FromBits(0x7FFF, 0x8000000000000000); }
    static constexpr Extended quiet_NaN() { return Extended::FromBits(0x7FFF, 0xC000000000000000); }
};
