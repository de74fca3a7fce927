#pragma once
// Extended: the 80-bit extended type that carries every intermediate value of the program.
//
// Its values are those of the x87 extended format: a sign, a 15-bit exponent biased by
// 16383 and a 64-bit significand with an explicit integer bit; round to nearest, ties to
// even, gradual underflow. Two back-ends give the same results to the bit, each in its own
// header, chosen by name when building (KELVANE_EXTENDED):
//   hard  ExtendedHard.h: the processor's long double, where it is that format (x86-64,
//         i386); the operators are inline and compile to the x87's own instructions.
//   soft  ExtendedSoft.h: the same 80 bits as integers, with exact integer arithmetic on
//         the significands and one rounding; for every other processor.
// The back-end is an inline namespace, so that a test can link both side by side.
//
// Construction is implicit from double and from integers (all exact); there is none from
// long double, so platform arithmetic cannot slip in. The way back to double is explicit:
// the x87's store, one rounding and no check (the checked rounding points are in Rounding.h).

#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>

#include "numerics/ExtendedFormat.h"

#if defined(KELVANE_EXTENDED_SOFT) || !(defined(KELVANE_EXTENDED_HARD) || defined(__x86_64__) || defined(__i386__))
#include "numerics/ExtendedSoft.h"
#else
#include "numerics/ExtendedHard.h"
#endif

