// The axes: the tick plan as numbers, and the pixels that DrawXAxis and DrawYAxis leave.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "geometry/Figures.h"
#include "geometry/Ticks.h"
#include "numerics/Errors.h"
#include "picture/Picture.h"
#include "support/Bits.h"
#include "support/SurfacePixels.h"

namespace kelvane {
namespace {

using test::Pixel;
using test::PixelAt;
using test::RedRgb;
using test::Rgb;

// ---------------------------------------------------------------------------------------
// Pixels of the axes

// Label boxes are filled with the brush colour: a marker brush makes them visible.
constexpr TColor MarkerBrush = ColorOf(255, 255, 0);
constexpr Rgb MarkerRgb{255, 255, 0};

class AxesPixels : public testing::Test {
protected:
    void SetUp() override {
        draw.SetDrawSize(500, 500);
        draw.ClearImage(255, 255, 255);
        draw.Canvas().Pen.Width = 1;
    }

    const TSurface& Image() { return draw.Surface(); }

    // A label box drawn with the marker brush: its top-left corner is at the anchor.
    testing::AssertionResult HasBoxAt(int x, int y, const std::string& text) {
        const TSize extent = draw.Canvas().TextExtent(text);
        const TSurface& image = Image();
        int glyphPixels = 0;
        for (int row = y; row < y + extent.height; ++row)
            for (int column = x; column < x + extent.width; ++column) {
                if (column < 0 || row < 0 || column >= 500 || row >= 500) continue;
                const Rgb pixel = PixelAt(image, column, row);
                if (pixel == RedRgb) ++glyphPixels;
                else if (!(pixel == MarkerRgb))
                    return testing::AssertionFailure()
                           << "pixel (" << column << ", " << row << ") of '" << text << "' is neither box nor glyph";
            }
        if (x > 0 && y >= 0 && PixelAt(image, x - 1, y) == MarkerRgb)
            return testing::AssertionFailure() << "box of '" << text << "' starts left of " << x;
        if (y > 0 && x >= 0 && PixelAt(image, x, y - 1) == MarkerRgb)
            return testing::AssertionFailure() << "box of '" << text << "' starts above " << y;
        if (text.find_first_not_of(" ") == std::string::npos ? glyphPixels != 0 : glyphPixels == 0)
            return testing::AssertionFailure() << "'" << text << "' has " << glyphPixels << " glyph pixels";
        return testing::AssertionSuccess();
    }

