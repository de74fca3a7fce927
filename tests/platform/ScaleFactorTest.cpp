// Whole scale factors: the rounding, the largest factor at which the windows fit on the
// screen, and the environment's settings rewritten with the rounding.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QRect>
#include <limits>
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
    {"dpi_150",          1.5625, 2},  // Xft.dpi 150 as QT_SCALE_FACTOR 1.6: above the half
    {"dpi_167",          167.0 / 96, 2},
    {"just_above_half",  1.5000001, 2},
    {"percent_175",      1.75,  2},
    {"percent_200",      2.0,   2},
    {"percent_250",      2.5,   2},
    {"percent_300",      3.0,   3},
    {"below_one",        0.75,  1},  // never below 1
    {"tiny",             1e-9,  1},
    {"not_a_number",     std::numeric_limits<double>::quiet_NaN(), 1},
    {"huge",             1e300, std::numeric_limits<int>::max()},
    {"infinite",         std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
};
// clang-format on

class WholeFactor : public testing::TestWithParam<FactorCase> {};

TEST_P(WholeFactor, RoundsToTheNearestHalvesDownAtLeastOne) {
    EXPECT_EQ(WholeScaleFactor(GetParam().factor), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(ScaleFactor, WholeFactor, testing::ValuesIn(FactorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The program's two outer frames at factor 1: the panel and the drawing window, each with a
// usual frame (borders of 4 pixels, a title bar of 23).
const QRect Frames[] = {QRect(79, 92, 290, 230), QRect(370, 90, 508, 527)};

struct FitCase {
    const char* name;
    int wanted;
    QRect screen;  // the available area, device pixels
    int factor;
};
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const FitCase FitCases[] = {
    {"hd_at_1",             1, QRect(0, 0, 1920, 1080), 1},
    {"hd_at_2",             2, QRect(0, 0, 1920, 1080), 1},  // the drawing window's bottom at 1234
    {"hd_at_3",             3, QRect(0, 0, 1920, 1080), 1},
    {"hd_with_top_bar",     1, QRect(0, 32, 1920, 1048), 1},
    {"qhd_at_2",            2, QRect(0, 0, 2560, 1440), 2},
    {"qhd_at_3",            3, QRect(0, 0, 2560, 1440), 2},  // 1851 high, 2634 wide
    {"uhd_at_2",            2, QRect(0, 0, 3840, 2160), 2},
    {"uhd_at_3",            3, QRect(0, 0, 3840, 2160), 3},
    {"uhd_at_4",            4, QRect(0, 0, 3840, 2160), 3},  // 2468 high
    {"uhd_at_6",            6, QRect(0, 0, 3840, 2160), 3},
    {"exactly_at_2",        2, QRect(0, 0, 1756, 1234), 2},  // frames to the last pixel
    {"one_row_short_at_2",  2, QRect(0, 0, 1756, 1233), 1},
    {"one_column_short",    2, QRect(0, 0, 1755, 1234), 1},
    {"top_bar_over_frame",  2, QRect(0, 200, 2560, 1240), 1},  // the tops at 180 and 184 are under it
    {"never_below_1",       1, QRect(0, 0, 640, 480), 1},
    {"no_factor_wanted",    0, QRect(0, 0, 3840, 2160), 1},
    {"the_largest_int",     std::numeric_limits<int>::max(), QRect(0, 0, 3840, 2160), 3},  // no overflow, no long search
};
// clang-format on

class FittingFactor : public testing::TestWithParam<FitCase> {};

TEST_P(FittingFactor, IsTheLargestUpToTheWantedOneAtWhichBothFramesLieOnTheScreen) {
    EXPECT_EQ(FittingScaleFactor(GetParam().wanted, GetParam().screen, Frames), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(ScaleFactor, FittingFactor, testing::ValuesIn(FitCases),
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

// A font in points goes into pixels at 96 per inch, whatever the screen's DPI: the whole
// factor alone then enlarges it, as it does the panel's pixel fonts.
TEST(WholeFactorFonts, PointsBecomePixelsAt96PerInchAndPixelsStay) {
    struct Case {
        double points;
        int pixels;  // -1: the font is given in pixels
        int expected;
    };
    const Case cases[] = {{9, -1, 12}, {10, -1, 13}, {7.5, -1, 10}, {0.2, -1, 1}, {-1, 15, 15}, {-1, 10, 10}};
    for (const Case& c : cases) {
        QFont font(QStringLiteral("Liberation Sans"));
        if (c.pixels > 0) font.setPixelSize(c.pixels);
        else font.setPointSizeF(c.points);
        const QFont result = InWholeFactorPixels(font);
        EXPECT_EQ(result.pixelSize(), c.expected) << c.points << " pt, " << c.pixels << " px";
        EXPECT_EQ(result.family(), font.family());
    }
}

}  // namespace
}  // namespace kelvane