namespace kelvane {
inline namespace KELVANE_BACKEND {

class Extended {
public:
    constexpr Extended() = default;
    constexpr Extended(double x) : value_(detail::FromDouble(x)) {}  // NOLINT: exact, so implicit
    template <std::integral Integer>
    constexpr Extended(Integer i);  // NOLINT: exact for up to 64 bits, so implicit
    Extended(long double) = delete;

    // The 80-bit pattern: bit 15 of signAndExponent is the sign, bits 0..14 the biased
    // exponent; the significand carries the explicit integer bit (bit 63).
    static constexpr Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
        return Extended(detail::FromBits(signAndExponent, significand));
    }
    constexpr std::uint16_t SignAndExponent() const { return detail::SignAndExponentOf(value_); }
    constexpr std::uint64_t Significand() const { return detail::SignificandOf(value_); }

    // The nearest double (exact when the value is a double); integers truncated towards
    // zero, for values inside the integer's range.
    explicit operator double() const { return detail::RawDouble(value_); }
    explicit operator std::int64_t() const { return detail::TruncatedInt64(value_); }
    explicit operator std::uint64_t() const { return detail::TruncatedUint64(value_); }

    friend Extended operator+(Extended a, Extended b) { return Extended(detail::Add(a.value_, b.value_)); }
    friend Extended operator-(Extended a, Extended b) { return Extended(detail::Subtract(a.value_, b.value_)); }
    friend Extended operator*(Extended a, Extended b) { return Extended(detail::Multiply(a.value_, b.value_)); }
    friend Extended operator/(Extended a, Extended b) { return Extended(detail::Divide(a.value_, b.value_)); }
    friend constexpr Extended operator-(Extended a) { return Extended(detail::Negate(a.value_)); }
    friend constexpr bool operator==(Extended a, Extended b) { return detail::Equal(a.value_, b.value_); }
    friend constexpr bool operator<(Extended a, Extended b) { return detail::Less(a.value_, b.value_); }
    friend constexpr bool operator<=(Extended a, Extended b) { return detail::LessEqual(a.value_, b.value_); }
    friend constexpr bool operator>(Extended a, Extended b) { return b < a; }
    friend constexpr bool operator>=(Extended a, Extended b) { return b <= a; }

    Extended& operator+=(Extended b) { return *this = *this + b; }
    Extended& operator-=(Extended b) { return *this = *this - b; }
    Extended& operator*=(Extended b) { return *this = *this * b; }
    Extended& operator/=(Extended b) { return *this = *this / b; }

    // x * 2^n, rounded once (only a subnormal or overflowing result rounds).
    friend Extended Ldexp(Extended x, int n) { return Extended(detail::Ldexp(x.value_, n)); }
    // x = fraction * 2^exponent with |fraction| in [0.5, 1); 0 for 0.
    friend Extended Frexp(Extended x, int* exponent) { return Extended(detail::Frexp(x.value_, exponent)); }
    // To an integral value: nearest with ties to even, ties away from zero, down, up.
    friend Extended Rint(Extended x) { return Extended(detail::Rint(x.value_)); }
    friend Extended Round(Extended x) { return Extended(detail::Round(x.value_)); }
    friend Extended Floor(Extended x) { return Extended(detail::Floor(x.value_)); }
    friend Extended Ceil(Extended x) { return Extended(detail::Ceil(x.value_)); }
    friend constexpr Extended Fabs(Extended x) { return Extended(detail::Magnitude(x.value_)); }
    friend constexpr bool IsNan(Extended x) { return detail::IsNan(x.value_); }
    friend constexpr bool IsInf(Extended x) { return detail::IsInfinity(x.value_); }

private:
    explicit constexpr Extended(detail::Storage value) : value_(value) {}
    detail::Storage value_;
};

// Visible to ordinary lookup as well, not only beside an Extended argument.
Extended Ldexp(Extended x, int n);
Extended Frexp(Extended x, int* exponent);
Extended Rint(Extended x);
Extended Round(Extended x);
Extended Floor(Extended x);
Extended Ceil(Extended x);
constexpr Extended Fabs(Extended x);
constexpr bool IsNan(Extended x);
constexpr bool IsInf(Extended x);

template <std::integral Integer>
constexpr Extended::Extended(Integer i)
    : value_(std::is_signed_v<Integer> ? detail::FromSigned(static_cast<std::int64_t>(i))
                                       : detail::FromUnsigned(static_cast<std::uint64_t>(i))) {
    static_assert(sizeof(Integer) <= 8, "integers of up to 64 bits");
}

// The pattern's fields, the same on both back-ends.
constexpr bool Signbit(Extended x) { return (x.SignAndExponent() & x87::SignBit) != 0; }
// The unbiased exponent of a finite non-zero x (subnormals as if normalised); INT_MIN for
// zero and NaNs, INT_MAX for infinities, as ilogbl gives them.
constexpr int Ilogb(Extended x) {
    const int biased = x.SignAndExponent() & x87::ExponentMask;
    if (biased == x87::ExponentMask)
        return IsInf(x) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    if (biased != 0) return biased - x87::Bias;
    if (x.Significand() == 0) return std::numeric_limits<int>::min();
    return 1 - x87::Bias - std::countl_zero(x.Significand());
}

// Sine and cosine of x, each correctly rounded (nearest, ties to even), for every finite x.
void SinCos(Extended x, Extended& sine, Extended& cosine);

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
    static constexpr int digits = kelvane::x87::SignificandBits;
    static constexpr int min_exponent = 2 - kelvane::x87::Bias;
    static constexpr int max_exponent = kelvane::x87::MaxBiased - kelvane::x87::Bias + 1;
    static constexpr float_round_style round_style = round_to_nearest;
    static constexpr Extended min() { return Extended::FromBits(0x0001, kelvane::x87::IntegerBit); }
    static constexpr Extended max() { return Extended::FromBits(kelvane::x87::MaxBiased, ~std::uint64_t{0}); }
    static constexpr Extended lowest() { return -max(); }
    static constexpr Extended denorm_min() { return Extended::FromBits(0x0000, 0x0000000000000001); }
    static constexpr Extended epsilon() {
        return Extended::FromBits(kelvane::x87::Bias - (digits - 1), kelvane::x87::IntegerBit);
    }
    static constexpr Extended infinity() {
        return Extended::FromBits(kelvane::x87::ExponentMask, kelvane::x87::IntegerBit);
    }
    static constexpr Extended quiet_NaN() {
        return Extended::FromBits(kelvane::x87::ExponentMask, kelvane::x87::IntegerBit | kelvane::x87::QuietBit);
    }
};
