// Whole scale factors: the rounding, and the environment's settings rewritten with it.

#include <gtest/gtest.h>

#include <QByteArray>
#include <ostream>
#include <string>

#include "platform/ScaleFactor.h"

namespace kelvane {
namespace {

struct FactorCase {
    const char* name;
    double factor;
    int whole;
};
void PrintTo(const FactorCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const FactorCase FactorCases[] = {
    {"plain",            1.0,   1},
    {"percent_125",      1.25,  1},
    {"percent_150",      1.5,   1},  // a half goes down
    {"just_above_half",  1.5000001, 2},
    {"percent_175",      1.75,  2},
    {"percent_200",      2.0,   2},
    {"percent_250",      2.5,   2},
    {"percent_300",      3.0,   3},
    {"below_one",        0.75,  1},  // never below 1
    {"tiny",             1e-9,  1},
};
// clang-format on

class WholeFactor : public testing::TestWithParam<FactorCase> {};

TEST_P(WholeFactor, RoundsToTheNearestHalvesDownAtLeastOne) {
    EXPECT_EQ(WholeScaleFactor(GetParam().factor), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(ScaleFactor, WholeFactor, testing::ValuesIn(FactorCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SettingCase {
    const char* name;
    const char* setting;
    const char* whole;
};
void PrintTo(const SettingCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const SettingCase SettingCases[] = {
    {"one_factor",         "1.5",                      "1"},
    {"one_factor_175",     "1.75",                     "2"},
    {"whole_stays",        "3",                        "3"},
    {"by_screen_index",    "1.25;1.75;2",              "1;2;2"},
    {"by_screen_name",     "eDP-1=1.5;HDMI-1=1.75;",   "eDP-1=1;HDMI-1=2;"},
    {"not_a_number",       "large",                    "large"},
    {"zero_and_negative",  "0;-2",                     "0;-2"},
    {"infinite",           "inf;nan",                  "inf;nan"},
    {"empty",              "",                         ""},
};
// clang-format on

class WholeSetting : public testing::TestWithParam<SettingCase> {};

TEST_P(WholeSetting, MakesEveryFactorWholeAndLeavesTheRest) {
    EXPECT_EQ(WholeScaleFactorSetting(QByteArray(GetParam().setting)), QByteArray(GetParam().whole));
}

INSTANTIATE_TEST_SUITE_P(ScaleFactor, WholeSetting, testing::ValuesIn(SettingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
