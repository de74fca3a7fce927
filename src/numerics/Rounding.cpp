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
    if (IsNan(x)) RaiseInvalidOperation();
    if (IsInf(x)) RaiseOverflow();
    // The x87's own store into a double is the rounding (nearest even, with the double's
    // subnormals); it gives an infinity exactly when the rounded value is beyond the range.
    const double rounded = static_cast<double>(x);
    if (std::isinf(rounded)) RaiseOverflow();
    return rounded;
}

std::int32_t ToInt32(Extended x) {
    if (IsNan(x) || IsInf(x)) RaiseInvalidOperation();
    const Extended rounded = RoundToMultipleOfPowerOfTwo(x, 0, Tie::ToEven);
    if (rounded < -0x1p31 || rounded > 0x1p31 - 1) RaiseInvalidOperation();
    return static_cast<std::int32_t>(static_cast<std::int64_t>(rounded));
}

Extended Divide(Extended dividend, Extended divisor) {
    if (divisor == 0) {
        if (dividend == 0 || IsNan(dividend)) RaiseInvalidOperation();
        RaiseDivisionByZero();
    }
    const Extended quotient = dividend / divisor;
    if (IsInf(quotient)) RaiseOverflow();
    return quotient;
}

}  // namespace KELVANE_BACKEND
}  // namespace kelvane
