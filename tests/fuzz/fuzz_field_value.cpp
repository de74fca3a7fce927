// Any bytes as a field's text. The outcome is a number or the invalid-number or overflow
// error, never anything else. A number is the correctly rounded value of the text, and its
// 21 significant digits read back give the same 80 bits. A refusal quotes the text readably.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "numerics/Errors.h"
#include "numerics/FieldValue.h"

namespace kelvane::fuzz {
namespace {

// The quoted text of an invalid-number message: no control character, no byte of a broken
// UTF-8 sequence, at most 40 characters, and the text itself when it is short and plain.
void CheckMessage(std::string_view text, const std::string& message) {
    const std::string_view head = "'", tail = "' is not a valid number";
    FUZZ_REQUIRE(message.size() >= head.size() + tail.size() && message.starts_with(head) && message.ends_with(tail),
                 "invalid-number message of the wrong form: " + Printable(message));
    const std::string_view quoted = std::string_view(message).substr(1, message.size() - head.size() - tail.size());
    std::size_t characters = 0;
    bool plain = true;
    for (unsigned char c : quoted) {
        FUZZ_REQUIRE(c >= 0x20 && c != 0x7F, "control character in the message: " + Printable(message));
        if ((c & 0xC0) != 0x80) ++characters;
    }
    for (unsigned char c : text) plain = plain && c >= 0x20 && c < 0x7F;
    FUZZ_REQUIRE(characters <= 40, "quoted text longer than 40 characters: " + Printable(message));
    if (plain && text.size() <= 40)
        FUZZ_REQUIRE(quoted == text, "short text not quoted as it is: " + Printable(message));
}

// The value printed with 21 significant digits (from its bits, by MPFR) reads back exactly.
void CheckRoundTrip(const ExtendedPattern& bits) {
    mpfr_t r;
    mpfr_init2(r, 64);
    test::SetExactly(r, bits);
    char printed[64];
    mpfr_snprintf(printed, sizeof printed, "%.20Re", r);
    mpfr_clear(r);
    ExtendedPattern back;
    try {
        back = BitsOf(FieldValue(printed));
    } catch (const KelvaneError& error) {
        FUZZ_REQUIRE(false, std::string("'") + printed + "' raised " + error.message());
    }
    FUZZ_REQUIRE(back == bits, std::string("'") + printed + "' read back as " + Hex(back) + ", not " + Hex(bits));
}

}  // namespace
}  // namespace kelvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvane;
    using namespace kelvane::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Decimal> decimal = ParseDecimal(text);
    const auto shown = [text] { return "'" + Printable(text) + "'"; };
    try {
        const ExtendedPattern bits = BitsOf(FieldValue(text));
        FUZZ_REQUIRE(decimal.has_value(), shown() + " is not a number but gave " + Hex(bits));
        const Expected expected = ExpectedExtended(*decimal);
        FUZZ_REQUIRE(!expected.overflow, shown() + " must overflow but gave " + Hex(bits));
        FUZZ_REQUIRE(bits == expected.bits, shown() + " gave " + Hex(bits) + ", expected " + Hex(expected.bits));
        CheckRoundTrip(bits);
    } catch (const InvalidNumberError& error) {
        FUZZ_REQUIRE(!decimal.has_value(), shown() + " is a number but was refused");
        CheckMessage(text, error.message());
    } catch (const FloatingPointError& error) {
        FUZZ_REQUIRE(error.kind() == FloatingPointError::Kind::Overflow && error.message() == "Floating point overflow",
                     shown() + " raised " + error.message());
        FUZZ_REQUIRE(decimal.has_value() && ExpectedExtended(*decimal).overflow, shown() + " overflowed");
    }
    return 0;
}
