#include "numerics/Errors.h"

namespace kelvane {

namespace {

const char* TextOf(FloatingPointError::Kind kind) {
    switch (kind) {
        case FloatingPointError::Kind::InvalidOperation: return "Invalid floating point operation";
        case FloatingPointError::Kind::DivisionByZero: return "Floating point division by zero";
        case FloatingPointError::Kind::Overflow: return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

}  // namespace

FloatingPointError::FloatingPointError(Kind kind) : KelvaneError(TextOf(kind)), kind_(kind) {}

InvalidNumberError::InvalidNumberError(const std::string& text)
    : KelvaneError("'" + text + "' is not a valid number") {}

void RaiseInvalidOperation() { throw FloatingPointError(FloatingPointError::Kind::InvalidOperation); }
void RaiseDivisionByZero() { throw FloatingPointError(FloatingPointError::Kind::DivisionByZero); }
void RaiseOverflow() { throw FloatingPointError(FloatingPointError::Kind::Overflow); }

}  // namespace kelvane
