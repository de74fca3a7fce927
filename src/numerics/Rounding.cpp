#include "numerics/Rounding.h"

#include <cmath>

#include "numerics/Errors.h"
#include "numerics/PatternRounding.h"

namespace kelvane {
inline namespace KELVANE_BACKEND {

Extended RoundToMultipleOfPowerOfTwo(Extended x, int lowestBit, Tie tie) {
    const x87::Direction direction = tie == Tie::ToEven ? x87::Direction::NearestEven : x87::Direction::NearestAway;
    const x87::Pattern rounded = x87::RoundToMultiple({x.SignAndExponent(), x.Significand()}, lowestBit, direction);
    return Extended::FromBits(rounded.signAndExponent, rounded.significand);
}

double ToDouble(Extended x) {
    // The x87's own store into a double is the rounding (nearest even, with the double's
    // subnormals): it gives a NaN exactly for a NaN, an infinity exactly for an infinity or a
    // value whose rounding lies beyond the range.
    const double rounded = static_cast<double>(x);
    if (std::isnan(rounded)) RaiseInvalidOperation(OperandOf(x));
    if (std::isinf(rounded)) RaiseOverflow(OperandOf(x));
    return rounded;
}

std::int32_t ToInt32(Extended x) {
    // Rint is the kernel's rounding to a multiple of 2^0, ties to even; a NaN or an infinity
    // fails the range check as well.
    const Extended rounded = Rint(x);
    if (!(rounded >= -0x1p31 && rounded <= 0x1p31 - 1)) RaiseInvalidOperation(OperandOf(x));
    // Through double, exact for these integers: the x87's truncating integer store would first
    // switch its rounding mode, and back.
    return static_cast<std::int32_t>(static_cast<double>(rounded));
}

Extended Divide(Extended dividend, Extended divisor) {
    if (divisor == 0) {
        if (dividend == 0 || IsNan(dividend)) RaiseInvalidOperation();
        RaiseDivisionByZero();
    }
    const Extended quotient = dividend / divisor;
    if (IsInf(quotient)) RaiseOverflow(OperandOf(quotient));
    return quotient;
}

}  // namespace KELVANE_BACKEND
}  // namespace kelvane
