#pragma once
// The 80-bit extended type that carries every intermediate value of the program.

#include <limits>

namespace kelvane {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Kelvane's arithmetic needs the x87 extended type (64-bit significand) as long double");

// Constants held as the extended values nearest to them (64-bit significands).
inline constexpr Extended Pi = 0xC.90FDAA22168C235p-2L;           // 3.14159265358979323851
inline constexpr Extended OneOver180 = 0xB.60B60B60B60B60Bp-11L;  // 1/180
inline constexpr Extended OneTenth = 0xC.CCCCCCCCCCCCCCDp-7L;     // 0.1, biased exponent 3FFB

}  // namespace kelvane
