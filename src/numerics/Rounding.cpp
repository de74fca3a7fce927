#include "numerics/Rounding.h"

#include <algorithm>
#include <cfloat>

#include "numerics/Errors.h"

namespace kelvane {
inline namespace KELVANE_BACKEND {

Extended RoundToMultipleOfPowerOfTwo(Extended x, int lowestBit, Tie tie) {
    // Scaling by a power of two is exact in the extended range, so the only rounding is
    // the one to an integer.
    const Extended scaled = Ldexp(x, -lowestBit);
    const Extended whole = tie == Tie::ToEven ? Rint(scaled) : Round(scaled);
    return Ldexp(whole, lowestBit);
}

double ToDouble(Extended x) {
    if (IsNan(x)) RaiseInvalidOperation();
    if (IsInf(x)) RaiseOverflow();
    if (x == 0) return static_cast<double>(x);
    constexpr int lowestSubnormalBit = DBL_MIN_EXP - DBL_MANT_DIG;  // -1074
    const int lowestBit = std::max(Ilogb(x) - (DBL_MANT_DIG - 1), lowestSubnormalBit);
    const Extended rounded = RoundToMultipleOfPowerOfTwo(x, lowestBit, Tie::ToEven);
    if (Fabs(rounded) > DBL_MAX) RaiseOverflow();
    return static_cast<double>(rounded);  // exact: rounded fits a double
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
