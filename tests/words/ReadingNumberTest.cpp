// The rule for writing a number to be read: boundary cases of the noise, the six digits, the
// positional range and the voices, each with whether the exact value differs.

#include "words/ReadingNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace kelvane {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr auto Written = TNumberVoice::Written;
constexpr auto Spoken = TNumberVoice::Spoken;

struct TReadingCase {
    const char* name;
    double value, scale;
    TNumberVoice voice;
    const char* text;
    bool rounded;
};

// clang-format off
const TReadingCase ReadingCases[] = {
    {"zero",                      0.0,                     1,        Written, "0",                                false},
    {"minus_zero",                -0.0,                    1,        Written, "0",                                false},
    // cos 90° and A′ y of a 90° turn in a window 7 wide: what the 6-byte angle leaves.
    {"cos_90_is_noise",           7.443547480486623e-13,   1,        Written, "0",                                true},
    {"negative_noise",            -7.44294e-13,            7,        Written, "0",                                true},
    {"just_below_noise",          0.999e-9,                1,        Written, "0",                                true},
    {"noise_edge_is_not_noise",   1e-9,                    1,        Written, "1 \u00D7 10\u207B\u2079",          false},
    {"small_in_a_small_window",   1.23456e-7,              1e-6,     Written, "1.23456 \u00D7 10\u207B\u2077",    false},
    {"no_scale_keeps_tiny",       7.443547480486623e-13,   NoScale,  Written, "7.44355 \u00D7 10\u207B\u00B9\u00B3", true},
    {"negative_scale_is_none",    1e-20,                   -1,       Written, "1 \u00D7 10\u207B\u00B2\u2070",    false},
    {"infinite_scale_is_none",    1e-300,                  Inf,      Written, "1 \u00D7 10\u207B\u00B3\u2070\u2070", false},
    {"huge_scale",                1e290,                   1e300,    Written, "0",                                true},
    // Six significant digits.
    {"b_x_just_beyond_5",         5.000000000001489,       7,        Written, "5",                                true},
    {"alpha_0_1_as_held",         0.10000000000002274,     NoScale,  Written, "0.1",                              true},
    {"typed_0_1_is_not_rounded",  0.1,                     NoScale,  Written, "0.1",                              false},
    {"six_digits_exact",          -1234.56,                NoScale,  Written, "-1234.56",                         false},
    {"seventh_digit_rounds",      -1234.5678,              NoScale,  Written, "-1234.57",                         true},
    {"trailing_zeros_dropped",    2.5,                     1,        Written, "2.5",                              false},
    // Positional from 10^-4 up to below 10^6, after the rounding.
    {"largest_positional",        999999,                  NoScale,  Written, "999999",                           false},
    {"rounds_up_to_a_million",    999999.5,                NoScale,  Written, "1 \u00D7 10\u2076",                true},
    {"rounds_down_positional",    999999.4,                NoScale,  Written, "999999",                           true},
    {"smallest_positional",       0.0001,                  NoScale,  Written, "0.0001",                           false},
    {"below_positional",          0.00009999,              NoScale,  Written, "9.999 \u00D7 10\u207B\u2075",      false},
    {"alpha_1e20_as_held",        99999999999948619776.0,  NoScale,  Written, "1 \u00D7 10\u00B2\u2070",          true},
    // Six digits of the smallest subnormal read back to it: nothing is lost, though ExactNumber says "5e-324".
    {"smallest_subnormal",        5e-324,                  NoScale,  Written, "4.94066 \u00D7 10\u207B\u00B3\u00B2\u2074", false},
    {"largest_double",            1.7976931348623157e308,  NoScale,  Written, "1.79769 \u00D7 10\u00B3\u2070\u2078", true},
    // Spoken: words for the power, never "e".
    {"spoken_positional",         -0.25,                   1,        Spoken,  "-0.25",                            false},
    {"spoken_large",              1e20,                    NoScale,  Spoken,  "1 times 10 to the power of 20",    false},
    {"spoken_small",              -1.5e-5,                 NoScale,  Spoken,  "-1.5 times 10 to the power of -5", false},
    {"spoken_noise",              -7.44294e-13,            7,        Spoken,  "0",                                true},
    // Not numbers a Start keeps, but never a crash or an "e".
    {"infinity",                  Inf,                     1,        Written, "\u221E",                           true},
    {"minus_infinity_spoken",     -Inf,                    1,        Spoken,  "-infinity",                        true},
    {"nan",                       std::numeric_limits<double>::quiet_NaN(), 1, Written, "?",                     true},
    {"nan_spoken",                std::numeric_limits<double>::quiet_NaN(), 1, Spoken, "not a number",           true},
};
// clang-format on

