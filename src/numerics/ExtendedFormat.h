#pragma once
// The fields and the range of the x87 extended format as plain constants, and MPFR's
// exponent range set to that format: shared by both back-ends of Extended and by the exact
// references of the tests. Names no Extended type, so it serves either back-end.

#include <stdint.h>  // before mpfr.h: the intmax_t functions
#include <cstdint>

#include <mpfr.h>

namespace kelvane::x87 {

// The 80-bit pattern: bit 15 of the sign-and-exponent word is the sign, bits 0..14 the
// exponent biased by 16383 (0 for zeros and subnormals, 0x7FFF for infinities and NaNs);
// the 64-bit significand carries the explicit integer bit, and a NaN's quiet bit below it.
inline constexpr int Bias = 16383;
inline constexpr std::uint16_t SignBit = 0x8000;
inline constexpr std::uint16_t ExponentMask = 0x7FFF;
inline constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;

// The format in MPFR's terms (significands in [0.5, 1), 64 bits): the smallest subnormal is
// 2^-16445 = 0.5 * 2^-16444, the smallest normal 2^-16382 = 0.5 * 2^-16381, and the largest
// finite value lies just below 2^16384.
inline constexpr mpfr_prec_t Precision = 64;
inline constexpr mpfr_exp_t Emin = -16444;
inline constexpr mpfr_exp_t EminNormal = -16381;
inline constexpr mpfr_exp_t Emax = 16384;

// MPFR's exponent range is per thread: the x87 range while one of these lives, the caller's
// range again afterwards.
class MpfrRange {
public:
    MpfrRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(Emin);
        mpfr_set_emax(Emax);
    }
    ~MpfrRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    MpfrRange(const MpfrRange&) = delete;
    MpfrRange& operator=(const MpfrRange&) = delete;

private:
    mpfr_exp_t emin_, emax_;
};

}  // namespace kelvane::x87
