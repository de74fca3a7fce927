// ToChars and FromChars: a double's text as std::to_chars writes it and std::from_chars reads
// it, on every C++ library. Tables of the layouts that differ between the notations (the
// shortest text picks the shorter, fixed on a tie; a whole number beyond the shortest digits
// is written with its exact digits) and of what reading takes and refuses, checked through
// whichever implementation the build has; and, where the standard library has them for
// floating point, the portable ones against them on 200000 doubles.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "numerics/BitCast.h"
#include "numerics/CharConv.h"

namespace kelvane {
namespace {

// Returns the shortest text ToChars writes, or "<error>" when it fails, so a failure shows as a
// mismatching string. 400 characters hold even the largest double in fixed notation, 309 digits
// plus a sign.
std::string Shortest(double value) {
    char buffer[400];
    const auto [end, error] = ToChars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "<error>";
}

struct ShortestCase {
    double value;
    const char* expected;
};
// Makes gtest print a failing case by its expected text instead of its raw bytes.
void PrintTo(const ShortestCase& c, std::ostream* out) { *out << c.expected; }

// clang-format off
const ShortestCase ShortestCases[] = {
    {0.0, "0"}, {-0.0, "-0"}, {1.0, "1"}, {-1.5, "-1.5"}, {0.1, "0.1"},
    {1.0471975511973142, "1.0471975511973142"}, {0.49999999999937955, "0.49999999999937955"},
    {1e-4, "1e-04"}, {1.5e-4, "0.00015"}, {1.5e-5, "1.5e-05"},   // fixed while not longer
    {10000, "10000"}, {1e5, "1e+05"}, {123456, "123456"},           // a tie goes to fixed
    {1e15, "1e+15"}, {1e22, "1e+22"}, {1.234567e16, "1.234567e+16"},
    {123456789012345678.0, "123456789012345680"},                    // exact digits of a whole number
    {1.2345678901234567e21, "1234567890123456774144"},
    {5e-324, "5e-324"}, {1.7976931348623157e308, "1.7976931348623157e+308"},
    {2.2250738585072014e-308, "2.2250738585072014e-308"},
    {std::numeric_limits<double>::infinity(), "inf"}, {-std::numeric_limits<double>::infinity(), "-inf"},
    {std::numeric_limits<double>::quiet_NaN(), "nan"},
};
// clang-format on

class ShortestTest : public testing::TestWithParam<ShortestCase> {};

// Fixed wins unless longer: 1e-4 is "0.0001" (6) against "1e-04" (5), so scientific; 1.5e-4 is
// "0.00015" (7) against "1.5e-04" (7), a tie, so fixed. For 1.2345678901234567e21, fixed and
// scientific are both 22 characters, so fixed is chosen, and its digits are the double's exact
// value rather than the 17 shortest digits followed by zeros.
TEST_P(ShortestTest, WritesTheShortestTextInTheShorterNotation) {
    EXPECT_EQ(Shortest(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(CharConv, ShortestTest, testing::ValuesIn(ShortestCases));

struct PrecisionCase {
    double value;
    std::chars_format format;
    int precision;
    const char* expected;
};
void PrintTo(const PrecisionCase& c, std::ostream* out) { *out << c.expected; }

// clang-format off
const PrecisionCase PrecisionCases[] = {
    {1.0471975511973142, std::chars_format::general, 6, "1.0472"},
    {1234567.0, std::chars_format::general, 6, "1.23457e+06"},
    {0.0001, std::chars_format::general, 6, "0.0001"},
    {0.00001, std::chars_format::general, 6, "1e-05"},
    {-7.1e11, std::chars_format::general, 6, "-7.1e+11"},
    {0.25, std::chars_format::fixed, 1, "0.2"},                      // the exact binary value, to nearest even
    {0.35, std::chars_format::fixed, 1, "0.3"},                      // 0.34999999999999997779...
    {7.1e11, std::chars_format::fixed, 0, "710000000000"},
    {1e-320, std::chars_format::scientific, 3, "1.000e-320"},
    {2.5, std::chars_format::general, 1, "2"},                       // ties to even in every form
    {0.125, std::chars_format::scientific, 1, "1.2e-01"},
    {999999.5, std::chars_format::general, 6, "1e+06"},              // rounds up into the next power
    {1e23, std::chars_format::fixed, 0, "99999999999999991611392"},
    {-0.0, std::chars_format::general, 6, "-0"},
};
// clang-format on

class PrecisionTest : public testing::TestWithParam<PrecisionCase> {};

// With a precision the text matches printf's %g, %f and %e: 999999.5 at general precision 6 rounds
// to 1000000, which needs 7 digits, so it turns to exponent form "1e+06"; 0.35 at fixed precision
// 1 gives "0.3" because the stored double lies just below 0.35.
TEST_P(PrecisionTest, WritesAsPrintfDoes) {
    const PrecisionCase& c = GetParam();
    char buffer[400];
    const auto [end, error] = ToChars(buffer, buffer + sizeof buffer, c.value, c.format, c.precision);
    ASSERT_EQ(error, std::errc());
    EXPECT_EQ(std::string(buffer, end), c.expected);
}

INSTANTIATE_TEST_SUITE_P(CharConv, PrecisionTest, testing::ValuesIn(PrecisionCases));

struct ReadCase {
    const char* text;
    double expected;  // the value when read; 99 stays when not
    // The number of characters consumed, also on result_out_of_range: "1e400" consumes all 5.
    std::ptrdiff_t used;
    std::errc error;
};
void PrintTo(const ReadCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

// clang-format off
const ReadCase ReadCases[] = {
    {"1.5", 1.5, 3, std::errc()}, {"-0.25e1", -2.5, 7, std::errc()}, {".5", 0.5, 2, std::errc()},
    {"5.", 5, 2, std::errc()}, {"1.0471975511973142", 1.0471975511973142, 18, std::errc()},
    {"1.5abc", 1.5, 3, std::errc()}, {"2e", 2, 1, std::errc()}, {"2e+", 2, 1, std::errc()},  // the longest number
    {"5e-324", 5e-324, 6, std::errc()}, {"2.4703282292062328e-324", 5e-324, 23, std::errc()},
    {"inf", std::numeric_limits<double>::infinity(), 3, std::errc()},
    {"-Infinity", -std::numeric_limits<double>::infinity(), 9, std::errc()},
    {"+1", 99, 0, std::errc::invalid_argument}, {" 1", 99, 0, std::errc::invalid_argument},  // no plus, no space
    {".", 99, 0, std::errc::invalid_argument}, {"-", 99, 0, std::errc::invalid_argument},
    {"1e400", 99, 5, std::errc::result_out_of_range}, {"1e-400", 99, 6, std::errc::result_out_of_range},
    {"0e-400", 0, 6, std::errc()},
};
// clang-format on

class ReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, ReadsAsFromCharsDoes) {
    const ReadCase& c = GetParam();
    // 99 shows whether FromChars wrote the value; std::from_chars leaves it unchanged on an error,
    // and the cases expect the same.
    double value = 99;
    // A std::string gives a range ending exactly at the text's last character.
    const std::string text = c.text;
    const auto [end, error] = FromChars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(end - text.data(), c.used);
    // Bit patterns are compared so that the exact double must match; comparing the doubles would
    // take -0 as equal to 0.
    EXPECT_EQ(BitCast<std::uint64_t>(value), BitCast<std::uint64_t>(c.expected)) << value;
}

INSTANTIATE_TEST_SUITE_P(CharConv, ReadTest, testing::ValuesIn(ReadCases));

// A format without a precision gives the shortest round-trip digits in that notation alone, so
// 1e22 in fixed takes 23 characters although "1e+22" is shorter.
TEST(CharConvTest, ShortestInOneNotation) {
    char buffer[400];
    const auto text = [&](double value, std::chars_format format) {
        const auto [end, error] = ToChars(buffer, buffer + sizeof buffer, value, format);
        return error == std::errc() ? std::string(buffer, end) : "<error>";
    };
    EXPECT_EQ(text(1e-7, std::chars_format::fixed), "0.0000001");
    EXPECT_EQ(text(1e22, std::chars_format::fixed), "10000000000000000000000");
    EXPECT_EQ(text(1.2345678901234567e21, std::chars_format::fixed), "1234567890123456774144");
    EXPECT_EQ(text(-2.5, std::chars_format::fixed), "-2.5");
    EXPECT_EQ(text(100, std::chars_format::scientific), "1e+02");
    EXPECT_EQ(text(0.15, std::chars_format::scientific), "1.5e-01");
}

// Each call lacks room: the first text needs 18 characters, 1e300 in fixed needs 301, and "100"
// needs 3 with only 2 given.
TEST(CharConvTest, ReportsABufferTooSmall) {
    char buffer[4];
    EXPECT_EQ(ToChars(buffer, buffer + sizeof buffer, 1.0471975511973142).ec, std::errc::value_too_large);
    EXPECT_EQ(ToChars(buffer, buffer + sizeof buffer, 1e300, std::chars_format::fixed, 0).ec,
              std::errc::value_too_large);
    EXPECT_EQ(ToChars(buffer, buffer + 2, 100.0).ec, std::errc::value_too_large);
}

#if defined(KELVANE_PORTABLE_CHARCONV_TEST)
// Doubles of every kind: any bits, ordinary magnitudes, decimals with few digits, whole numbers.
TEST(CharConvTest, PortableTextsEqualTheStandardLibrarys) {
    // A fixed seed yields the same 200000 values each run, so a failure recurs where it was seen.
    std::mt19937_64 random(26);
    const std::chars_format formats[] = {std::chars_format::fixed, std::chars_format::scientific,
                                         std::chars_format::general};
    int failures = 0;
    // The loop stops after 10 failures to keep the log short.
    for (int i = 0; i < 200000 && failures < 10; ++i) {
        std::uint64_t bits = random();
        double value = BitCast<double>(bits);
        // i % 4 picks the kind: 0 keeps the raw bits (infinities, NaNs and subnormals included), 1
        // an ordinary magnitude, 2 a decimal of up to eight digits, 3 a whole number.
        switch (i % 4) {
            // Keeps the sign and the 52 fraction bits and sets the biased exponent field to 953 to
            // 1092, giving magnitudes from 2^-70 to just under 2^70.
            case 1: value = BitCast<double>((bits & 0x800FFFFFFFFFFFFF) | ((1023 + bits % 140 - 70) << 52)); break;
            case 2:
                // bits % 100000000 gives up to eight digits, scaled by 10^-20 to 10^19.
                value = static_cast<double>(bits % 100000000) * std::pow(10.0, static_cast<int>(random() % 40) - 20);
                break;
            // Shifting right by 0 to 63 bits gives whole numbers of every width.
            case 3: value = static_cast<double>(static_cast<std::int64_t>(bits >> (random() % 64))); break;
        }
        char expected[400], actual[400];
        const auto standard = std::to_chars(expected, expected + sizeof expected, value);
        const auto portable = portable::ShortestToChars(actual, actual + sizeof actual, value);
        if (std::string(expected, standard.ptr) != std::string(actual, portable.ptr)) {
            ++failures;
            ADD_FAILURE() << std::string(expected, standard.ptr) << " written " << std::string(actual, portable.ptr);
        }
        // Read back, also with its last character dropped and with a tail.
        for (std::string text : {std::string(expected, standard.ptr), std::string(expected, standard.ptr - 1),
                                 std::string(expected, standard.ptr) + "e-9x"}) {
            // Both start at 99, so on an error both must leave the value alone. For "1e+05", the
            // shortened "1e+0" reads as 1, and "1e+05e-9x" stops at the second e.
            double fromStandard = 99, fromPortable = 99;
            const auto s = std::from_chars(text.data(), text.data() + text.size(), fromStandard);
            const auto p = portable::FromChars(text.data(), text.data() + text.size(), fromPortable);
            // The end pointers can be compared because both point into the same text.
            if (s.ptr != p.ptr || s.ec != p.ec ||
                BitCast<std::uint64_t>(fromStandard) != BitCast<std::uint64_t>(fromPortable)) {
                ++failures;
                ADD_FAILURE() << '"' << text << "\" read " << fromPortable << ", not " << fromStandard;
            }
        }
        // Shortest text in one notation, compared with its error code, because one notation may
        // fail where the other succeeds.
        for (const std::chars_format format : {std::chars_format::fixed, std::chars_format::scientific}) {
            const auto standardF = std::to_chars(expected, expected + sizeof expected, value, format);
            const auto portableF = portable::ShortestToChars(actual, actual + sizeof actual, value, format);
            if (std::string(expected, standardF.ptr) != std::string(actual, portableF.ptr) ||
                standardF.ec != portableF.ec) {
                ++failures;
                ADD_FAILURE() << std::string(expected, standardF.ptr) << " written "
                              << std::string(actual, portableF.ptr);
            }
        }
        const std::chars_format format = formats[random() % 3];
        // Precision 0 to 19, in a format picked at random from the three.
        const int precision = static_cast<int>(random() % 20);
        const auto standardP = std::to_chars(expected, expected + sizeof expected, value, format, precision);
        const auto portableP = portable::PrecisionToChars(actual, actual + sizeof actual, value, format, precision);
        if (std::string(expected, standardP.ptr) != std::string(actual, portableP.ptr)) {
            ++failures;
            ADD_FAILURE() << std::string(expected, standardP.ptr) << " written " << std::string(actual, portableP.ptr);
        }
    }
}
#endif

}  // namespace
}  // namespace kelvane
