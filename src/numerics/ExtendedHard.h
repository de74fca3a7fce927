#pragma once
// The hard back-end of Extended: the processor's long double, where it is the x87 extended
// type (x86-64, i386). Every operation is inline and compiles to the x87 instruction that
// long double arithmetic uses. Included by Extended.h only.

#include <bit>
#include <cstdint>
#include <limits>

#define KELVANE_BACKEND hard

static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
              "the hard back-end needs long double to be the x87 extended type; configure with KELVANE_EXTENDED=soft");

namespace kelvane {
inline namespace hard {
namespace detail {

struct Storage {
    long double value = 0;
};

// The register's bytes: the significand, then the sign-and-exponent word, then padding.
struct X87Layout {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::uint16_t padding[(sizeof(long double) - 10) / 2];
};

constexpr Storage FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    return {std::bit_cast<long double>(X87Layout{significand, signAndExponent, {}})};
}
constexpr std::uint16_t SignAndExponentOf(Storage x) { return std::bit_cast<X87Layout>(x.value).signAndExponent; }
constexpr std::uint64_t SignificandOf(Storage x) { return std::bit_cast<X87Layout>(x.value).significand; }

constexpr Storage FromDouble(double x) { return {x}; }
constexpr Storage FromSigned(std::int64_t i) { return {static_cast<long double>(i)}; }
constexpr Storage FromUnsigned(std::uint64_t i) { return {static_cast<long double>(i)}; }

inline double RawDouble(Storage x) { return static_cast<double>(x.value); }
inline std::int64_t TruncatedInt64(Storage x) { return static_cast<std::int64_t>(x.value); }
inline std::uint64_t TruncatedUint64(Storage x) { return static_cast<std::uint64_t>(x.value); }

inline Storage Add(Storage a, Storage b) { return {a.value + b.value}; }
inline Storage Subtract(Storage a, Storage b) { return {a.value - b.value}; }
inline Storage Multiply(Storage a, Storage b) { return {a.value * b.value}; }
inline Storage Divide(Storage a, Storage b) { return {a.value / b.value}; }
constexpr Storage Negate(Storage a) { return {-a.value}; }
constexpr Storage Magnitude(Storage a) { return {__builtin_fabsl(a.value)}; }
// By the x87's own comparisons: reading the fields of a value just stored from a register
// would wait for the store.
constexpr bool IsNan(Storage a) { return __builtin_isnan(a.value); }
constexpr bool IsInfinity(Storage a) { return __builtin_isinf(a.value); }
constexpr bool Equal(Storage a, Storage b) { return a.value == b.value; }
constexpr bool Less(Storage a, Storage b) { return a.value < b.value; }
constexpr bool LessEqual(Storage a, Storage b) { return a.value <= b.value; }

inline Storage Ldexp(Storage x, int n) { return {__builtin_ldexpl(x.value, n)}; }
inline Storage Frexp(Storage x, int* exponent) { return {__builtin_frexpl(x.value, exponent)}; }
// rintl uses the rounding mode, which the program never changes from nearest-even; unlike
// nearbyintl it does not save the floating-point environment.
inline Storage Rint(Storage x) { return {__builtin_rintl(x.value)}; }
inline Storage Round(Storage x) { return {__builtin_roundl(x.value)}; }
inline Storage Floor(Storage x) { return {__builtin_floorl(x.value)}; }
inline Storage Ceil(Storage x) { return {__builtin_ceill(x.value)}; }

}  // namespace detail
}  // namespace hard
}  // namespace kelvane
