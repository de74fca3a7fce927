/*
 * Builds the errors declared in the header and the quoted field text that an invalid-number
 * message shows. Each floating-point kind is mapped twice, to its fixed message text and to the
 * matching TErrorKind, so the text and the kind cannot disagree. ReadableFieldText decodes the
 * field's UTF-8 into code points, replacing broken bytes with U+FFFD. It then swaps control
 * characters for their control pictures, shortens long texts around an ellipsis and encodes the
 * result back to UTF-8. The Raise functions throw, so callers never continue past them.
 */
#include "numerics/Errors.h"

#include <vector>

namespace kelvane {

namespace {

const char* TextOf(FloatingPointError::Kind kind) {
    switch (kind) {
        case FloatingPointError::Kind::InvalidOperation: return "Invalid floating point operation";
        case FloatingPointError::Kind::DivisionByZero: return "Floating point division by zero";
        case FloatingPointError::Kind::Overflow: return "Floating point overflow";
    }
    // Reached only for a value outside the three enumerators; such a value reads as an invalid
    // operation.
    return "Invalid floating point operation";
}

TErrorKind ErrorKindOf(FloatingPointError::Kind kind) {
    switch (kind) {
        case FloatingPointError::Kind::InvalidOperation: return TErrorKind::InvalidOperation;
        case FloatingPointError::Kind::DivisionByZero: return TErrorKind::DivisionByZero;
        case FloatingPointError::Kind::Overflow: return TErrorKind::Overflow;
    }
    return TErrorKind::InvalidOperation;
}

constexpr char32_t Replacement = U'\uFFFD';

// The code points of a UTF-8 text. A byte that cannot begin a sequence, and the longest
// beginning of a sequence that breaks off, each become one U+FFFD (the Unicode practice of
// replacing maximal subparts, as Qt does).
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> decoded;
    decoded.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            decoded.push_back(lead);
            ++i;
            continue;
        }
        // The sequence's length, its lead bits, and the range of its second byte (which
        // excludes overlong forms, surrogates and values beyond U+10FFFF).
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
            if (lead == 0xED) high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // overlong below U+10000
            if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
        }
        if (length == 0) {
            decoded.push_back(Replacement);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: for a three-byte lead, 0x7F >> 3 is 0x0F, so 0xE2
        // contributes 0x2.
        char32_t code = lead & (0x7F >> length);
        std::size_t taken = 1;
        // Stops at the text's end or at an out-of-range byte without consuming that byte, so it is
        // read again as the start of the next sequence.
        for (; taken < length && i + taken < text.size(); ++taken) {
            const auto next = static_cast<unsigned char>(text[i + taken]);
            if (next < low || next > high) break;
            code = (code << 6) | (next & 0x3F);
            // Only the second byte has a narrowed range; every later continuation byte must lie in
            // 0x80..0xBF.
            low = 0x80, high = 0xBF;
        }
        // A broken sequence becomes a single U+FFFD covering the bytes taken: E2 82 followed by
        // 'A' gives U+FFFD and then 'A'.
        decoded.push_back(taken == length ? code : Replacement);
        i += taken;
    }
    return decoded;
}

// Its inputs here are decoded code points, control pictures and U+2026, all at most U+10FFFF, so
// four bytes are enough.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// A control character as its control picture; any other character as itself.
char32_t Visible(char32_t c) {
    // NUL becomes U+2400 and 0x1F becomes U+241F. DEL's picture sits apart at U+2421, not at
    // 0x2400 + 0x7F.
    if (c < 0x20) return U'\u2400' + c;
    if (c == 0x7F) return U'\u2421';
    return c;
}

}  // namespace

// The message is held behind a shared pointer, so copies of the error share one string.
KelvaneError::KelvaneError(TErrorKind kind, std::string message, TOperand operand)
    : message_(std::make_shared<const std::string>(std::move(message))), errorKind_(kind), operand_(operand) {}

FloatingPointError::FloatingPointError(Kind kind, TOperand operand)
    : KelvaneError(ErrorKindOf(kind), TextOf(kind), operand), kind_(kind) {}

InvalidNumberError::InvalidNumberError(std::string_view text)
    : KelvaneError(TErrorKind::InvalidNumber, "'" + ReadableFieldText(text) + "' is not a valid number") {}

std::string ReadableFieldText(std::string_view text) {
    const std::vector<char32_t> characters = DecodeUtf8(text);
    std::string readable;
    // Each of at most MaxQuotedCharacters characters takes at most four UTF-8 bytes.
    readable.reserve(4 * MaxQuotedCharacters);
    const auto append = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) AppendUtf8(readable, Visible(characters[i]));
    };
    // A text of 45 characters keeps its first 20, then "…", then its last 19, which makes 40
    // characters in all.
    if (characters.size() <= MaxQuotedCharacters) {
        append(0, characters.size());
    } else {
        append(0, QuotedHead);
        AppendUtf8(readable, U'\u2026');
        append(characters.size() - QuotedTail, characters.size());
    }
    return readable;
}

void RaiseInvalidOperation(TOperand operand) {
    throw FloatingPointError(FloatingPointError::Kind::InvalidOperation, operand);
}
void RaiseDivisionByZero() { throw FloatingPointError(FloatingPointError::Kind::DivisionByZero); }
void RaiseOverflow(TOperand operand) { throw FloatingPointError(FloatingPointError::Kind::Overflow, operand); }

}  // namespace kelvane
