// Operations.h on the back-end this file is compiled for (it is compiled once for each).

#include "Operations.h"

#include <bit>

#include "numerics/DecimalText.h"
#include "numerics/Errors.h"
#include "numerics/FieldValue.h"
#include "numerics/Float48.h"
#include "numerics/Rounding.h"

namespace kelvane::differential::KELVANE_BACKEND {

namespace {

// Runs each operation of the numeric core on one back-end and turns every result into plain bit
// patterns and integers, so that the two back-ends' outcomes can be compared with ==. Operands
// arrive as patterns, become Extended values through Of, pass through Compute and leave through
// BitsOf. Apply and FieldValueOf catch the core's errors and record them in the outcome instead of
// letting them propagate.
Extended Of(Bits bits) { return test::FromPattern<Extended>(bits); }
Bits BitsOf(Extended x) { return test::PatternOf(x); }

// A kind outside the three listed cases falls through to None.
Error ErrorOf(const FloatingPointError& error) {
    switch (error.kind()) {
        case FloatingPointError::Kind::InvalidOperation: return Error::InvalidOperation;
        case FloatingPointError::Kind::DivisionByZero: return Error::DivisionByZero;
        case FloatingPointError::Kind::Overflow: return Error::Overflow;
    }
    return Error::None;
}

Outcome Compute(Operation operation, const Operands& o) {
    const Extended a = Of(o.a), b = Of(o.b);
    Outcome out;
    switch (operation) {
        case Operation::Add: out.value = BitsOf(a + b); break;
        case Operation::Subtract: out.value = BitsOf(a - b); break;
        case Operation::Multiply: out.value = BitsOf(a * b); break;
        case Operation::Divide: out.value = BitsOf(a / b); break;
        case Operation::Compare:
            // Each relation sets one bit, from < at bit 0 to >= at bit 4; for a = 1 and b = 2,
            // only < and <= hold, giving 0b00011 = 3.
            out.word = (a < b) | (a <= b) << 1 | (a == b) << 2 | (a > b) << 3 | (a >= b) << 4;
            break;
        case Operation::FromDouble: out.value = BitsOf(Extended(o.d)); break;
        // The same 64-bit integer is read as signed here, so the all-ones pattern gives -1, while
        // FromUint64 gives 2^64 - 1.
        case Operation::FromInt64: out.value = BitsOf(Extended(static_cast<std::int64_t>(o.integer))); break;
        case Operation::FromUint64: out.value = BitsOf(Extended(o.integer)); break;
        case Operation::KernelToEven: out.value = BitsOf(RoundToMultipleOfPowerOfTwo(a, o.n, Tie::ToEven)); break;
        case Operation::KernelAway: out.value = BitsOf(RoundToMultipleOfPowerOfTwo(a, o.n, Tie::AwayFromZero)); break;
        case Operation::Floor: out.value = BitsOf(Floor(a)); break;
        case Operation::Ceil: out.value = BitsOf(Ceil(a)); break;
        case Operation::Rint: out.value = BitsOf(Rint(a)); break;
        case Operation::Round: out.value = BitsOf(Round(a)); break;
        case Operation::Ldexp: out.value = BitsOf(Ldexp(a, o.n)); break;
        case Operation::Frexp: {
            int exponent = 0;
            out.value = BitsOf(Frexp(a, &exponent));
            // Going through uint32_t keeps a negative exponent in the low 32 bits only: -1 becomes
            // 0x00000000FFFFFFFF rather than being sign-extended.
            out.word = static_cast<std::uint32_t>(exponent);
            break;
        }
        case Operation::RawToDouble: out.word = std::bit_cast<std::uint64_t>(static_cast<double>(a)); break;
        case Operation::CheckedDivide: out.value = BitsOf(Divide(a, b)); break;
        case Operation::ToDouble: out.word = std::bit_cast<std::uint64_t>(ToDouble(a)); break;
        case Operation::ToInt32: out.word = static_cast<std::uint32_t>(ToInt32(a)); break;
        case Operation::ToFloat48: {
            const Float48 rounded = ToFloat48(a);
            // The word starts at zero and each byte is shifted in, so the first byte ends up
            // highest: bytes 01 02 03 04 05 06 give 0x010203040506.
            for (const std::uint8_t byte : rounded.bytes()) out.word = out.word << 8 | byte;
            break;
        }
    }
    return out;
}

}  // namespace

// On a throw, a fresh Outcome holds only the error, with value and word at their defaults, so any
// partial result from Compute, such as a Frexp fraction, is dropped.
Outcome Apply(Operation operation, const Operands& operands) {
    try {
        return Compute(operation, operands);
    } catch (const FloatingPointError& error) {
        Outcome out;
        out.error = ErrorOf(error);
        return out;
    }
}

// Arithmetic errors go into error and malformed text sets invalidNumber; in either case value
// keeps its default.
TextOutcome FieldValueOf(const std::string& text) {
    TextOutcome out;
    try {
        out.value = BitsOf(FieldValue(text));
    } catch (const FloatingPointError& error) {
        out.error = ErrorOf(error);
    } catch (const InvalidNumberError&) {
        out.invalidNumber = true;
    }
    return out;
}

std::array<Bits, 2> SineAndCosine(Bits angle) {
    Extended sine, cosine;
    SinCos(Of(angle), sine, cosine);
    return {BitsOf(sine), BitsOf(cosine)};
}

std::string EighteenDigitsOf(Bits magnitude, int& exponent) {
    return EighteenSignificantDigits(Of(magnitude), exponent);
}

std::string TwoDecimalTextOf(std::array<std::uint8_t, 6> float48) {
    return TwoDecimalText(Float48::FromBytes(float48));
}

}  // namespace kelvane::differential::KELVANE_BACKEND
