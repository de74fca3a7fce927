// TwoDecimalText: the text written for y2, from the Float48 that holds it. The fixed form
// with two decimals below 2^120, the scientific form from there up, and the two roundings
// (18 significant digits, then half up at the last digit shown, with its carry).

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "numerics/DecimalText.h"
#include "numerics/Float48.h"
#include "support/Bits.h"

namespace kelvane {
namespace {

struct TextCase {
    const char* name;
    Extended y2;  // rounded to a Float48 first, as the coupling stores it
    const char* expected;
};
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const TextCase TextCases[] = {
    // the window coupling's texts for x1, x2, y1 on a square surface (y2 = y1 + x2 - x1)
    {"window_default",          6.0_x,                          "6.00"},
    {"window_0_10_minus_2_5",   7.5_x,                          "7.50"},
    {"window_123_456",          123.456_x,                      "123.46"},
    {"window_minus_3",         -2.0_x,                          "-2.00"},
    {"window_minus_0_004",     -0.004_x,                        "-0.00"},
    {"window_tie_0_125",        0.125_x,                        "0.13"},
    {"window_9_999_carry",      9.999_x,                        "10.00"},
    {"window_1_5e37",           1.5e37_x,                       " 1.5E+0037"},
    {"window_x2_reads_1",       1.0_x,                          "1.00"},
    // zero and values that a Float48 cannot hold become "0.00", without a sign
    {"zero",                    0.0_x,                          "0.00"},
    {"minus_zero",             -0.0_x,                          "0.00"},
    {"below_smallest",         -0x1p-129_x,                     "0.00"},
    {"smallest",                0x1p-128_x,                     "0.00"},
    {"minus_smallest",         -0x1p-128_x,                     "-0.00"},
    {"half",                    0.5_x,                          "0.50"},
    // half up at the second decimal, away from zero, never to even
    {"tie_1_125",               1.125_x,                        "1.13"},
    {"tie_1_375",               1.375_x,                        "1.38"},
    {"tie_2_625_not_even",      2.625_x,                        "2.63"},
    {"tie_minus_0_125",        -0.125_x,                        "-0.13"},
    {"below_half_cent",         0x5p-10_x,                      "0.00"},   // 0.0048828125
    {"above_half_cent",         0x6p-10_x,                      "0.01"},   // 0.005859375
    {"minus_below_half_cent",  -0x4p-10_x,                      "-0.00"},  // -0.00390625
    {"fraction_of_large",       0x1p36_x + 0.125_x,              "68719476736.13"},
    // the carry runs to the left, into a new leading digit
    {"carry_to_one",            0.99609375_x,                   "1.00"},
    {"carry_to_ten",            9.99609375_x,                   "10.00"},
    {"carry_to_hundred",        99.99609375_x,                  "100.00"},
    {"minus_carry_to_ten",     -9.99609375_x,                   "-10.00"},
    {"carry_to_million",        999999.99609375_x,              "1000000.00"},
    // integers: all digits up to 18, zeros after the eighteenth significant one
    {"forty_bit_integer",       0x1p40_x - 1,                   "1099511627775.00"},
    {"fifteen_digits_three_decimals", 0x1p49_x,                 "562949953421312.00"},
    {"sixteen_digits_two_decimals",   0x1p50_x,                 "1125899906842624.00"},
    {"eighteen_digits_no_decimal",    0x1p57_x,                 "144115188075855872.00"},
    {"digit_19_rounds_up",      0x1p60_x,                       "1152921504606846980.00"},
    {"digit_19_rounds_down",    0x1p61_x,                       "2305843009213693950.00"},
    {"largest_fixed",           0x1p120_x - 0x1p80_x,            "1329227995783706950000000000000000000.00"},
    {"minus_largest_fixed",   -(0x1p120_x - 0x1p80_x),           "-1329227995783706950000000000000000000.00"},
    // from 2^120 up: a blank or "-", two significant digits, a four-digit exponent
    {"two_to_120",              0x1p120_x,                      " 1.3E+0036"},
    {"minus_two_to_120",       -0x1p120_x,                      "-1.3E+0036"},
    {"two_to_124",              0x1p124_x,                      " 2.1E+0037"},
    {"minus_1_5e37",           -1.5e37_x,                       "-1.5E+0037"},
    {"rounds_down_9_94e37",     9.94e37_x,                      " 9.9E+0037"},
    {"carry_into_exponent",     9.96e37_x,                      " 1.0E+0038"},
    {"largest",                 0x1.fffffffffep126_x,           " 1.7E+0038"},
};
// clang-format on

class TwoDecimalTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(TwoDecimalTextTest, WritesThisText) {
    const TextCase& c = GetParam();
    const Float48 y2 = ToFloat48(c.y2);
    EXPECT_EQ(TwoDecimalText(y2), c.expected) << "Float48 value " << test::Hex(y2.Value());
}

INSTANTIATE_TEST_SUITE_P(DecimalText, TwoDecimalTextTest, testing::ValuesIn(TextCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
