#pragma once
// Extended values as MPFR numbers on stack limbs (MPFR's custom interface: no allocation),
// and the x87 exponent range that MPFR rounds into. Internal to the numeric core.

#include <stdint.h>  // before mpfr.h: the intmax_t functions
#include <cstdint>

#include <gmp.h>
#include <mpfr.h>

#include "numerics/Extended.h"

namespace kelvane {
inline namespace KELVANE_BACKEND {
namespace mpfr {

constexpr mpfr_prec_t Precision = 64;
// The smallest subnormal is 2^-16445 = 0.5 * 2^-16444 and the largest finite value just below
// 2^16384: in MPFR's terms (significands in [0.5, 1)) exponents -16444 to 16384.
constexpr mpfr_exp_t Emin = -16444;
constexpr mpfr_exp_t Emax = 16384;

// MPFR's exponent range is per thread: the x87 range while one of these lives, the caller's
// range again afterwards.
class X87Range {
public:
    X87Range() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(Emin);
        mpfr_set_emax(Emax);
    }
    ~X87Range() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    X87Range(const X87Range&) = delete;
    X87Range& operator=(const X87Range&) = delete;

private:
    mpfr_exp_t emin_, emax_;
};

// While one of these lives, GMP's memory functions, through which MPFR takes its working
// numbers, draw on a fixed static arena instead of the heap; the caller's functions again
// afterwards. A block that does not fit, and the realloc or free of a block from elsewhere
// (MPFR's constant caches), go to the caller's functions. The arena starts over at the end
// only if every block taken from it was freed; a block kept beyond (there should be none)
// simply stays. GMP's memory functions are process-wide: this relies on the program having
// one thread, and one of these living at a time.
class HeapFree {
public:
    HeapFree();
    ~HeapFree();
    HeapFree(const HeapFree&) = delete;
    HeapFree& operator=(const HeapFree&) = delete;
};

// A 64-bit MPFR number whose limbs live inside the object.
class Number {
public:
    Number();                     // NaN, ready to receive a result
    explicit Number(Extended x);  // exactly x
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;

    mpfr_ptr get() { return value_; }
    operator mpfr_ptr() { return value_; }
    operator mpfr_srcptr() const { return value_; }

    // The value, which must be a 64-bit number inside the x87 range once subnormalised (a
    // NaN becomes the x87 default NaN).
    Extended ToExtended() const;

private:
    static constexpr int Limbs = (Precision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
    mp_limb_t limbs_[Limbs];
    mpfr_t value_;
};

// Rounds the 64-bit result of an MPFR operation onto the x87 subnormal grid and returns it;
// call inside an X87Range with the operation's ternary value.
Extended Subnormalised(Number& result, int ternary);

}  // namespace mpfr
}  // namespace KELVANE_BACKEND
}  // namespace kelvane
