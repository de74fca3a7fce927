// The axes' label boxes and whether a label is seen: off the surface, in part on it, or
// drawn over by a later box.

#include "geometry/AxisLabels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

// The expected corners sit at fixed offsets from the two pixel arguments. For the x axis, (143,
// 429) gives (146, 434), which is 3 right and 5 below. For the y axis, (357, 71) gives (46, 342),
// which is 25 left and 15 above. Widths come from LabelWidth of the label's text.
TEST(AxisLabels, BoxesStandBesideTheirTickAndAtTheEnd) {
    const TLabelBox x = TickLabel(true, 143, 429, 1);
    EXPECT_EQ((std::vector<int>{x.x, x.y, x.width, x.height}), (std::vector<int>{146, 434, LabelWidth("1"), 12}));
    const TLabelBox y = TickLabel(false, 357, 71, -12);
    EXPECT_EQ((std::vector<int>{y.x, y.y, y.width}), (std::vector<int>{46, 342, LabelWidth("-12")}));
    EXPECT_GT(LabelWidth("-12"), LabelWidth("12"));
    EXPECT_EQ(LabelWidth("1x"), LabelWidth("1"));  // no glyph, no width
    // Far out, the corner is held at the 32-bit limit.
    EXPECT_EQ(TickLabel(false, 0, -2147483647, 3).x, -2147483647 - 1);

    // At an axis end, the step's "*10" and its exponent are two boxes. The exponent sits 20 pixels
    // right of "*10" and 4 pixels higher. For the y axis with exponent 0, a Blank box comes before
    // both.
    const std::vector<TLabelBox> xEnd = EndLabels(true, 500, 429, -4);
    ASSERT_EQ(xEnd.size(), 2u);
    EXPECT_EQ(xEnd[0].text, "*10");
    EXPECT_EQ((std::vector<int>{xEnd[0].x, xEnd[0].y, xEnd[1].x, xEnd[1].y}), (std::vector<int>{460, 434, 480, 430}));
    EXPECT_EQ(xEnd[1].text, "-4");
    const std::vector<TLabelBox> yEnd = EndLabels(false, 0, 71, 0);
    ASSERT_EQ(yEnd.size(), 3u);
    EXPECT_EQ(yEnd[0].role, TLabelRole::Blank);
    EXPECT_EQ((std::vector<int>{yEnd[1].x, yEnd[1].y, yEnd[2].x, yEnd[2].y}), (std::vector<int>{76, 10, 96, 3}));
}

// One LabelSeen case: the label under test, the boxes drawn after it in order, and the expected
// answer.
struct TSeenCase {
    const char* name;
    TLabelBox label;
    std::vector<TLabelBox> later;
    bool seen;
};

// A Tick box at (x, y), as wide as LabelWidth gives for its text and 12 high, the height TickLabel
// gives.
TLabelBox At(int x, int y, const char* text = "1") { return {TLabelRole::Tick, text, x, y, LabelWidth(text), 12}; }

// clang-format off
const TSeenCase SeenCases[] = {
    {"inside",                    At(100, 100),        {},                    true},
    {"left_of_the_surface",       At(-25, 100),        {},                    false},
    {"glyphs_reach_column_0",     At(-5, 100, "-12"),  {},                    true},
    {"only_blank_rows_on_it",     At(100, 498),        {},                    false},  // the masks begin at row 2
    {"below_the_surface",         At(100, 500),        {},                    false},
    {"covered_by_a_later_box",    At(100, 100),        {At(98, 99, "-12")},   false},
    {"half_covered",              At(100, 100, "12"),  {At(100, 100, "1")},   true},
    {"an_earlier_box_is_no_cover", At(100, 100),       {At(300, 300)},        true},
};
// clang-format on

class LabelSeenTest : public testing::TestWithParam<TSeenCase> {};

// Every case is judged on a 500 by 500 surface.
TEST_P(LabelSeenTest, OnTheSurfaceAndNotDrawnOver) {
    EXPECT_EQ(LabelSeen(GetParam().label, GetParam().later, 500, 500), GetParam().seen);
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Cases, LabelSeenTest, testing::ValuesIn(SeenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
