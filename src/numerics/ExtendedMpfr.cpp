/*
 * Converts between the 80-bit x87 pattern and an MPFR number whose limbs live inside a Number, and
 * brings MPFR results back. The constructor maps the fields to an MPFR kind and, for regular
 * values, to a normalised significand in the limbs and an exponent. ToExtended undoes that mapping
 * and shifts subnormals right. Subnormalised is the return path for an operation's result: it
 * rounds onto the subnormal grid first, so that shift drops only zero bits.
 */
#include "numerics/ExtendedMpfr.h"

#include <bit>

namespace kelvane {
inline namespace KELVANE_BACKEND {
namespace mpfr {

namespace {

using x87::Bias;
using x87::ExponentMask;
using x87::IntegerBit;

#if GMP_NUMB_BITS == 64
// The significand fills the limbs exactly, least significant limb first.
void SetLimbs(mp_limb_t* limbs, std::uint64_t significand) { limbs[0] = significand; }
std::uint64_t GetLimbs(const mp_limb_t* limbs) { return limbs[0]; }
#elif GMP_NUMB_BITS == 32
void SetLimbs(mp_limb_t* limbs, std::uint64_t significand) {
    limbs[0] = static_cast<mp_limb_t>(significand);
    limbs[1] = static_cast<mp_limb_t>(significand >> 32);
}
std::uint64_t GetLimbs(const mp_limb_t* limbs) { return (static_cast<std::uint64_t>(limbs[1]) << 32) | limbs[0]; }
#else
#error "64- or 32-bit limbs"
#endif

}  // namespace

Number::Number() {
    mpfr_custom_init(limbs_, Precision);
    mpfr_custom_init_set(value_, MPFR_NAN_KIND, 0, Precision, limbs_);
}

Number::Number(Extended x) {
    mpfr_custom_init(limbs_, Precision);
    const int sign = Signbit(x) ? -1 : 1;
    const int biased = x.SignAndExponent() & ExponentMask;
    std::uint64_t significand = x.Significand();
    // The shift drops the integer bit, so an infinity is any fraction of zeros; every other
    // fraction is a NaN.
    if (biased == ExponentMask) {
        mpfr_custom_init_set(value_, sign * ((significand << 1) == 0 ? MPFR_INF_KIND : MPFR_NAN_KIND), 0, Precision,
                             limbs_);
        return;
    }
    if (significand == 0) {
        mpfr_custom_init_set(value_, sign * MPFR_ZERO_KIND, 0, Precision, limbs_);
        return;
    }
    // A subnormal has the exponent of the smallest normal, without the integer bit.
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    SetLimbs(limbs_, significand);
    // MPFR's significand lies in [1/2, 1), one place below the explicit integer bit, hence the +1.
    // For example, 1.0 (biased 16383, shift 0) gets exponent 1, meaning 0.5 * 2^1.
    const mpfr_exp_t exponent = (biased == 0 ? 1 : biased) - Bias + 1 - shift;
    mpfr_custom_init_set(value_, sign * MPFR_REGULAR_KIND, exponent, Precision, limbs_);
}

Extended Number::ToExtended() const {
    const std::uint16_t sign = mpfr_signbit(value_) ? x87::SignBit : 0;
    if (mpfr_nan_p(value_)) return Extended::FromBits(x87::DefaultNanSignAndExponent, x87::DefaultNanSignificand);
    if (mpfr_inf_p(value_)) return Extended::FromBits(sign | ExponentMask, IntegerBit);
    if (mpfr_zero_p(value_)) return Extended::FromBits(sign, 0);
    std::uint64_t significand = GetLimbs(limbs_);
    // This inverts the constructor's mapping: exponent 1 gives biased 16383 again. An exponent of
    // 0 gives biased 0 and a shift of one place.
    long biased = static_cast<long>(mpfr_get_exp(value_)) + Bias - 1;
    if (biased < 1) {  // subnormal: the low bits shifted out are zero after subnormalising
        significand >>= 1 - biased;
        biased = 0;
    }
    return Extended::FromBits(static_cast<std::uint16_t>(sign | biased), significand);
}

Extended Subnormalised(Number& result, int ternary) {
    mpfr_subnormalize(result, ternary, MPFR_RNDN);
    return result.ToExtended();
}

}  // namespace mpfr

}  // namespace KELVANE_BACKEND
}  // namespace kelvane
