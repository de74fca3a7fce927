#pragma once
// The program's errors. Each ends the running event handler and is reported with its text
// followed by a full stop; nothing else catches them.
//
// The text is carried whole: message() holds every byte (a NUL too), while what() is only
// the C-string view that the standard interface asks for.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace kelvane {

// What went wrong, carried with the error so that nobody has to read it from the text.
enum class TErrorKind {
    None,              // no error
    InvalidNumber,     // a field's text is not a number
    InvalidOperation,  // "Invalid floating point operation"
    DivisionByZero,    // "Floating point division by zero"
    Overflow,          // "Floating point overflow"
    TooManyTicks,      // an axis would need more ticks than it may draw
    TickNumberRange,   // an axis's tick numbers would leave the 32-bit range
};

// The value a failed check saw, as the 80 bits of the extended type (Extended::FromBits), so
// that the error can carry it whichever back-end made it: the value that left its range
// (the unrounded pixel, the quotient beyond the double range) or, for a tick plan refused
// for its numbers, the tick step. None when the check had no such value (a zero divisor).
struct TOperand {
    bool present = false;
    std::uint16_t signAndExponent = 0;
    std::uint64_t significand = 0;
};

class KelvaneError : public std::exception {
public:
    KelvaneError(TErrorKind kind, std::string message, TOperand operand = {});

    TErrorKind errorKind() const noexcept { return errorKind_; }
    const TOperand& operand() const noexcept { return operand_; }
    const std::string& message() const noexcept { return *message_; }
    const char* what() const noexcept override { return message_->c_str(); }

private:
    // Shared, so that copying the error (as throwing may) never allocates or throws.
    std::shared_ptr<const std::string> message_;
    TErrorKind errorKind_;
    TOperand operand_;
};

class FloatingPointError : public KelvaneError {
public:
    enum class Kind { InvalidOperation, DivisionByZero, Overflow };

    explicit FloatingPointError(Kind kind, TOperand operand = {});
    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

// A field whose text is not a number: "'1.5x' is not a valid number", the text quoted as
// ReadableFieldText gives it.
class InvalidNumberError : public KelvaneError {
public:
    explicit InvalidNumberError(std::string_view text);
};

// A field's text (UTF-8) as a message quotes it, readable whatever it holds:
// - a control character is shown as its Unicode control picture: U+2400 + c for c below
//   U+0020 ("1", NUL, "2" becomes "1␀2"), U+2421 for DEL;
// - a byte that is not part of a valid UTF-8 sequence is shown as U+FFFD;
// - a text of more than MaxQuotedCharacters characters keeps its first QuotedHead and last
//   QuotedTail characters with "…" between them, so that it is MaxQuotedCharacters long.
// Characters are code points: a UTF-8 sequence is never split.
inline constexpr std::size_t MaxQuotedCharacters = 40;
inline constexpr std::size_t QuotedHead = 20;
inline constexpr std::size_t QuotedTail = MaxQuotedCharacters - QuotedHead - 1;
std::string ReadableFieldText(std::string_view text);

[[noreturn]] void RaiseInvalidOperation(TOperand operand = {});
[[noreturn]] void RaiseDivisionByZero();
[[noreturn]] void RaiseOverflow(TOperand operand = {});

}  // namespace kelvane
