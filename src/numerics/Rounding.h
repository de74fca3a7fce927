#pragma once
// The rounding points: every place where an extended value is stored into a narrower type
// goes through one of these functions, and each checks the destination's range.
//
//   ToDouble  nearest, ties to even, subnormals kept; a result beyond the double range
//             raises "Floating point overflow", a NaN "Invalid floating point operation".
//   ToInt32   nearest, ties to even (62.5 -> 62, 187.5 -> 188, -0.5 -> 0); a NaN or a
//             result outside -2^31 .. 2^31 - 1 raises "Invalid floating point operation".
//   ToFloat48 see Float48.h.
//
// Divide is the one checked division: a zero divisor raises "Floating point division by
// zero", or "Invalid floating point operation" when the dividend is zero too.
//
// A failed check's error carries the value it saw (see TOperand): ToDouble's and ToInt32's
// argument, Divide's quotient.

#include <cstdint>

#include "numerics/Errors.h"
#include "numerics/Extended.h"

namespace kelvane {
inline namespace KELVANE_BACKEND {

enum class Tie { ToEven, AwayFromZero };

// The rounding kernel: x rounded to a multiple of 2^lowestBit, ties as given, by integer
// operations on its fields. Exact apart from that one rounding (a result beyond the range is
// an infinity); x must be finite.
Extended RoundToMultipleOfPowerOfTwo(Extended x, int lowestBit, Tie tie);

// A value as an error carries it, and back.
constexpr TOperand OperandOf(Extended x) { return {true, x.SignAndExponent(), x.Significand()}; }
constexpr Extended ValueOf(const TOperand& operand) {
    return Extended::FromBits(operand.signAndExponent, operand.significand);
}

double ToDouble(Extended x);
std::int32_t ToInt32(Extended x);
Extended Divide(Extended dividend, Extended divisor);

}  // namespace KELVANE_BACKEND
}  // namespace kelvane
