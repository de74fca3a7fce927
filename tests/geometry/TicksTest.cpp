// The tick plan of an axis: the step search, the run of tick indexes and the refusals.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "geometry/Ticks.h"
#include "numerics/Errors.h"
#include "numerics/Extended.h"
#include "numerics/Rounding.h"
#include "support/Bits.h"

namespace kelvane {
namespace {

// ---------------------------------------------------------------------------------------
// The tick plan

struct PlanCase {
    const char* name;
    double from, to;
    double step;  // compared as bits
    std::int32_t exponent, first, last;
};

constexpr double StepE0 = 0x1.0000000000002p+0;      // 1 + 2^-51
constexpr double StepE1 = 10.000000000000004;        // the exponent 1 step
constexpr double StepEMinus1 = 0.10000000000000005;  // the exponent -1 step

// clang-format off
const PlanCase PlanCases[] = {
    {"default_x",         -1,   6,    StepE0,       0, -1,  4},
    {"zero_to_half",       0,   0.5,  StepEMinus1, -1,  1,  3},
    {"zero_to_three",      0,   3,    StepEMinus1, -1,  1, 28},
    {"two_to_nine",        2,   9,    StepE0,       0,  1,  7},
    {"minus_half_to_6_5", -0.5, 6.5,  StepE0,       0, -1,  5},
    {"zero_to_thirty",     0,  30,    StepE0,       0,  1, 28},
    {"zero_to_fifty",      0,  50,    StepE1,       1,  1,  3},
    {"start_at_three",     3,  10,    StepE0,       0,  2,  8},
    {"start_at_2_5",       2.5, 10,   StepE0,       0,  2,  8},
    {"start_at_minus_2",  -2,  10,    StepE0,       0, -1,  8},
    {"start_at_minus_2_5",-2.5, 10,   StepE0,       0, -2,  8},
    {"start_at_minus_3",  -3,  10,    StepE0,       0, -2,  8},
    {"end_at_5_999",       0,   5.999, StepE0,      0,  1,  4},
};
// clang-format on

class TickPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(TickPlanTest, StepExponentAndTickRun) {
    const PlanCase& c = GetParam();
    const TickPlan plan = PlanTicks(c.from, c.to, "x");
    EXPECT_TRUE(test::SameBits(plan.step, c.step));
    EXPECT_EQ(plan.exponent, c.exponent);
    EXPECT_EQ(plan.first, c.first);
    EXPECT_EQ(plan.last, c.last);
}

INSTANTIATE_TEST_SUITE_P(Ticks, TickPlanTest, testing::ValuesIn(PlanCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether x lies above 10^e (-16 <= e <= 29), exactly, in MPFR: a long double holds 10^e no
// better than a double where it is the double, or where its power function is the double's.
bool AbovePowerOfTen(double x, int e) {
    mpfr_t value, power;
    mpfr_inits2(256, value, power, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(value, x, MPFR_RNDN);                                                   // exact
    mpfr_ui_pow_ui(power, 10, static_cast<unsigned long>(e < 0 ? -e : e), MPFR_RNDN);  // exact: 10^29 has 68 bits
    if (e < 0) {
        mpfr_mul(value, value, power, MPFR_RNDN);  // x * 10^-e, exact in 256 bits
        mpfr_set_ui(power, 1, MPFR_RNDN);
    }
    const bool above = mpfr_cmp(value, power) > 0;
    mpfr_clears(value, power, static_cast<mpfr_ptr>(nullptr));
    return above;
}

TEST(TickPlan, StepsLieJustAboveThePowersOfTen) {
    // The reduction by the extended one tenth lands a little above 10^e at every exponent
    // from 29 down to -16, and agrees with a division by ten in double arithmetic down to -307.
    double divided = 1e30;
    for (int e = 29; e >= -307; --e) {
        divided /= 10;
        const double width = 3.0000000001 * std::pow(10.0, e);
        const TickPlan plan = PlanTicks(0, width, "x");
        ASSERT_EQ(plan.exponent, e);
        ASSERT_TRUE(test::SameBits(plan.step, divided)) << "e = " << e;
        if (e >= -16) {
            ASSERT_TRUE(AbovePowerOfTen(plan.step, e)) << "e = " << e;
        }
    }
}

// The step search as the rule states it, one step at a time: an independent model. Both
// searches give their step and exponent as text, or the error's message.
std::string StepOneAtATime(double from, double to) {
    try {
        double step = 1e30;
        int exponent = 30;
        const Extended range = Extended{to} - from;
        while (Divide(range, step) < 3) {
            step = ToDouble(step * OneTenth);
            --exponent;
        }
        return test::Hex(step) + " 1e" + std::to_string(exponent);
    } catch (const KelvaneError& error) {
        return error.what();
    }
}
std::string SearchedStep(double from, double to) {
    try {
        std::int32_t exponent = 0;
        const double step = TickStep(from, to, exponent);
        return test::Hex(step) + " 1e" + std::to_string(exponent);
    } catch (const KelvaneError& error) {
        return error.what();
    }
}

TEST(TickPlan, StepSearchIsTheRuleStepByStepAtEveryEdge) {
    // At every step s of the search, windows just below, at and above 3 s wide, from 0 and
    // across 0; beyond the first step; subnormal widths, some too narrow for any step; windows
    // that are not increasing, which run down to the step 0 and fail there.
    std::vector<std::pair<double, double>> windows = {{0, 1e300},  {-1e300, 1e300},  {0, 5e-324}, {0, 1e-323},
                                                      {0, 3e-323}, {1, 1 + 0x1p-52}, {6, -1},     {1, 1},
                                                      {0, -0.0},   {5e-324, 0}};
    for (double s = 1e30; s != 0; s = ToDouble(s * OneTenth)) {
        for (const double width : {3 * s, std::nextafter(3 * s, 0.0), std::nextafter(3 * s, 1e300)}) {
            windows.push_back({0, width});
            windows.push_back({-width / 3, 2 * width / 3});
        }
    }
    int failed = 0;
    for (const auto& [from, to] : windows) {
        const std::string model = StepOneAtATime(from, to);
        ASSERT_EQ(SearchedStep(from, to), model) << from << " to " << to;
        failed += model.find("Floating") == 0;
    }
    EXPECT_GE(failed, 6);  // the failures above are among the cases
}

struct FailureCase {
    const char* name;
    double from, to;
    std::string message;
};

// clang-format off
const FailureCase FailureCases[] = {
    {"reversed",          6,     -1,          "Floating point division by zero"},
    {"empty",             1,      1,          "Invalid floating point operation"},
    {"too_wide",         -1e33,   1e33,       "The x axis would need more than 1000 ticks: its window is too wide"},
    {"wider_than_32bit",  0,      1e40,       "The x axis would need more than 1000 ticks: its window is too wide"},
    {"far_wider",        -1e300,  1e300,      "The x axis would need more than 1000 ticks: its window is too wide"},
    {"far_from_zero",     1e12,   1e12 + 10,  "The x axis lies too far from 0: its tick numbers leave the 32-bit range"},
    {"far_below_zero",   -1e12 - 10, -1e12,   "The x axis lies too far from 0: its tick numbers leave the 32-bit range"},
    {"at_the_index_edge", 2147483640, 2147483650, "The x axis lies too far from 0: its tick numbers leave the 32-bit range"},
    {"far_out_huge",      1e300,  2e300,      "The x axis lies too far from 0: its tick numbers leave the 32-bit range"},
};
// clang-format on

class TickPlanFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(TickPlanFailureTest, IsRefusedWithItsMessage) {
    const FailureCase& c = GetParam();
    try {
        PlanTicks(c.from, c.to, "x");
        FAIL() << "no error for " << c.from << " to " << c.to;
    } catch (const KelvaneError& error) {
        EXPECT_EQ(error.what(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Ticks, TickPlanFailureTest, testing::ValuesIn(FailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TickPlan, AThousandTicksAreStillPlanned) {
    // 0 to 1001 steps of 1e30: the run is 1 .. 1000 exactly.
    const TickPlan plan = PlanTicks(0, 1001e30, "x");
    EXPECT_EQ(plan.exponent, 30);
    EXPECT_EQ(plan.last - plan.first + 1, 1000);
}

}  // namespace
}  // namespace kelvane
