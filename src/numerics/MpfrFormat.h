#pragma once
// The x87 extended format in MPFR's terms, and MPFR's exponent range set to it: for the
// numeric core's MPFR conversions (field text, digits, sine and cosine) on both back-ends and
// for the exact references of the tests. Names no Extended type.

#include <stdint.h>  // before mpfr.h: the intmax_t functions

#include <mpfr.h>

#include "numerics/ExtendedFormat.h"

namespace kelvane::x87 {

// Significands in [0.5, 1), 64 bits: the smallest subnormal is 2^-16445 = 0.5 * 2^-16444, the
// smallest normal 2^-16382 = 0.5 * 2^-16381, and the largest finite value lies just below
// 2^16384.
inline constexpr mpfr_prec_t Precision = SignificandBits;
inline constexpr mpfr_exp_t EminNormal = 2 - Bias;
inline constexpr mpfr_exp_t Emin = EminNormal - (SignificandBits - 1);
inline constexpr mpfr_exp_t Emax = MaxBiased - Bias + 1;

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
