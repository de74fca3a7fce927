// How the invalid-number message quotes a field's text: whole, with control characters
// made visible, and shortened in the middle when it is long.

#include <gtest/gtest.h>

#include <string>

#include "numerics/Errors.h"
#include "numerics/FieldValue.h"

namespace kelvane {
namespace {

// Concatenates piece the given number of times, and zero times gives an empty string. The long
// rows use it; for example, Repeat("x", 32767) stands for a pasted field whose message keeps only
// 20 + 19 of those characters around the ellipsis.
std::string Repeat(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// The text is a std::string, not a const char*, so rows such as nul_inside keep their embedded
// NUL. std::string("1\0" "2", 3) holds three bytes, where a C string would end right after the 1.
struct MessageCase {
    const char* name;
    std::string text;
    std::string message;
};

// clang-format off
const MessageCase MessageCases[] = {
    {"nul_inside",          std::string("1\0" "2", 3),   "'1\u24002' is not a valid number"},
    {"nul_alone",           std::string(1, '\0'),        "'\u2400' is not a valid number"},
    {"tab_and_newline",     "\t1\n",                     "'\u24091\u240A' is not a valid number"},
    {"escape_sequence",     "1\x1b[31m",                 "'1\u241B[31m' is not a valid number"},
    {"unit_separator",      "\x1f",                      "'\u241F' is not a valid number"},
    {"delete",              "5\x7f",                     "'5\u2421' is not a valid number"},
    {"blanks_only",         "   ",                       "'   ' is not a valid number"},
    {"arabic_indic_digits", "\u0661\u0662",              "'\u0661\u0662' is not a valid number"},
    {"fullwidth_digit",     "\uFF11",                    "'\uFF11' is not a valid number"},
    {"forty_characters",    Repeat("x", 40),             "'" + Repeat("x", 40) + "' is not a valid number"},
    {"forty_one",           "abcdefghijklmnopqrstuvwxyz0123456789ABCDE",
                            "'abcdefghijklmnopqrst\u2026wxyz0123456789ABCDE' is not a valid number"},
    {"pasted_32767_letters", Repeat("x", 32767),
                            "'" + Repeat("x", 20) + "\u2026" + Repeat("x", 19) + "' is not a valid number"},
    {"long_with_controls",  Repeat("\t", 30) + Repeat("\x7f", 30),
                            "'" + Repeat("\u2409", 20) + "\u2026" + Repeat("\u2421", 19) + "' is not a valid number"},
    // Two-byte, three-byte and four-byte (a surrogate pair in UTF-16) characters are
    // counted as one each and never cut.
    {"long_two_byte",       Repeat("\u00E9", 50),
                            "'" + Repeat("\u00E9", 20) + "\u2026" + Repeat("\u00E9", 19) + "' is not a valid number"},
    {"long_emoji",          "1" + Repeat("\U0001F600", 50),
                            "'1" + Repeat("\U0001F600", 19) + "\u2026" + Repeat("\U0001F600", 19) + "' is not a valid number"},
    // Bytes that are not UTF-8: each maximal broken-off piece is one replacement character.
    {"stray_byte",          "\xff" "1",                  "'\uFFFD1' is not a valid number"},
    {"cut_sequence",        "1\xe2\x82",                 "'1\uFFFD' is not a valid number"},
    {"encoded_surrogate",   "\xed\xa0\x80",              "'\uFFFD\uFFFD\uFFFD' is not a valid number"},
    {"overlong_slash",      "\xc0\xaf",                  "'\uFFFD\uFFFD' is not a valid number"},
};
// clang-format on

class FieldMessage : public testing::TestWithParam<MessageCase> {};

// FieldValue must refuse every row with an InvalidNumberError. A returned value is reported
// through ADD_FAILURE, and any other exception leaves the test for gtest to report. The message is
// compared whole, which is where the 40-character limit shows: forty_one, with 41 characters,
// keeps the first 20, an ellipsis and the last 19.
TEST_P(FieldMessage, QuotesTheTextReadably) {
    const MessageCase& c = GetParam();
    try {
        FieldValue(c.text);
        ADD_FAILURE() << "the text was accepted";
    } catch (const InvalidNumberError& error) {
        EXPECT_EQ(error.message(), c.message);
    }
}

// Each row's name becomes the test's name, so names must stay unique and made of letters, digits
// and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(FieldValue, FieldMessage, testing::ValuesIn(MessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KelvaneError, CarriesItsMessageWhole) {
    // The length 12 is needed. Built from the literal alone, the string would stop at the NUL, and
    // the test could not check that the part after it survives.
    const std::string message("before\0after", 12);
    try {
        throw KelvaneError(TErrorKind::InvalidNumber, message);
    } catch (const KelvaneError& error) {
        // message() returns all 12 bytes, the NUL and "after" included, while what() below ends at
        // the NUL.
        EXPECT_EQ(error.message(), message);
        EXPECT_STREQ(error.what(), "before");  // the C-string view alone would lose the rest
    }
}

}  // namespace
}  // namespace kelvane
