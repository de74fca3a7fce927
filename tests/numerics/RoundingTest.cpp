// The rounding points into double and 32-bit integer, the rounding kernel behind them, and
// the checked division. Results are compared as bits together with the error raised.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "numerics/BitCast.h"
#include "numerics/Errors.h"
#include "numerics/Rounding.h"
#include "support/Bits.h"

namespace kelvane {
namespace {

using test::Hex;
using test::SameBits;

// Each of these three texts must equal, character for character, the what() of the matching
// FloatingPointError, because the tests compare the raised text against them as strings.
constexpr const char* Overflow = "Floating point overflow";
constexpr const char* Invalid = "Invalid floating point operation";
constexpr const char* ByZero = "Floating point division by zero";

constexpr Extended Inf = std::numeric_limits<Extended>::infinity();
constexpr Extended NaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended ExtendedMax = std::numeric_limits<Extended>::max();
// Unlike the integer limits, numeric_limits::min for a floating type is the smallest normal value.
// The smallest subnormal is denorm_min on the next line.
constexpr Extended ExtendedMin = std::numeric_limits<Extended>::min();
constexpr Extended ExtendedTrueMin = std::numeric_limits<Extended>::denorm_min();

// Runs `convert`; gives the error text it raised ("" when none) and stores its result.
template <typename Result, typename Convert>
std::string ErrorOf(Convert convert, Result& result) {
    // Only FloatingPointError is caught; any other exception propagates and fails the test. When
    // `convert` throws, the assignment never happens, so `result` keeps whatever the caller put in
    // it.
    try {
        result = convert();
        return "";
    } catch (const FloatingPointError& error) {
        return error.what();
    }
}

// ---------------------------------------------------------------------------------------
// ToInt32: nearest, ties to even, -2^31 .. 2^31 - 1

struct Int32Case {
    const char* name;
    Extended input;
    std::int32_t expected;
    // An empty text means the conversion must succeed. Any other text is the error it must raise,
    // and `expected` is then ignored (left as 0 by convention).
    const char* error;
};
// Lets gtest print a failing parameter by its name rather than as raw struct bytes.
void PrintTo(const Int32Case& c, std::ostream* out) { *out << c.name; }

// clang-format off
const Int32Case Int32Cases[] = {
    {"zero",                    0.0_x,                          0,           ""},
    {"minus_zero",             -0.0_x,                          0,           ""},
    {"tie_62_5_down",           62.5_x,                         62,          ""},
    {"tie_187_5_up",            187.5_x,                        188,         ""},
    {"tie_minus_half",         -0.5_x,                          0,           ""},
    {"tie_half",                0.5_x,                          0,           ""},
    {"tie_1_5",                 1.5_x,                          2,           ""},
    {"tie_2_5",                 2.5_x,                          2,           ""},
    {"tie_minus_1_5",          -1.5_x,                         -2,           ""},
    {"tie_minus_2_5",          -2.5_x,                         -2,           ""},
    {"just_below_half",         0.5_x - 0x1p-65_x,               0,           ""},
    {"just_above_half",         0.5_x + 0x1p-64_x,               1,           ""},
    {"just_below_minus_half",  -0.5_x - 0x1p-64_x,              -1,           ""},
    {"largest",                 2147483647.0_x,                 2147483647,  ""},
    {"largest_plus_quarter",    2147483647.25_x,                2147483647,  ""},
    {"largest_tie_rounds_out",  2147483647.5_x,                 0,           Invalid},
    {"two_to_31",               0x1p31_x,                       0,           Invalid},
    {"smallest",               -2147483648.0_x,                -2147483647 - 1, ""},
    {"smallest_tie_to_even",   -2147483648.5_x,                -2147483647 - 1, ""},
    {"smallest_minus_3_4",     -2147483648.75_x,                0,           Invalid},
    {"below_smallest",         -2147483649.0_x,                 0,           Invalid},
    {"world_x_1e9_scaled",      1e9_x * 500 / 7,                0,           Invalid},
    {"largest_extended",        ExtendedMax,                   0,           Invalid},
    {"infinity",                Inf,                           0,           Invalid},
    {"minus_infinity",         -Inf,                           0,           Invalid},
    {"nan",                     NaN,                           0,           Invalid},
};
// clang-format on

class ToInt32Test : public testing::TestWithParam<Int32Case> {};

TEST_P(ToInt32Test, RoundsOrRaises) {
    const Int32Case& c = GetParam();
    // Starts at 0 because ErrorOf leaves it untouched when the conversion raises.
    std::int32_t actual = 0;
    const std::string error = ErrorOf([&] { return ToInt32(c.input); }, actual);
    // The error is checked first and on every case. The value is compared only when nothing was
    // raised, since a raising call produced no result.
    EXPECT_EQ(error, c.error) << "input " << Hex(c.input);
    if (error.empty()) {
        EXPECT_EQ(actual, c.expected) << "input " << Hex(c.input);
    }
}

// The generator turns each case's name into the test name, so names must stay unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rounding, ToInt32Test, testing::ValuesIn(Int32Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// ToDouble: nearest, ties to even, subnormals kept, overflow beyond the double range

struct DoubleCase {
    const char* name;
    Extended input;
    double expected;
    const char* error;
};
void PrintTo(const DoubleCase& c, std::ostream* out) { *out << c.name; }

// Converting DBL_MAX into the wider format is exact, so this is the largest double itself.
constexpr Extended DoubleMax = DBL_MAX;
// DBL_MAX has its unit in the last place at 2^(1023-52) = 2^971, and half of that is 2^970.
// DBL_MAX + 2^970 is therefore the exact midpoint to 2^1024. Ties-to-even rounds it up, because
// DBL_MAX's significand is all ones (odd), which is overflow. Subtracting 2^960 from the midpoint
// falls back to DBL_MAX.
const Extended DoubleHalfUlpAtMax = 0x1p970_x;

// clang-format off
const DoubleCase DoubleCases[] = {
    {"zero",                     0.0_x,                               0.0,                    ""},
    {"minus_zero",              -0.0_x,                              -0.0,                    ""},
    {"one",                      1.0_x,                               1.0,                    ""},
    {"tie_to_even_down",         1.0_x + 0x1p-53_x,                    1.0,                    ""},
    {"tie_to_even_up",           1.0_x + 0x3p-53_x,                    1.0 + 0x1p-51,          ""},
    {"minus_tie_to_even_up",   -(1.0_x + 0x3p-53_x),                 -(1.0 + 0x1p-51),         ""},
    {"tie_plus_unit",            1.0_x + 0x1p-53_x + 0x1p-63_x,         1.0 + 0x1p-52,          ""},
    {"tie_minus_unit",           1.0_x + 0x1p-53_x - 0x1p-63_x,         1.0,                    ""},
    {"one_tenth",                0xC.CCCCCCCCCCCCCCDp-7_x,            0.1,                    ""},
    {"largest",                  DoubleMax,                          DBL_MAX,                ""},
    {"below_overflow_tie",       DoubleMax + DoubleHalfUlpAtMax - 0x1p960_x, DBL_MAX,         ""},
    {"overflow_tie",             DoubleMax + DoubleHalfUlpAtMax,     0,                      Overflow},
    {"minus_overflow_tie",     -(DoubleMax + DoubleHalfUlpAtMax),    0,                      Overflow},
    {"two_to_1024",              0x1p1024_x,                          0,                      Overflow},
    {"field_1e400",              1e400_x,                             0,                      Overflow},
    {"largest_extended",         ExtendedMax,                        0,                      Overflow},
    {"infinity",                 Inf,                                0,                      Overflow},
    {"minus_infinity",          -Inf,                                0,                      Overflow},
    {"nan",                      NaN,                                0,                      Invalid},
    {"smallest_normal",          0x1p-1022_x,                         DBL_MIN,                ""},
    {"tie_below_smallest_normal",0x1p-1022_x - 0x1p-1075_x,            DBL_MIN,                ""},
    {"smallest_subnormal",       0x1p-1074_x,                         0x1p-1074,              ""},
    {"half_smallest_tie_to_0",   0x1p-1075_x,                         0.0,                    ""},
    {"above_half_smallest",      0x1p-1075_x + 0x1p-1100_x,            0x1p-1074,              ""},
    {"subnormal_tie_1_5_up",     0x3p-1075_x,                         0x1p-1073,              ""},
    {"subnormal_tie_2_5_down",   0x5p-1075_x,                         0x1p-1073,              ""},
    {"minus_quarter_smallest",  -0x1p-1076_x,                        -0.0,                    ""},
    {"smallest_normal_extended", ExtendedMin,                        0.0,                    ""},
    {"subnormal_extended",       ExtendedTrueMin,                    0.0,                    ""},
};
// clang-format on

class ToDoubleTest : public testing::TestWithParam<DoubleCase> {};

TEST_P(ToDoubleTest, RoundsOrRaises) {
    const DoubleCase& c = GetParam();
    double actual = 0;
    const std::string error = ErrorOf([&] { return ToDouble(c.input); }, actual);
    EXPECT_EQ(error, c.error) << "input " << Hex(c.input);
    if (error.empty()) {
        // Compares bit patterns rather than values, so 0.0 against -0.0 (and each subnormal) is
        // told apart.
        EXPECT_EQ(kelvane::BitCast<std::uint64_t>(actual), kelvane::BitCast<std::uint64_t>(c.expected))
            << "input " << Hex(c.input) << "\n  actual   " << Hex(actual) << "\n  expected " << Hex(c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Rounding, ToDoubleTest, testing::ValuesIn(DoubleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The reference is MPFR's conversion of the exact value to a double (one correct rounding,
// nearest even, subnormals included, an infinity beyond the range), the same on every
// back-end and processor and independent of the conversion under test.
TEST(Rounding, ToDoubleAgreesWithMpfrsConversion) {
    // A fixed seed makes every run draw the same 200000 inputs, so a failure reproduces.
    std::mt19937_64 random(1074);
    // Each pair is an inclusive {lowest, highest} exponent range. The ranges cover below and
    // around double's smallest normal 2^-1022, the neighbourhood of 1, and just under double's
    // overflow at 2^1024.
    const int binades[][2] = {{-1140, -1015}, {-8, 8}, {1000, 1023}};
    int failures = 0;
    // Stops after ten failures so one systematic fault cannot flood the output.
    for (int i = 0; i < 200000 && failures < 10; ++i) {
        // Forcing the top bit makes a full 64-bit significand. With the scaling below, x lands in
        // [2^exponent, 2^(exponent+1)).
        std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        // Clears random() % 64 low bits (none when it is 0). For example, clearing 10 bits leaves
        // 54 significant bits, whose last bit alone decides a tie at double's 53 bits.
        significand &= ~((std::uint64_t{1} << (random() % 64)) - 1);  // trailing zeros: ties come up
        const auto& binade = binades[random() % 3];
        // Uniform over the inclusive range. For {-8, 8} the modulus is 17, giving exponents -8
        // through 8.
        const int exponent = binade[0] + static_cast<int>(random() % static_cast<unsigned>(binade[1] - binade[0] + 1));
        // The significand fits the extended format exactly, and the shift stays well inside its
        // exponent range, so x is exactly significand × 2^(exponent-63).
        Extended x = Ldexp(Extended(significand), exponent - 63);
        if (random() & 1) x = -x;

        mpfr_t exact;
        // Precision matching the extended format lets MPFR hold x exactly, so mpfr_get_d performs
        // the only rounding.
        mpfr_init2(exact, x87::Precision);
        test::SetExactly(exact, test::PatternOf(x));
        const double expected = mpfr_get_d(exact, MPFR_RNDN);
        mpfr_clear(exact);
        const bool overflows = std::isinf(expected);
        double actual = 0;
        const std::string error = ErrorOf([&] { return ToDouble(x); }, actual);
        // In the overflow branch only the error text matters; actual is not looked at.
        const bool ok = overflows ? error == Overflow
                                  : error.empty() && kelvane::BitCast<std::uint64_t>(actual) ==
                                                         kelvane::BitCast<std::uint64_t>(expected);
        if (ok) continue;
        ++failures;
        ADD_FAILURE() << "input " << Hex(x) << "\n  actual   " << (error.empty() ? Hex(actual) : error)
                      << "\n  expected " << (overflows ? std::string(Overflow) : Hex(expected));
    }
}

// ---------------------------------------------------------------------------------------
// The rounding kernel

struct KernelCase {
    const char* name;
    Extended input;
    // The exponent k of the unit: the result is the nearest multiple of 2^k. For example, k = -2
    // rounds to quarters, so 0.375 sits midway between 0.25 and 0.5. Ties-to-even picks 0.5, which
    // is 2 × 0.25.
    int lowestBit;
    // Decides only exact midpoints. For example, 10 with k = 2 lies between 8 and 12; ToEven gives
    // 8, which is 2 × 4.
    Tie tie;
    Extended expected;
};
void PrintTo(const KernelCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const KernelCase KernelCases[] = {
    {"even_2_5",             2.5_x,            0,      Tie::ToEven,       2.0_x},
    {"even_3_5",             3.5_x,            0,      Tie::ToEven,       4.0_x},
    {"even_minus_2_5",      -2.5_x,            0,      Tie::ToEven,      -2.0_x},
    {"away_2_5",             2.5_x,            0,      Tie::AwayFromZero, 3.0_x},
    {"away_minus_2_5",      -2.5_x,            0,      Tie::AwayFromZero,-3.0_x},
    {"not_a_tie",            2.4_x,            0,      Tie::AwayFromZero, 2.0_x},
    {"quarters_even_up",     0.375_x,         -2,      Tie::ToEven,       0.5_x},
    {"quarters_even_to_0",   0.125_x,         -2,      Tie::ToEven,       0.0_x},
    {"quarters_away",       -0.125_x,         -2,      Tie::AwayFromZero,-0.25_x},
    {"fours_even_up",        6.0_x,            2,      Tie::ToEven,       8.0_x},
    {"fours_even_down",     10.0_x,            2,      Tie::ToEven,       8.0_x},
    {"exact_stays",          5.0_x,          -10,      Tie::ToEven,       5.0_x},
    {"far_up",               0x1.8p100_x,    100,      Tie::ToEven,       0x1p101_x},
    {"subnormal",            0x1.8p-16400_x, -16400,   Tie::AwayFromZero, 0x1p-16399_x},
};
// clang-format on

class RoundingKernelTest : public testing::TestWithParam<KernelCase> {};

TEST_P(RoundingKernelTest, RoundsToTheMultiple) {
    const KernelCase& c = GetParam();
    // The kernel raises nothing and has no range check, so its result is compared directly with no
    // ErrorOf.
    const Extended actual = RoundToMultipleOfPowerOfTwo(c.input, c.lowestBit, c.tie);
    EXPECT_TRUE(SameBits(actual, c.expected)) << "input " << Hex(c.input) << " to 2^" << c.lowestBit << "\n  actual   "
                                              << Hex(actual) << "\n  expected " << Hex(c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rounding, RoundingKernelTest, testing::ValuesIn(KernelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Divide

struct DivideCase {
    const char* name;
    // A zero divisor gives ByZero for a nonzero dividend, but Invalid for a zero or NaN dividend,
    // whatever the zeros' signs.
    Extended dividend, divisor;
    Extended expected;
    const char* error;
};
void PrintTo(const DivideCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const DivideCase DivideCases[] = {
    {"exact",                 6.0_x,            3.0_x,   2.0_x,                          ""},
    {"one_third",             1.0_x,            3.0_x,   0xA.AAAAAAAAAAAAAABp-5_x,       ""},
    {"minus_one_third",      -1.0_x,            3.0_x,  -0xA.AAAAAAAAAAAAAABp-5_x,       ""},
    {"zero_dividend",         0.0_x,            5.0_x,   0.0_x,                          ""},
    {"subnormal_quotient",    ExtendedMin,     4.0_x,   ExtendedMin / 4,               ""},
    {"by_zero",               1.0_x,            0.0_x,   0,                             ByZero},
    {"minus_by_zero",        -1.0_x,            0.0_x,   0,                             ByZero},
    {"by_minus_zero",         1.0_x,           -0.0_x,   0,                             ByZero},
    {"zero_by_zero",          0.0_x,            0.0_x,   0,                             Invalid},
    {"minus_zero_by_zero",   -0.0_x,            0.0_x,   0,                             Invalid},
    {"zero_by_minus_zero",    0.0_x,           -0.0_x,   0,                             Invalid},
    {"nan_by_zero",           NaN,             0.0_x,   0,                             Invalid},
    {"overflow",              ExtendedMax,     0.5_x,   0,                             Overflow},
    {"by_tiny",               1.0_x,            ExtendedTrueMin, 0,                    Overflow},
};
// clang-format on

class DivideTest : public testing::TestWithParam<DivideCase> {};

TEST_P(DivideTest, DividesOrRaises) {
    const DivideCase& c = GetParam();
    Extended actual = 0;
    // Divide goes through ErrorOf like the conversions: a raise replaces the quotient.
    const std::string error = ErrorOf([&] { return Divide(c.dividend, c.divisor); }, actual);
    EXPECT_EQ(error, c.error) << Hex(c.dividend) << " / " << Hex(c.divisor);
    if (error.empty()) {
        EXPECT_TRUE(SameBits(actual, c.expected)) << Hex(c.dividend) << " / " << Hex(c.divisor) << "\n  actual   "
                                                  << Hex(actual) << "\n  expected " << Hex(c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Rounding, DivideTest, testing::ValuesIn(DivideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks each Raise function on its own: kind, message and an absent operand, since nothing was
// passed to them.
TEST(Rounding, ErrorsCarryTheirKind) {
    // clang-format off
    const struct { void (*raise)(); FloatingPointError::Kind kind; const char* text; } cases[] = {
        {[] { RaiseInvalidOperation(); }, FloatingPointError::Kind::InvalidOperation, Invalid},
        {RaiseDivisionByZero,             FloatingPointError::Kind::DivisionByZero,   ByZero},
        {[] { RaiseOverflow(); },         FloatingPointError::Kind::Overflow,         Overflow},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Tags any failure inside this iteration with the expected text, so the failing Raise
        // function is identifiable.
        SCOPED_TRACE(c.text);
        try {
            c.raise();
            // Reached only if `raise` returned normally instead of throwing.
            ADD_FAILURE() << "nothing raised";
        } catch (const FloatingPointError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_STREQ(error.what(), c.text);
            EXPECT_FALSE(error.operand().present);
        }
    }
}

// A failed check carries the value it saw, before any rounding: the message's second line
// words it ("would be 3.1 × 10⁹ pixels left of the surface").
TEST(Rounding, FailedChecksCarryTheValueTheySaw) {
    // 2147483647.5 is a tie between an odd and an even integer. Ties-to-even picks 2147483648 =
    // 2^31, which ToInt32 cannot represent.
    const Extended justBeyond = Extended{0x1p31} - 0.5;  // rounds to 2^31, one past the range
    const Extended huge = Extended::FromBits(0x7FFE, 0x8000000000000000);
    const struct {
        const char* name;
        // std::function is needed here because these lambdas capture locals by reference and so
        // cannot become function pointers.
        std::function<void()> check;
        Extended seen;
    } cases[] = {
        {"ToInt32", [&] { ToInt32(justBeyond); }, justBeyond},
        {"ToDouble", [&] { ToDouble(huge); }, huge},
        {"Divide", [&] { Divide(huge, 0.5); }, huge / 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.check();
            ADD_FAILURE() << "nothing raised";
        } catch (const FloatingPointError& error) {
            // ASSERT returns from the whole test body, so a missing operand here also skips the
            // cases after it.
            ASSERT_TRUE(error.operand().present);
            // The operand must match the value the check saw bit for bit, before any rounding,
            // which is why the ToInt32 case expects 2^31 - 0.5 rather than 2^31.
            EXPECT_TRUE(SameBits(ValueOf(error.operand()), c.seen)) << Hex(ValueOf(error.operand()));
        }
    }
}

}  // namespace
}  // namespace kelvane
