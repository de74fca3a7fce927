#pragma once
// Float48: the 6-byte real of the rotation angle and the scale-window coupling.
//
// Layout: byte 0 is the exponent biased by 129 (0 means the value 0); bytes 1 to 5 hold a
// 39-bit fraction behind an implicit leading 1, byte 1 the lowest 8 bits; the top bit of
// byte 5 is the sign. Value = +-1.fraction * 2^(exponent - 129): 40 significant bits,
// magnitudes from 2^-128 up to (2 - 2^-39) * 2^126.
//
// ToFloat48 is the rounding point into this type: 40 significant bits, a value exactly half
// way rounding away from zero; a rounded magnitude below 2^-128 becomes 0 (no error), one of
// 2^127 or more raises "Floating point overflow", a NaN "Invalid floating point operation".
// Value() converts back exactly.

#include <array>
#include <cstdint>

#include "numerics/Extended.h"

namespace kelvane {
inline namespace KELVANE_BACKEND {

class Float48 {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    constexpr Float48() = default;
    static Float48 FromBytes(const Bytes& bytes) { return Float48(bytes); }

    Extended Value() const;
    const Bytes& bytes() const { return bytes_; }

    friend bool operator==(const Float48&, const Float48&) = default;

private:
    explicit constexpr Float48(const Bytes& bytes) : bytes_(bytes) {}
    friend Float48 ToFloat48(Extended x);

    Bytes bytes_{};
};

Float48 ToFloat48(Extended x);

}  // namespace KELVANE_BACKEND
}  // namespace kelvane