    TPicture draw;
};

TEST_F(AxesPixels, DefaultXAxis) {
    draw.SetWindow(-1, 6, -1, 6);
    draw.Canvas().Brush.Color = MarkerBrush;
    draw.DrawXAxis(-1, 6, 0, 255, 0, 0);

    std::vector<Pixel> lines;
    for (int x = 0; x < 500; ++x) lines.push_back({x, 429});
    for (int column : {0, 71, 143, 214, 286, 357})
        for (int row = 426; row <= 431; ++row)
            if (row != 429) lines.push_back({column, row});

    // Red outside the label boxes is exactly the axis line and the tick marks.
    // (The label boxes lie at rows 434 and below, and the exponent's right of column 479.)
    std::vector<Pixel> redOutsideBoxes;
    for (const Pixel& p : test::PixelsOf(Image(), RedRgb))
        if (p.y < 434 && (p.x < 480 || p.y < 430)) redOutsideBoxes.push_back(p);
    std::sort(redOutsideBoxes.begin(), redOutsideBoxes.end());
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(redOutsideBoxes, lines);

    const int labelColumns[] = {3, 74, 146, 217, 289, 360};
    for (int k = -1; k <= 4; ++k) EXPECT_TRUE(HasBoxAt(labelColumns[k + 1], 434, std::to_string(k)));
    EXPECT_TRUE(HasBoxAt(460, 434, "*10"));
    EXPECT_TRUE(HasBoxAt(480, 430, "0"));
    EXPECT_EQ(draw.Canvas().Font.Color, ColorOf(255, 0, 0));
    EXPECT_EQ(draw.Canvas().Pen.Color, ColorOf(255, 0, 0));
}

TEST_F(AxesPixels, DefaultYAxis) {
    draw.SetWindow(-1, 6, -1, 6);
    draw.Canvas().Brush.Color = MarkerBrush;
    draw.DrawYAxis(-1, 6, 0, 255, 0, 0);

    // Column 71 from row 499 up to row 1 (the end (71, 0) is left out), and the tick marks
    // of rows 429 .. 143; the mark of -1 lies on row 500, outside.
    std::vector<Pixel> lines;
    for (int y = 1; y < 500; ++y) lines.push_back({71, y});
    for (int row : {429, 357, 286, 214, 143})
        for (int column = 68; column <= 73; ++column)
            if (column != 71) lines.push_back({column, row});
    std::sort(lines.begin(), lines.end());

    std::vector<Pixel> redNearAxis;
    for (const Pixel& p : test::PixelsOf(Image(), RedRgb))
        if (p.x >= 68 && p.x <= 73) redNearAxis.push_back(p);
    std::sort(redNearAxis.begin(), redNearAxis.end());
    EXPECT_EQ(redNearAxis, lines);

    const int labelRows[] = {485, 414, 342, 271, 199, 128};
    for (int k = -1; k <= 4; ++k) EXPECT_TRUE(HasBoxAt(46, labelRows[k + 1], std::to_string(k)));
    EXPECT_TRUE(HasBoxAt(76, 10, "*10"));  // drawn over the blank of four spaces
    EXPECT_TRUE(HasBoxAt(96, 3, "0"));
}

TEST_F(AxesPixels, SmallStepLabelsAndHiddenLabelsOfTheYAxis) {
    draw.SetWindow(0, 0.5, -0.25, 0.25);
    draw.Canvas().Brush.Color = MarkerBrush;
    draw.DrawXAxis(0, 0.5, 0, 255, 0, 0);
    for (int column : {100, 200, 300}) EXPECT_EQ(PixelAt(Image(), column, 247), RedRgb) << column;
    for (int column : {0, 400}) EXPECT_NE(PixelAt(Image(), column, 247), RedRgb) << column;  // no tick 0, none at 0.4
    EXPECT_TRUE(HasBoxAt(103, 255, "1"));
    EXPECT_TRUE(HasBoxAt(203, 255, "2"));
    EXPECT_TRUE(HasBoxAt(303, 255, "3"));
    EXPECT_TRUE(HasBoxAt(460, 255, "*10"));
    EXPECT_TRUE(HasBoxAt(480, 251, "-1"));

    draw.ClearImage(255, 255, 255);
    draw.Canvas().Brush.Color = MarkerBrush;
    draw.DrawYAxis(-0.25, 0.25, 0, 255, 0, 0);
    // Ticks -2 .. 1 at rows 450, 350, 250, 150 show only their columns 0 to 2.
    for (int row : {450, 350, 250, 150}) {
        for (int column = 0; column <= 2; ++column) EXPECT_EQ(PixelAt(Image(), column, row), RedRgb) << row;
        EXPECT_NE(PixelAt(Image(), 3, row), RedRgb) << row;
    }
    EXPECT_TRUE(HasBoxAt(5, 10, "*10"));
    EXPECT_TRUE(HasBoxAt(25, 3, "-1"));
}

TEST_F(AxesPixels, ReversedRangeDrawsItsLineThenFails) {
    draw.SetWindow(-1, 6, -1, 6);
    try {
        draw.DrawXAxis(6, -1, 0, 255, 0, 0);
        FAIL() << "no error";
    } catch (const FloatingPointError& error) {
        EXPECT_EQ(std::string(error.what()), "Floating point division by zero");
    }
    // From column 500 towards 0: columns 499 down to 1 (the end pixel (0, 429) left out).
    std::vector<Pixel> line;
    for (int x = 1; x < 500; ++x) line.push_back({x, 429});
    EXPECT_TRUE(test::HasExactlyPixels(Image(), RedRgb, line));
}

TEST_F(AxesPixels, AThousandTicksAreStillDrawn) {
    // 0 to 1001e30: the plan's run is the ticks 1 .. 1000 of step 1e30, the most an axis
    // draws. Each one's mark on the surface stands on its column above the axis row, where
    // no label reaches.
    draw.SetWindow(0, 1001e30, -1, 6);
    draw.DrawXAxis(0, 1001e30, 0, 255, 0, 0);
    const TickPlan plan = PlanTicks(0, 1001e30, "x");
    ASSERT_EQ(plan.last - plan.first + 1, 1000);
    const std::int32_t row = draw.PixelY(0);
    std::vector<Pixel> marks;
    for (std::int32_t k = plan.first; k <= plan.last; ++k) {
        const std::int32_t column = draw.PixelX(TickCoordinate(k, plan.step));
        if (column < 0 || column >= 500) continue;  // the last tick maps to column 500
        for (int y = row - TickReach; y < row; ++y) marks.push_back({column, y});
    }
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    // Above the axis row only the marks are red.
    std::vector<Pixel> above;
    for (const Pixel& p : test::PixelsOf(Image(), RedRgb))
        if (p.y >= row - TickReach && p.y < row) above.push_back(p);
    std::sort(above.begin(), above.end());
    EXPECT_EQ(above, marks);
    EXPECT_GT(marks.size(), std::size_t{3 * 400}) << "the marks should cover most columns";
}

TEST_F(AxesPixels, TooManyTicksFailAfterTheAxisLine) {
    draw.SetWindow(-1e33, 1e33, -1, 6);
    EXPECT_THROW(draw.DrawXAxis(-1e33, 1e33, 0, 255, 0, 0), KelvaneError);
    std::vector<Pixel> line;
    for (int x = 0; x < 500; ++x) line.push_back({x, 429});
    EXPECT_TRUE(test::HasExactlyPixels(Image(), RedRgb, line));
}

TEST_F(AxesPixels, CoordinatesAtTheIntegerLimitsStayOffTheSurface) {
    // The axis line maps near -2^31 and +2^31 - 1: marks and labels there must not overflow
    // (the sanitizer build checks), and nothing reaches the surface, the axis line included.
    const double scale = 500.0 / 7;
    draw.SetWindow(-1, 6, -1, 6);
    const double farDown = (2147483000.0 - draw.OffsetY) / -scale;  // PixelY near 2^31 - 648
    draw.DrawXAxis(-1, 6, farDown, 255, 0, 0);
    EXPECT_TRUE(test::PixelsOf(Image(), RedRgb).empty());

    draw.ClearImage(255, 255, 255);
    const double farLeft = (-2147483000.0 - draw.OffsetX) / scale;
    draw.DrawYAxis(-1, 6, farLeft, 255, 0, 0);
    EXPECT_TRUE(test::PixelsOf(Image(), RedRgb).empty());
}

}  // namespace
}  // namespace kelvane
