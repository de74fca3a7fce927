#include "numerics/Rounding.h"

#include <cfloat>
#include <algorithm>
#include <cmath>

#include "numerics/Errors.h"

namespace kelvane {

Extended RoundToMultipleOfPowerOfTwo(Extended x, int lowestBit, Tie tie) {
    // Scaling by a power of two is exact in the extended range, so the only rounding is
    // the one to an integer. rintl uses the default rounding mode, nearest with ties to even
    // (the mode is never changed); unlike nearbyintl it does not save the floating-point
    // environment, which made it the most expensive step of a Start.
    const Extended scaled = std::ldexp(x, -lowestBit);
    const Extended whole = tie == Tie::ToEven ? std::rint(scaled) : std::round(scaled);
    return std::ldexp(whole, lowestBit);
}

double ToDouble(Extended x) {
    if (std::isnan(x)) RaiseInvalidOperation();
    if (std::isinf(x)) RaiseOverflow();
    if (x == 0) return static_cast<double>(x);
    constexpr int lowestSubnormalBit = DBL_MIN_EXP - DBL_MANT_DIG;  // -1074
    const int lowestBit = std::max(std::ilogb(x) - (DBL_MANT_DIG - 1), lowestSubnormalBit);
    const Extended rounded = RoundToMultipleOfPowerOfTwo(x, lowestBit, Tie::ToEven);
    if (std::fabs(rounded) > DBL_MAX) RaiseOverflow();
    return static_cast<double>(rounded);  // exact: rounded fits a double
}

std::int32_t ToInt32(Extended x) {
    if (std::isnan(x) || std::isinf(x)) RaiseInvalidOperation();
    const Extended rounded = RoundToMultipleOfPowerOfTwo(x, 0, Tie::ToEven);
    if (rounded < -0x1p31L || rounded > 0x1p31L - 1) RaiseInvalidOperation();
    return static_cast<std::int32_t>(rounded);
}

Extended Divide(Extended dividend, Extended divisor) {
    if (divisor == 0) {
        if (dividend == 0 || std::isnan(dividend)) RaiseInvalidOperation();
        RaiseDivisionByZero();
    }
    const Extended quotient = dividend / divisor;
    if (std::isinf(quotient)) RaiseOverflow();
    return quotient;
}

}  // namespace kelvane
