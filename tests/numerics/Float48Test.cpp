// Float48: rounding an extended value into the 6-byte real and converting it back.
//
// Boundary values are checked against hand-written byte patterns; seeded random values
// against a slow reference that works on the extended number's 64-bit significand as an
// integer and builds the expected bytes (and the expected extended value) bit by bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "numerics/Errors.h"
#include "numerics/Float48.h"
#include "support/Bits.h"

namespace kelvane {
namespace {

constexpr const char* Overflow = "Floating point overflow";
constexpr const char* Invalid = "Invalid floating point operation";

using test::ExtendedPattern;
using test::FromPattern;
using test::PatternOf;

bool SameBits(Extended a, Extended b) { return PatternOf(a) == PatternOf(b); }

std::string Hex(Extended x) { return test::Hex(x); }

std::string Hex(const Float48::Bytes& bytes) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02X %02X %02X %02X %02X %02X", bytes[0], bytes[1], bytes[2], bytes[3],
                  bytes[4], bytes[5]);
    return buffer;
}

// What ToFloat48 gives: its bytes, or the text of the error it raised.
struct Outcome {
    Float48::Bytes bytes{};
    std::string error;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::string Describe(const Outcome& outcome) { return outcome.error.empty() ? Hex(outcome.bytes) : outcome.error; }

Outcome Convert(Extended x) {
    try {
        return {ToFloat48(x).bytes(), ""};
    } catch (const FloatingPointError& error) {
        return {{}, error.what()};
    }
}

// The reference rounding: keep the top 40 bits of the significand, a dropped part of exactly
// half or more incrementing the magnitude; then place the result in the 6-byte layout.
Outcome ReferenceFloat48(Extended x) {
    if (IsNan(x)) return {{}, Invalid};
    const ExtendedPattern bits = PatternOf(x);
    if (!bits.Finite()) return {{}, Overflow};  // infinity
    if (bits.significand == 0) return {};

    // |x| = significand * 2^(exponent - 63), significand normalised to [2^63, 2^64).
    std::uint64_t significand = bits.significand;
    int exponent = (bits.BiasedExponent() == 0 ? 1 : bits.BiasedExponent()) - x87::Bias;
    while ((significand >> 63) == 0) {
        significand <<= 1;
        --exponent;
    }
    std::uint64_t kept = significand >> 24;
    const std::uint64_t dropped = significand & 0xFFFFFF;
    if (dropped >= 0x800000) ++kept;
    if (kept == std::uint64_t{1} << 40) {
        kept >>= 1;
        ++exponent;
    }
    // |result| = kept * 2^(exponent - 39), kept in [2^39, 2^40).
    if (exponent >= 127) return {{}, Overflow};
    if (exponent < -128) return {};
    const std::uint64_t fraction = kept - (std::uint64_t{1} << 39);
    Outcome outcome;
    outcome.bytes[0] = static_cast<std::uint8_t>(exponent + 129);
    for (int i = 1; i <= 5; ++i) outcome.bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    if (bits.Negative()) outcome.bytes[5] |= 0x80;
    return outcome;
}

// The reference value of a 6-byte real, built as extended bits: the 40-bit significand
// 1.fraction moved to the top of the 64-bit one, the exponent rebiased.
Extended ReferenceValue(const Float48::Bytes& bytes) {
    if (bytes[0] == 0) return 0;
    std::uint64_t fraction = bytes[5] & 0x7F;
    for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
    return FromPattern<Extended>(ExtendedPattern::Valid((bytes[5] & 0x80) != 0, bytes[0] - 129 + x87::Bias,
                                                        ((std::uint64_t{1} << 39) | fraction) << 24));
}

// ---------------------------------------------------------------------------------------
// Boundary values

struct BoundaryCase {
    const char* name;
    Extended input;
    Outcome expected;
};
void PrintTo(const BoundaryCase& c, std::ostream* out) { *out << c.name; }

const Extended Largest = 0x1.fffffffffep126_x;  // (2 - 2^-39) * 2^126
const Extended LargestHalfUlp = 0x1p86_x;       // half a unit of the top binade

// clang-format off
const BoundaryCase BoundaryCases[] = {
    // zero and the small end: 2^-128 is the smallest magnitude, anything rounding below is 0
    {"plus_zero",                0.0_x,                                   {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"minus_zero",              -0.0_x,                                   {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"smallest",                 0x1p-128_x,                              {{0x01, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"minus_smallest",          -0x1p-128_x,                              {{0x01, 0x00, 0x00, 0x00, 0x00, 0x80}, ""}},
    {"smallest_next",            0x1.0000000002p-128_x,                   {{0x01, 0x01, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"half_below_smallest_tie",  0x1p-128_x - 0x1p-169_x,                  {{0x01, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"just_below_that_tie",      0x1p-128_x - 0x1p-169_x - 0x1p-190_x,      {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"forty_bits_below_smallest",0x1p-128_x - 0x1p-168_x,                  {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"half_smallest",            0x1p-129_x,                              {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"minus_half_smallest",     -0x1p-129_x,                              {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"smallest_normal_extended", std::numeric_limits<Extended>::min(),   {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"subnormal_extended",       std::numeric_limits<Extended>::denorm_min(), {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    // ordinary values and the byte layout: exponent, fraction low byte first, sign on top
    {"one",                      1.0_x,                                   {{0x81, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"minus_one",               -1.0_x,                                   {{0x81, 0x00, 0x00, 0x00, 0x00, 0x80}, ""}},
    {"half",                     0.5_x,                                   {{0x80, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"one_and_a_half",           1.5_x,                                   {{0x81, 0x00, 0x00, 0x00, 0x00, 0x40}, ""}},
    {"fraction_byte_order",      0xAA12345678p-29_x,                      {{0x8B, 0x78, 0x56, 0x34, 0x12, 0x2A}, ""}},
    {"minus_fraction_byte_order",-0xAA12345678p-29_x,                     {{0x8B, 0x78, 0x56, 0x34, 0x12, 0xAA}, ""}},
    {"sixty",                    60.0_x,                                  {{0x86, 0x00, 0x00, 0x00, 0x00, 0x70}, ""}},
    // +-1 unit of the dropped bits around the tie just above 1: ties go away from zero
    {"one_tie",                  1.0_x + 0x1p-40_x,                        {{0x81, 0x01, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"minus_one_tie",           -(1.0_x + 0x1p-40_x),                      {{0x81, 0x01, 0x00, 0x00, 0x00, 0x80}, ""}},
    {"one_tie_minus_unit",       1.0_x + 0x1p-40_x - 0x1p-63_x,             {{0x81, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"one_tie_plus_unit",        1.0_x + 0x1p-40_x + 0x1p-63_x,             {{0x81, 0x01, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"odd_tie",                  1.0_x + 0x3p-40_x,                        {{0x81, 0x02, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"one_plus_unit",            1.0_x + 0x1p-63_x,                        {{0x81, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"tie_carries_into_exponent",2.0_x - 0x1p-40_x,                        {{0x82, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"just_below_carry",         2.0_x - 0x1p-40_x - 0x1p-63_x,             {{0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, ""}},
    // the large end: the largest magnitude, the tie above it, 2^127
    {"top_binade",               0x1p126_x,                               {{0xFF, 0x00, 0x00, 0x00, 0x00, 0x00}, ""}},
    {"largest",                  Largest,                                {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, ""}},
    {"minus_largest",           -Largest,                                {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ""}},
    {"largest_below_tie",        Largest + LargestHalfUlp - 0x1p63_x,     {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, ""}},
    {"largest_tie",              Largest + LargestHalfUlp,               {{}, Overflow}},
    {"minus_largest_tie",      -(Largest + LargestHalfUlp),              {{}, Overflow}},
    {"two_to_127",               0x1p127_x,                               {{}, Overflow}},
    {"largest_extended",         std::numeric_limits<Extended>::max(),   {{}, Overflow}},
    {"infinity",                 std::numeric_limits<Extended>::infinity(),  {{}, Overflow}},
    {"minus_infinity",          -std::numeric_limits<Extended>::infinity(),  {{}, Overflow}},
    {"nan",                      std::numeric_limits<Extended>::quiet_NaN(), {{}, Invalid}},
};
// clang-format on

class Float48BoundaryTest : public testing::TestWithParam<BoundaryCase> {};

TEST_P(Float48BoundaryTest, RoundsToTheseBytes) {
    const BoundaryCase& c = GetParam();
    const Outcome actual = Convert(c.input);
    EXPECT_EQ(actual, c.expected) << "input " << Hex(c.input) << "\n  actual   " << Describe(actual) << "\n  expected "
                                  << Describe(c.expected);
    // The table itself agrees with the reference used for the random cases.
    EXPECT_EQ(ReferenceFloat48(c.input), c.expected) << "reference disagrees on " << Hex(c.input);
    if (actual.error.empty()) {
        const Extended back = Float48::FromBytes(actual.bytes).Value();
        EXPECT_TRUE(SameBits(back, ReferenceValue(actual.bytes))) << Hex(actual.bytes) << " -> " << Hex(back);
    }
}

INSTANTIATE_TEST_SUITE_P(Float48, Float48BoundaryTest, testing::ValuesIn(BoundaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Float48, ValueOfKnownPatterns) {
    // clang-format off
    const struct { Float48::Bytes bytes; Extended value; } cases[] = {
        {{0x81, 0x00, 0x00, 0x00, 0x00, 0x00},  1.0_x},
        {{0x81, 0x00, 0x00, 0x00, 0x00, 0x80}, -1.0_x},
        {{0x01, 0x00, 0x00, 0x00, 0x00, 0x00},  0x1p-128_x},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  Largest},
        {{0x8B, 0x78, 0x56, 0x34, 0x12, 0xAA}, -0xAA12345678p-29_x},
        {{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  0.0_x},  // exponent byte 0: zero, whatever follows
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(Hex(c.bytes));
        const Extended value = Float48::FromBytes(c.bytes).Value();
        EXPECT_TRUE(SameBits(value, c.value)) << Hex(value) << ", expected " << Hex(c.value);
    }
}

// ---------------------------------------------------------------------------------------
// Seeded random cases against the reference

// A random extended value near the Float48 range, its low significand bits often cleared so
// that exact ties and +-1 unit around them come up frequently.
Extended RandomExtended(std::mt19937_64& random) {
    const bool negative = (random() & 1) != 0;
    std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    switch (random() % 4) {
        case 0:
            significand &= ~std::uint64_t{0xFFFFFF};
            significand |= 0x800000;
            break;                                                                   // a tie
        case 1: significand &= ~((std::uint64_t{1} << (random() % 64)) - 1); break;  // trailing zeros
        case 2: significand |= 0xFFFFFF; break;                                      // carries
        default: break;
    }
    const int exponent = random() % 8 == 0 ? static_cast<int>(random() % 32766) - 16382  // anywhere
                                           : static_cast<int>(random() % 272) - 136;     // near the range
    return FromPattern<Extended>(ExtendedPattern::Valid(negative, exponent + x87::Bias, significand));
}

TEST(Float48, RandomValuesRoundAsTheReference) {
    std::mt19937_64 random(48);
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 10; ++i) {
        const Extended x = RandomExtended(random);
        const Outcome expected = ReferenceFloat48(x);
        const Outcome actual = Convert(x);
        if (actual == expected) continue;
        ++failures;
        ADD_FAILURE() << "input " << Hex(x) << "\n  actual   " << Describe(actual) << "\n  expected "
                      << Describe(expected);
    }
}

TEST(Float48, RandomBytesConvertBackExactlyAndRoundTrip) {
    std::mt19937_64 random(6);
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 10; ++i) {
        Float48::Bytes bytes;
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
        if (i < 256) bytes[0] = static_cast<std::uint8_t>(i);  // every exponent at least once
        const Extended value = Float48::FromBytes(bytes).Value();
        const Extended expected = ReferenceValue(bytes);
        const Float48::Bytes canonical = bytes[0] == 0 ? Float48::Bytes{} : bytes;
        const Outcome back = Convert(value);
        if (SameBits(value, expected) && back == Outcome{canonical, ""}) continue;
        ++failures;
        ADD_FAILURE() << "bytes " << Hex(bytes) << "\n  value    " << Hex(value) << "\n  expected " << Hex(expected)
                      << "\n  back     " << Describe(back);
    }
}

}  // namespace
}  // namespace kelvane