class ReadingNumberTest : public testing::TestWithParam<TReadingCase> {};

TEST_P(ReadingNumberTest, TextAndMark) {
    const TReadingCase& c = GetParam();
    const TReadingNumber reading = ReadingNumber(c.value, c.scale, c.voice);
    EXPECT_EQ(reading.text, c.text) << ExactNumber(c.value) << " against " << c.scale;
    EXPECT_EQ(reading.rounded, c.rounded) << ExactNumber(c.value) << " against " << c.scale;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadingNumberTest, testing::ValuesIn(ReadingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The mark where it stands: before one number, or in place of the equals sign.
TEST(ReadingNumberMarkTest, MarkedNumberAndEqualsOrAbout) {
    EXPECT_EQ(MarkedNumber(5.000000000001489, 7), "\u22485");
    EXPECT_EQ(MarkedNumber(5.000000000001489, 7, Spoken), "about 5");
    EXPECT_EQ(MarkedNumber(5, 7), "5");
    EXPECT_EQ(MarkedNumber(-7.44294e-13, 7, Spoken), "about 0");
    EXPECT_EQ(EqualsOrAbout(false), " = ");
    EXPECT_EQ(EqualsOrAbout(true), " \u2248 ");
    EXPECT_EQ(EqualsOrAbout(false, Spoken), " is ");
    EXPECT_EQ(EqualsOrAbout(true, Spoken), " is about ");
}

// Seeded random doubles of every magnitude: no text for reading holds an "e" notation, and a
// text not marked rounded reads back to the value itself.
TEST(ReadingNumberRandomTest, NoENotationAndAnUnmarkedTextIsExact) {
    std::mt19937_64 random(27);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!(value == value) || value - value != 0) continue;  // NaN and infinities are in the table
        for (const TNumberVoice voice : {Written, Spoken}) {
            const TReadingNumber reading = ReadingNumber(value, NoScale, voice);
            EXPECT_EQ(reading.text.find("e-"), std::string::npos) << reading.text;
            EXPECT_EQ(reading.text.find("e+"), std::string::npos) << reading.text;
            if (voice == Written) {
                EXPECT_EQ(reading.text.find('e'), std::string::npos) << reading.text;
            }
            if (!reading.rounded && reading.text.find("10") == std::string::npos) {
                EXPECT_EQ(std::stod(reading.text), value) << reading.text;
            }
        }
    }
}

struct TExactCase {
    const char* name;
    double value;
    const char* text;
};

// clang-format off
const TExactCase ExactCases[] = {
    {"cos_90",         7.443547480486623e-13,  "7.443547480486623e-13"},
    {"b_x",            5.000000000001489,      "5.000000000001489"},
    {"large",          1e20,                   "1e20"},
    {"small",          1e-5,                   "1e-5"},
    {"minus_zero",     -0.0,                   "-0"},
    {"tenth",          0.1,                    "0.1"},
};
// clang-format on

class ExactNumberTest : public testing::TestWithParam<TExactCase> {};

TEST_P(ExactNumberTest, ShortestTextThatReadsBack) { EXPECT_EQ(ExactNumber(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Cases, ExactNumberTest, testing::ValuesIn(ExactCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
