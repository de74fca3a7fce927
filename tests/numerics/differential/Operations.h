#pragma once
// The operations of the numeric core behind one interface that names no Extended type, so
// that the differential test can call the hard and the soft back-end side by side.

#include <array>
#include <cstdint>
#include <string>

#include "support/ExtendedPattern.h"

namespace kelvane::differential {

using Bits = test::ExtendedPattern;

enum class Error : std::uint8_t { None, InvalidOperation, DivisionByZero, Overflow };

enum class Operation : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,   // the raw operators
    Compare,  // < <= == > >= as bits of `word`
    FromDouble,
    FromInt64,
    FromUint64,
    KernelToEven,
    KernelAway,  // RoundToMultipleOfPowerOfTwo(a, n, tie)
    Floor,
    Ceil,
    Rint,
    Round,
    Ldexp,          // Ldexp(a, n)
    Frexp,          // the fraction, and the exponent in `word`
    RawToDouble,    // static_cast<double>(a): the x87's store, no check
    CheckedDivide,  // Divide(a, b)
    ToDouble,
    ToInt32,
    ToFloat48,
};

struct Operands {
    Bits a, b;
    double d = 0;
    std::uint64_t integer = 0;
    int n = 0;
};

// An extended result, or another result in `word` (a double's bits, an integer, the six
// bytes of a Float48, comparison bits), with the error raised.
struct Outcome {
    Bits value;
    std::uint64_t word = 0;
    Error error = Error::None;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Texts and functions outside the arithmetic, for the checks against a reference.
struct TextOutcome {
    Bits value;
    Error error = Error::None;
    bool invalidNumber = false;
};

#define KELVANE_DIFFERENTIAL_BACKEND_API                          \
    Outcome Apply(Operation operation, const Operands& operands); \
    TextOutcome FieldValueOf(const std::string& text);            \
    std::array<Bits, 2> SineAndCosine(Bits angle);                \
    std::string EighteenDigitsOf(Bits magnitude, int& exponent);  \
    std::string TwoDecimalTextOf(std::array<std::uint8_t, 6> float48);

namespace hard {
KELVANE_DIFFERENTIAL_BACKEND_API
}
namespace soft {
KELVANE_DIFFERENTIAL_BACKEND_API
}

#undef KELVANE_DIFFERENTIAL_BACKEND_API

}  // namespace kelvane::differential
