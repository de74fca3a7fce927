// FieldValue: the text of a field to an extended number, or the error that refuses it.
// Valid and invalid texts stand in one table; values are compared as bits (the sign of
// zero included) and were worked out exactly, independently of the C library.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "numerics/Errors.h"
#include "numerics/FieldValue.h"
#include "support/Bits.h"

namespace kelvane {
namespace {

using test::Hex;
using test::SameBits;

// Names the outcome a row expects. None means FieldValue returns a value, InvalidNumber means an
// InvalidNumberError, and Overflow means a FloatingPointError of kind Overflow. Each catch clause
// in the test checks the row against one of these.
enum class Refusal { None, InvalidNumber, Overflow };

// expected is meant only for rows whose refusal is None, and refused rows put 0 there. A refused
// row that is wrongly accepted is still compared against that 0 after its first expectation fails.
struct FieldCase {
    const char* name;
    const char* text;
    Extended expected;
    Refusal refusal;
};
// Lets gtest print a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

// Short names keep the table's last column narrow: Ok for a value, Bad for an invalid text, Big
// for overflow.
constexpr Refusal Ok = Refusal::None;
constexpr Refusal Bad = Refusal::InvalidNumber;
constexpr Refusal Big = Refusal::Overflow;

constexpr Extended ExtendedMax = std::numeric_limits<Extended>::max();
// For a floating type, numeric_limits::min() is the smallest positive normal value, not the most
// negative one. The smallest_normal row expects it, while the texts below it in the table read as
// a zero that keeps its sign.
constexpr Extended ExtendedMin = std::numeric_limits<Extended>::min();

// clang-format off
const FieldCase FieldCases[] = {
    // plain numbers, blanks around them ignored
    {"integer",                 "12",                      12.0_x,                        Ok},
    {"leading_blank",           " 12",                     12.0_x,                        Ok},
    {"trailing_blank",          "12 ",                     12.0_x,                        Ok},
    {"blanks_both_sides",       "  -0.5  ",               -0.5_x,                         Ok},
    {"trailing_blank_decimal",  "2.5 ",                    2.5_x,                         Ok},
    {"trailing_blank_exponent", "1e5 ",                    100000.0_x,                    Ok},
    {"plus_sign",               "+7",                      7.0_x,                         Ok},
    {"leading_zeros",           "0000000000000000000000001.5", 1.5_x,                     Ok},
    {"exponent_minus",          "1.25E-1",                 0.125_x,                       Ok},
    {"exponent_plus",           "1E+3",                    1000.0_x,                      Ok},
    {"scientific_form_y2",      " 1.5E+0037",              1.5e37_x,                      Ok},
    // an empty run of mantissa digits
    {"dot_5",                   ".5",                      0.5_x,                         Ok},
    {"five_dot",                "5.",                      5.0_x,                         Ok},
    {"dot",                     ".",                       0.0_x,                         Ok},
    {"e5",                      "e5",                      0.0_x,                         Ok},
    {"plus_e5",                 "+e5",                     0.0_x,                         Ok},
    {"minus_dot",               "-.",                     -0.0_x,                         Ok},
    {"minus_zero",              "-0",                     -0.0_x,                         Ok},
    // correctly rounded: nearest extended value, ties to even
    {"one_tenth",               "0.1",                     0xCCCCCCCCCCCCCCCDp-67_x,      Ok},
    {"one_thousandth",          "1e-3",                    0x83126E978D4FDF3Bp-73_x,      Ok},
    {"long_fraction",           "0.30000000000000000000000000000000000001", 0x999999999999999Ap-65_x, Ok},
    {"thirty_digits",           "123456789012345678901234567890", 0xC77487FB61B9F077p+33_x, Ok},
    {"tie_to_even_down",        "18446744073709551617",    0x8000000000000000p+1_x,       Ok},
    {"tie_to_even_up",          "18446744073709551619",    0x8000000000000002p+1_x,       Ok},
    {"just_above_tie",          "18446744073709551617.000000000000000000001", 0x8000000000000001p+1_x, Ok},
    {"beyond_double",           "1e400",                   0xDA763FC8CB9FF9E6p+1265_x,    Ok},
    // the ends of the extended range
    {"largest_extended",        "1.18973149535723176502e4932", ExtendedMax,              Ok},
    {"above_largest",           "1.19e4932",               0,                            Big},
    {"far_above_largest",      "-1e5000",                  0,                            Big},
    {"huge_exponent",           "1e99999999999999999999",  0,                            Big},
    {"smallest_normal",         "3.36210314311209350626e-4932", ExtendedMin,             Ok},
    {"below_smallest_normal",   "3.3621031431120935e-4932", 0.0_x,                        Ok},
    {"subnormal_negative",      "-1e-4940",               -0.0_x,                         Ok},
    {"far_below",               "1e-5000",                 0.0_x,                         Ok},
    // refused texts
    {"one_5_x",                 "1.5x",                    0,                            Bad},
    {"minus_2_x",               "-2x",                     0,                            Bad},
    {"comma",                   "1,5",                     0,                            Bad},
    {"letters",                 "abc",                     0,                            Bad},
    {"empty",                   "",                        0,                            Bad},
    {"one_blank",               " ",                       0,                            Bad},
    {"blanks",                  "   ",                     0,                            Bad},
    {"lone_minus",              "-",                       0,                            Bad},
    {"lone_plus",               "+",                       0,                            Bad},
    {"blank_after_sign",        "- 1",                     0,                            Bad},
    {"inner_blank",             "1 2",                     0,                            Bad},
    {"leading_tab",             "\t1",                     0,                            Bad},
    {"trailing_tab",            "1\t",                     0,                            Bad},
    {"two_signs",               "+-1",                     0,                            Bad},
    {"two_points",              "1.2.3",                   0,                            Bad},
    {"exponent_without_digits", "1e",                      0,                            Bad},
    {"exponent_sign_only",      "1e+",                     0,                            Bad},
    {"lone_e",                  "e",                       0,                            Bad},
    {"dot_e",                   ".e",                      0,                            Bad},
    {"fractional_exponent",     "1e5.5",                   0,                            Bad},
    {"two_exponents",           "1e5e5",                   0,                            Bad},
    {"hexadecimal",             "0x10",                    0,                            Bad},
    {"infinity_word",           "inf",                     0,                            Bad},
    {"nan_word",                "nan",                     0,                            Bad},
};
// clang-format on

class FieldValueTest : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldValueTest, ReadsOrRefuses) {
    const FieldCase& c = GetParam();
    // Built before the call so every expectation below can name the text; an empty text shows as
    // text ''.
    const std::string trace = std::string("text '") + c.text + "'";
    try {
        // Only the two exception types caught below count as refusals. Any other exception leaves
        // the test, and gtest reports it as a failure.
        const Extended value = FieldValue(c.text);
        EXPECT_EQ(c.refusal, Refusal::None) << trace << " was accepted as " << Hex(value);
        // Bits are compared, not values, because == would take -0.0 and 0.0 as equal. Rows such as
        // minus_zero and subnormal_negative expect the sign kept, and tie_to_even_down and
        // tie_to_even_up differ only in the last significand bit.
        EXPECT_TRUE(SameBits(value, c.expected))
            << trace << "\n  actual   " << Hex(value) << "\n  expected " << Hex(c.expected);
    } catch (const InvalidNumberError& error) {
        EXPECT_EQ(c.refusal, Refusal::InvalidNumber) << trace << " raised " << error.what();
        // The expected message is built from ReadableFieldText of the raw text, so it quotes the
        // field as given, blanks included, with its characters made readable in the way
        // FieldMessageTest checks.
        EXPECT_EQ(error.message(), "'" + ReadableFieldText(c.text) + "' is not a valid number");
    } catch (const FloatingPointError& error) {
        EXPECT_EQ(c.refusal, Refusal::Overflow) << trace << " raised " << error.what();
        // Overflow must come as a FloatingPointError of kind Overflow with exactly this text, as
        // in the rows above_largest, far_above_largest and huge_exponent.
        EXPECT_EQ(error.kind(), FloatingPointError::Kind::Overflow) << trace;
        EXPECT_STREQ(error.what(), "Floating point overflow") << trace;
    }
}

// Row names become test names, so they must stay unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(FieldValue, FieldValueTest, testing::ValuesIn(FieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldValue, TheMessageQuotesTheTextAsTyped) {
    // Blanks stay in the message: it shows what the field holds, not what was parsed.
    try {
        // With blanks around a plain number the text would be accepted, as blanks_both_sides
        // shows. Here the x makes FieldValue refuse it, and what() must keep both leading blanks
        // and the trailing one.
        FieldValue("  1.5x ");
        ADD_FAILURE() << "nothing raised";
    } catch (const InvalidNumberError& error) {
        EXPECT_STREQ(error.what(), "'  1.5x ' is not a valid number");
    }
}

TEST(FieldValue, ReadsOnlyTheViewItIsGiven) {
    // The text need not be terminated right after the field's characters.
    const std::string buffer = "2.5x";
    // The view covers "2.5", but the buffer goes on with an x. A reader that ran on to the
    // buffer's end would refuse the text or read some other value, so getting exactly 2.5 shows
    // FieldValue stops at the view's size.
    const Extended value = FieldValue(std::string_view(buffer).substr(0, 3));
    EXPECT_TRUE(SameBits(value, 2.5_x)) << Hex(value);
}

}  // namespace
}  // namespace kelvane
