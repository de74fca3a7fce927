#pragma once
// The program's errors. Each ends the running event handler and is reported with its text
// followed by a full stop; nothing else catches them.

#include <stdexcept>
#include <string>

namespace kelvane {

class KelvaneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FloatingPointError : public KelvaneError {
public:
    enum class Kind { InvalidOperation, DivisionByZero, Overflow };

    explicit FloatingPointError(Kind kind);
    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

// A field whose text is not a number.
class InvalidNumberError : public KelvaneError {
public:
    explicit InvalidNumberError(const std::string& text);
};

[[noreturn]] void RaiseInvalidOperation();
[[noreturn]] void RaiseDivisionByZero();
[[noreturn]] void RaiseOverflow();

}  // namespace kelvane
