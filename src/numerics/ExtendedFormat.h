#pragma once
// The fields of the x87 extended format as plain constants: shared by both back-ends of
// Extended, the rounding points and the exact references of the tests. Names no Extended
// type and needs no library, so it serves either back-end (MPFR's view of the same format is
// in MpfrFormat.h).

#include <cstdint>

namespace kelvane::x87 {

// The 80-bit pattern: bit 15 of the sign-and-exponent word is the sign, bits 0..14 the
// exponent biased by 16383 (0 for zeros and subnormals, all ones for infinities and NaNs);
// the 64-bit significand carries the explicit integer bit, and a NaN's quiet bit below it.
inline constexpr int Bias = 16383;
inline constexpr int SignificandBits = 64;
inline constexpr std::uint16_t SignBit = 0x8000;
inline constexpr std::uint16_t ExponentMask = 0x7FFF;  // also the biased exponent of infinities and NaNs
inline constexpr int MaxBiased = ExponentMask - 1;     // of the largest finite values
inline constexpr int HalfBiased = Bias - 1;            // of the magnitudes in [0.5, 1)
inline constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;
// The default NaN of an invalid operation: negative, quiet, no payload.
inline constexpr std::uint16_t DefaultNanSignAndExponent = SignBit | ExponentMask;
inline constexpr std::uint64_t DefaultNanSignificand = IntegerBit | QuietBit;

}  // namespace kelvane::x87
