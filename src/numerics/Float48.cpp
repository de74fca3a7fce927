#include "numerics/Float48.h"

#include "numerics/Errors.h"
#include "numerics/Rounding.h"

namespace kelvane {
inline namespace KELVANE_BACKEND {

namespace {

constexpr int Bias = 129;
constexpr int FractionBits = 39;
constexpr std::uint8_t SignBit = 0x80;

}  // namespace

Float48 ToFloat48(Extended x) {
    if (IsNan(x)) RaiseInvalidOperation();
    if (IsInf(x)) RaiseOverflow();
    if (x == 0) return Float48();

    const Extended rounded = RoundToMultipleOfPowerOfTwo(x, Ilogb(x) - FractionBits, Tie::AwayFromZero);
    const Extended magnitude = Fabs(rounded);
    if (magnitude >= 0x1p127) RaiseOverflow();
    if (magnitude < 0x1p-128) return Float48();

    // The rounded magnitude is normal in the extended format, with 40 significant bits at the
    // top of its significand: the leading 1 becomes implicit, the 39 below it the fraction.
    const int exponent = Ilogb(magnitude);
    const std::uint64_t fraction = (magnitude.Significand() >> (x87::SignificandBits - 1 - FractionBits)) &
                                   ((std::uint64_t{1} << FractionBits) - 1);

    Float48::Bytes bytes{};
    bytes[0] = static_cast<std::uint8_t>(exponent + Bias);
    for (int i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    if (rounded < 0) bytes[5] |= SignBit;
    return Float48(bytes);
}

Extended Float48::Value() const {
    if (bytes_[0] == 0) return 0;
    std::uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes_[i];
    fraction &= (std::uint64_t{1} << FractionBits) - 1;
    // Exactly: +-1.fraction * 2^(exponent - 129) is a normal extended value.
    const std::uint64_t significand = x87::IntegerBit | (fraction << (x87::SignificandBits - 1 - FractionBits));
    const Extended magnitude =
        Extended::FromBits(static_cast<std::uint16_t>(bytes_[0] - Bias + x87::Bias), significand);
    return (bytes_[5] & SignBit) ? -magnitude : magnitude;
}

}  // namespace KELVANE_BACKEND
}  // namespace kelvane
