// The soft back-end's rounding operations: each result is MPFR's correctly rounded 64-bit
// value, put onto the x87 subnormal grid. NaN operands give the x87's NaN results: a quiet
// NaN over a signalling one, else the larger significand, made quiet; an invalid operation
// on numbers gives the default NaN (negative, significand C000000000000000).

#include <climits>

#include "numerics/ExtendedMpfr.h"

namespace kelvane {
inline namespace soft {

namespace {

using x87::QuietBit;

Extended Quiet(Extended x) { return Extended::FromBits(x.SignAndExponent(), x.Significand() | QuietBit); }
bool IsSignalling(Extended x) { return IsNan(x) && (x.Significand() & QuietBit) == 0; }

Extended PropagateNan(Extended a, Extended b) {
    if (!IsNan(b)) return Quiet(a);
    if (!IsNan(a)) return Quiet(b);
    if (IsSignalling(a) != IsSignalling(b)) return IsSignalling(a) ? b : a;
    const std::uint64_t sa = a.Significand() | QuietBit, sb = b.Significand() | QuietBit;
    if (sa != sb) return Quiet(sa > sb ? a : b);
    return Quiet(Signbit(a) ? b : a);  // equal significands: the positive one
}

using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

Extended Arithmetic(Operation operation, Extended a, Extended b) {
    if (IsNan(a) || IsNan(b)) return PropagateNan(a, b);
    x87::MpfrRange range;
    mpfr::Number x(a), y(b), result;
    return mpfr::Subnormalised(result, operation(result, x, y, MPFR_RNDN));
}

// floor, ceil, rint and round: exact in 64 bits, so no range is needed.
Extended Integral(int (*operation)(mpfr_ptr, mpfr_srcptr), Extended a) {
    if (IsNan(a)) return Quiet(a);
    mpfr::Number x(a), result;
    operation(result, x);
    return result.ToExtended();
}

int Unbiased(Extended x) {
    const int biased = x.SignAndExponent() & 0x7FFF;
    if (biased != 0) return biased - x87::Bias;
    return 1 - x87::Bias - std::countl_zero(x.Significand());
}

}  // namespace

Extended operator+(Extended a, Extended b) { return Arithmetic(mpfr_add, a, b); }
Extended operator-(Extended a, Extended b) { return Arithmetic(mpfr_sub, a, b); }
Extended operator*(Extended a, Extended b) { return Arithmetic(mpfr_mul, a, b); }
Extended operator/(Extended a, Extended b) { return Arithmetic(mpfr_div, a, b); }

Extended Rint(Extended x) {
    return Integral([](mpfr_ptr r, mpfr_srcptr a) { return mpfr_rint(r, a, MPFR_RNDN); }, x);
}
Extended Round(Extended x) { return Integral(mpfr_round, x); }
Extended Floor(Extended x) { return Integral(mpfr_floor, x); }
Extended Ceil(Extended x) { return Integral(mpfr_ceil, x); }

Extended Ldexp(Extended x, int n) {
    if (IsNan(x)) return Quiet(x);
    if (IsInf(x) || x == 0) return x;
    x87::MpfrRange range;
    mpfr::Number in(x), result;
    return mpfr::Subnormalised(result, mpfr_mul_2si(result, in, n, MPFR_RNDN));
}

int Ilogb(Extended x) {
    if (IsNan(x) || x == 0) return INT_MIN;
    if (IsInf(x)) return INT_MAX;
    return Unbiased(x);
}

Extended Frexp(Extended x, int* exponent) {
    *exponent = 0;
    if (IsNan(x)) return Quiet(x);
    if (IsInf(x) || x == 0) return x;
    const int e = Unbiased(x);
    *exponent = e + 1;
    const std::uint64_t significand = x.Significand() << std::countl_zero(x.Significand());
    return Extended::FromBits(static_cast<std::uint16_t>((x.SignAndExponent() & 0x8000) | 0x3FFE), significand);
}

Extended::operator double() const {
    if (IsNan(*this)) {
        const std::uint64_t sign = Signbit(*this) ? std::uint64_t{1} << 63 : 0;
        const std::uint64_t fraction = (Significand() & ~(std::uint64_t{1} << 63)) >> 11;
        return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52) | fraction);
    }
    const mpfr::Number x(*this);
    return mpfr_get_d(x, MPFR_RNDN);
}

Extended::operator std::int64_t() const {
    if (IsNan(*this) || IsInf(*this)) return INT64_MIN;
    if (Fabs(*this) < 1) return 0;
    const int e = Unbiased(*this);
    if (e > 62) return INT64_MIN;  // out of range: the x87's integer indefinite (and -2^63 itself)
    const auto magnitude = static_cast<std::int64_t>(Significand() >> (63 - e));
    return Signbit(*this) ? -magnitude : magnitude;
}

Extended::operator std::uint64_t() const {
    if (IsNan(*this) || IsInf(*this) || Signbit(*this) || *this < 1) return 0;
    const int e = Unbiased(*this);
    if (e > 63) return 0;
    return Significand() >> (63 - e);
}

}  // namespace soft
}  // namespace kelvane
