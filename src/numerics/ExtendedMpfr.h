#pragma once
// Extended values as MPFR numbers on stack limbs (MPFR's custom interface: no allocation).
// Internal to the numeric core.

#include <cstdint>

#include <gmp.h>

#include "numerics/Extended.h"
#include "numerics/MpfrFormat.h"

namespace kelvane {
inline namespace KELVANE_BACKEND {
namespace mpfr {

constexpr mpfr_prec_t Precision = x87::Precision;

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
// call inside an x87::MpfrRange with the operation's ternary value.
Extended Subnormalised(Number& result, int ternary);

}  // namespace mpfr
}  // namespace KELVANE_BACKEND
}  // namespace kelvane
