// The canvas and the surface under it: lines with a one-pixel pen, coordinates at the 32-bit
// limits, filled rectangles, text boxes and the order of canvas drawing and direct row writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "geometry/Color.h"
#include "picture/Canvas.h"
#include "picture/Surface.h"
#include "support/SurfacePixels.h"

namespace kelvane {
namespace {

using test::BlueRgb;
using test::EveryPixelIsOneOf;
using test::HasExactlyPixels;
using test::Pixel;
using test::PixelAt;
using test::PixelsOf;
using test::PurpleRgb;
using test::RedRgb;
using test::Rgb;
using test::WhiteRgb;

constexpr int Min = std::numeric_limits<std::int32_t>::min();
constexpr int Max = std::numeric_limits<std::int32_t>::max();

constexpr TColor Red = ColorOf(255, 0, 0);
constexpr TColor Blue = ColorOf(0, 0, 200);
constexpr TColor Purple = ColorOf(160, 0, 160);
constexpr TColor Yellow = ColorOf(255, 255, 0);
constexpr Rgb YellowRgb{255, 255, 0};
constexpr Rgb BlackRgb{0, 0, 0};

// The pixels of row y from column `from` to column `to`, both included, in either order.
std::vector<Pixel> RowRun(int y, int from, int to) {
    std::vector<Pixel> pixels;
    for (int x = std::min(from, to); x <= std::max(from, to); ++x) pixels.push_back({x, y});
    return pixels;
}

std::vector<Pixel> ColumnRun(int x, int from, int to) {
    std::vector<Pixel> pixels;
    for (int y = std::min(from, to); y <= std::max(from, to); ++y) pixels.push_back({x, y});
    return pixels;
}

// Every pixel of [left, right) x [top, bottom).
std::vector<Pixel> Box(int left, int top, int right, int bottom) {
    std::vector<Pixel> pixels;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) pixels.push_back({x, y});
    return pixels;
}

// A surface with its canvas.
struct TestSurface {
    TSurface surface;
    TCanvas canvas{surface};
    void SetSize(int width, int height) { surface.SetSize(width, height); }
    TCanvas& Canvas() { return canvas; }
    TRows Rows() { return surface.Rows(); }
    const TSurface& Image() const { return surface; }
    int Width() const { return surface.Width(); }
    int Height() const { return surface.Height(); }
};

class CanvasTest : public testing::Test {
protected:
    static constexpr int W = 20, H = 20;

    CanvasTest() { bitmap.SetSize(W, H); }

    void Line(TPixelPoint from, TPixelPoint to, TColor color) {
        canvas.Pen.Color = color;
        canvas.MoveTo(from.x, from.y);
        canvas.LineTo(to.x, to.y);
    }
    const TSurface& Picture() { return bitmap.surface; }

    TestSurface bitmap;
    TCanvas& canvas = bitmap.canvas;
};

// ---------------------------------------------------------------------------------------
// Horizontal and vertical lines with a one-pixel pen: up to, not including, the end

struct StraightCase {
    const char* name;
    TPixelPoint from, to;
    std::vector<Pixel> expected;
};
void PrintTo(const StraightCase& c, std::ostream* out) { *out << c.name; }

std::vector<StraightCase> StraightCases() {
    // clang-format off
    return {
        {"right",               {2, 5},    {8, 5},    RowRun(5, 2, 7)},
        {"left",                {8, 5},    {2, 5},    RowRun(5, 8, 3)},
        {"down",                {5, 2},    {5, 8},    ColumnRun(5, 2, 7)},
        {"up",                  {5, 8},    {5, 2},    ColumnRun(5, 8, 3)},
        {"single_point",        {4, 4},    {4, 4},    {}},
        {"two_points_right",    {4, 4},    {5, 4},    {{4, 4}}},
        {"two_points_up",       {4, 4},    {4, 3},    {{4, 4}}},
        {"end_beyond_right",    {0, 3},    {20, 3},   RowRun(3, 0, 19)},
        {"end_on_last_column",  {0, 3},    {19, 3},   RowRun(3, 0, 18)},
        {"start_off_left",      {-5, 3},   {4, 3},    RowRun(3, 0, 3)},
        {"from_bottom_edge_up", {7, 20},   {7, 0},    ColumnRun(7, 19, 1)},
        {"row_above_surface",   {0, -1},   {19, -1},  {}},
        {"row_below_surface",   {0, 20},   {19, 20},  {}},
        {"limits_row_right",    {Min, 10}, {Max, 10}, RowRun(10, 0, 19)},
        {"limits_row_left",     {Max, 10}, {Min, 10}, RowRun(10, 0, 19)},
        {"limits_column_down",  {5, Min},  {5, Max},  ColumnRun(5, 0, 19)},
        {"limits_column_up",    {5, Max},  {5, Min},  ColumnRun(5, 0, 19)},
        {"limits_row_off",      {Min, Min},{Max, Min},{}},
        {"limits_column_off",   {Max, Min},{Max, Max},{}},
    };
    // clang-format on
}

class StraightLineTest : public CanvasTest, public testing::WithParamInterface<StraightCase> {};

TEST_P(StraightLineTest, CoversTheseAndMovesThePen) {
    const StraightCase& c = GetParam();
    Line(c.from, c.to, Red);
    EXPECT_TRUE(HasExactlyPixels(Picture(), RedRgb, c.expected));
    EXPECT_EQ(PixelsOf(Picture(), WhiteRgb).size(), std::size_t{W * H} - c.expected.size());
    EXPECT_EQ(canvas.PenPos(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Canvas, StraightLineTest, testing::ValuesIn(StraightCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Slanted lines with a one-pixel pen, written directly: one pixel per step along the
// major axis, the start pixel in, the end pixel out, whichever way the line runs.

struct SlantedCase {
    const char* name;
    int dx, dy;  // from (10, 10)
};
void PrintTo(const SlantedCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const SlantedCase SlantedCases[] = {
    {"right_down_flat",   6,  3}, {"right_down_steep",  3,  6},
    {"left_down_steep",  -3,  6}, {"left_down_flat",   -6,  3},
    {"left_up_flat",     -6, -3}, {"left_up_steep",    -3, -6},
    {"right_up_steep",    3, -6}, {"right_up_flat",     6, -3},
    {"diagonal_right",    5,  5}, {"diagonal_left",    -5, -5},
};
// clang-format on

class SlantedLineTest : public CanvasTest, public testing::WithParamInterface<SlantedCase> {};

TEST_P(SlantedLineTest, LeavesOutTheEndPixel) {
    const SlantedCase& c = GetParam();
    const TPixelPoint from{10, 10}, to{10 + c.dx, 10 + c.dy};
    Line(from, to, Red);
    const TSurface& picture = Picture();
    EXPECT_EQ(PixelAt(picture, from.x, from.y), RedRgb) << "start pixel";
    EXPECT_EQ(PixelAt(picture, to.x, to.y), WhiteRgb) << "end pixel";

    // One pixel on each line across the major axis, from the start up to the end.
    const bool flat = std::abs(c.dx) >= std::abs(c.dy);
    const int steps = flat ? std::abs(c.dx) : std::abs(c.dy);
    const std::vector<Pixel> red = PixelsOf(picture, RedRgb);
    EXPECT_EQ(red.size(), std::size_t(steps)) << testing::PrintToString(red);
    for (int i = 0; i < steps; ++i) {
        const int major = flat ? from.x + (c.dx > 0 ? i : -i) : from.y + (c.dy > 0 ? i : -i);
        int onLine = 0;
        for (const Pixel& p : red) onLine += (flat ? p.x : p.y) == major;
        EXPECT_EQ(onLine, 1) << "step " << i << ": " << testing::PrintToString(red);
    }
    EXPECT_EQ(canvas.PenPos(), to);
}

INSTANTIATE_TEST_SUITE_P(Canvas, SlantedLineTest, testing::ValuesIn(SlantedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, SlantedLinesFromThe32BitLimitsAreClippedNotBroken) {
    // The diagonal corner to corner of the 32-bit plane crosses the surface on its diagonal.
    std::vector<Pixel> diagonal;
    for (int i = 0; i < W; ++i) diagonal.push_back({i, i});
    Line({Min, Min}, {Max, Max}, Red);
    EXPECT_TRUE(HasExactlyPixels(Picture(), RedRgb, diagonal));
    Line({Max, Max}, {Min, Min}, Blue);
    EXPECT_TRUE(HasExactlyPixels(Picture(), BlueRgb, diagonal));
    EXPECT_EQ(canvas.PenPos(), (TPixelPoint{Min, Min}));

    // A line far out past the surface leaves the same pixels as a short one on the same
    // straight line (slope 1/3 exactly, so no pixel is a tie).
    TestSurface shortLine;
    shortLine.SetSize(W, H);
    shortLine.Canvas().Pen.Color = Purple;
    shortLine.Canvas().MoveTo(0, 5);
    shortLine.Canvas().LineTo(60, 25);
    Line({0, 5}, {2147483646, 5 + 715827882}, Purple);
    EXPECT_TRUE(HasExactlyPixels(Picture(), PurpleRgb, PixelsOf(shortLine.Image(), PurpleRgb)));

    // Nothing of a line that passes beside the surface.
    const std::size_t purple = PixelsOf(Picture(), PurpleRgb).size();
    Line({Min, Min}, {Min + 7, Max}, Red);
    EXPECT_EQ(PixelsOf(Picture(), PurpleRgb).size(), purple);
    EXPECT_EQ(PixelsOf(Picture(), RedRgb).size(), std::size_t{0});
}

// The pixels of a one-pixel slanted line walked step by step from its start, the end left
// out, kept where they fall on a w x h surface: the obvious form of the clipped walk.
std::vector<Pixel> WalkedLine(TPixelPoint from, TPixelPoint to, int w, int h) {
    const long dx = to.x - from.x, dy = to.y - from.y;
    const bool flat = std::labs(dx) >= std::labs(dy);
    const long a = flat ? std::labs(dx) : std::labs(dy), b = flat ? std::labs(dy) : std::labs(dx);
    long x = from.x, y = from.y, e = 2 * b - a;
    std::vector<Pixel> pixels;
    for (long k = 0; k < a; ++k) {
        if (x >= 0 && y >= 0 && x < w && y < h) pixels.push_back({int(x), int(y)});
        (flat ? x : y) += (flat ? dx : dy) > 0 ? 1 : -1;
        if (e > 0) {
            (flat ? y : x) += (flat ? dy : dx) > 0 ? 1 : -1;
            e += 2 * (b - a);
        } else {
            e += 2 * b;
        }
    }
    return pixels;
}

TEST_F(CanvasTest, SlantedLinesWithEndsOffTheSurfaceKeepTheirVisiblePixels) {
    // Seeded lines whose ends lie around and far beyond a small surface: the clipped walk
    // must leave exactly the visible pixels of the whole walk.
    TestSurface small;
    small.SetSize(37, 23);
    // std::mt19937's sequence is fixed by the standard; the mapping to -150 ... 150 is ours
    // (the library's distributions differ between libraries).
    std::mt19937 random(20261216);
    const auto coordinate = [&random] { return static_cast<int>(random() % 301) - 150; };
    for (int i = 0; i < 3000; ++i) {
        const TPixelPoint from{coordinate(), coordinate()}, to{coordinate(), coordinate()};
        if (from.x == to.x || from.y == to.y) continue;
        small.Canvas().Pen.Color = White;
        small.Canvas().Rectangle(0, 0, 37, 23);
        small.Canvas().Pen.Color = Red;
        small.Canvas().MoveTo(from.x, from.y);
        small.Canvas().LineTo(to.x, to.y);
        ASSERT_TRUE(HasExactlyPixels(small.Image(), RedRgb, WalkedLine(from, to, 37, 23)))
            << "(" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
    }
}

// ---------------------------------------------------------------------------------------
// The order of drawing: text, Qt's painter (wide lines) and direct row writes act in the
// order issued

TEST_F(CanvasTest, RowWriteAfterTextCoversIt) {
    const std::string text = "8";
    // Where the glyphs fall, from the same text on a surface of its own.
    TestSurface reference;
    reference.SetSize(W, H);
    reference.Canvas().TextOut(2, 2, text);
    const std::vector<Pixel> glyph = PixelsOf(reference.Image(), BlackRgb);
    ASSERT_FALSE(glyph.empty());
    const Pixel target = glyph[glyph.size() / 2];

    canvas.TextOut(2, 2, text);
    std::uint8_t* pixel = bitmap.Rows().ScanLine(target.y) + 3 * target.x;
    pixel[0] = 0;  // blue, green, red
    pixel[1] = 0;
    pixel[2] = 255;
    EXPECT_TRUE(HasExactlyPixels(Picture(), RedRgb, {target}));
    EXPECT_EQ(PixelsOf(Picture(), BlackRgb).size(), glyph.size() - 1);
}

// ---------------------------------------------------------------------------------------
// Rectangles

struct FillCase {
    const char* name;
    int width, height;
};
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const FillCase FillCases[] = {
    {"drawing_surface", 500, 500},
    {"padded_rows",       7,   5},  // 21 bytes a row, stored in 24
    {"one_pixel",         1,   1},
};
// clang-format on

class ClearFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(ClearFillTest, EveryPixelHoldsTheBytesBlueGreenRed) {
    const FillCase& c = GetParam();
    TestSurface bitmap;
    bitmap.SetSize(c.width, c.height);
    TCanvas& canvas = bitmap.Canvas();
    canvas.MoveTo(0, 0);
    canvas.LineTo(c.width, c.height);  // something to cover
    canvas.Pen.Color = ColorOf(0, 160, 160);
    canvas.Brush.Color = ColorOf(0, 160, 160);
    canvas.Rectangle(0, 0, c.width, c.height);

    const TSurface& picture = bitmap.Image();
    ASSERT_EQ(picture.Width(), c.width);
    ASSERT_EQ(picture.Height(), c.height);
    EXPECT_TRUE(EveryPixelIsOneOf(picture, {test::TealRgb}));
}

INSTANTIATE_TEST_SUITE_P(Canvas, ClearFillTest, testing::ValuesIn(FillCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct OutlineCase {
    const char* name;
    int x1, y1, x2, y2, penWidth;
    std::vector<Pixel> pen, brush;
};
void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.name; }

std::vector<Pixel> Without(std::vector<Pixel> pixels, const std::vector<Pixel>& removed) {
    std::erase_if(pixels,
                  [&](const Pixel& p) { return std::find(removed.begin(), removed.end(), p) != removed.end(); });
    return pixels;
}

std::vector<OutlineCase> OutlineCases() {
    // clang-format off
    return {
        {"pen_1",           1, 1, 9, 7, 1, Without(Box(1, 1, 9, 7), Box(2, 2, 8, 6)), Box(2, 2, 8, 6)},
        {"pen_2",           1, 1, 9, 7, 2, Without(Box(1, 1, 9, 7), Box(3, 3, 7, 5)), Box(3, 3, 7, 5)},
        {"corners_swapped", 9, 7, 1, 1, 2, Without(Box(1, 1, 9, 7), Box(3, 3, 7, 5)), Box(3, 3, 7, 5)},
        {"pen_wider_than_rectangle", 1, 1, 4, 9, 3, Box(1, 1, 4, 9), {}},
        {"limits",          Min, Min, Max, Max, 1, {}, Box(0, 0, 20, 20)},
        {"off_surface",     Min, Min, -1, Max, 1, {}, {}},
    };
    // clang-format on
}

class OutlineTest : public CanvasTest, public testing::WithParamInterface<OutlineCase> {};

TEST_P(OutlineTest, PenBandInsideBrushWithinRightAndBottomExcluded) {
    const OutlineCase& c = GetParam();
    canvas.Pen.Color = Red;
    canvas.Pen.Width = c.penWidth;
    canvas.Brush.Color = Blue;
    canvas.Rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_TRUE(HasExactlyPixels(Picture(), RedRgb, c.pen));
    EXPECT_TRUE(HasExactlyPixels(Picture(), BlueRgb, c.brush));
    EXPECT_EQ(PixelsOf(Picture(), WhiteRgb).size(), std::size_t{W * H} - c.pen.size() - c.brush.size());
}

INSTANTIATE_TEST_SUITE_P(Canvas, OutlineTest, testing::ValuesIn(OutlineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Text

TEST_F(CanvasTest, TextStandsInABrushBoxOfItsExtent) {
    TestSurface surface;
    surface.SetSize(60, 30);
    TCanvas& text = surface.Canvas();
    text.Brush.Color = Yellow;
    text.Font.Color = ColorOf(0, 0, 0);
    const std::string label = "-12";
    const TSize extent = text.TextExtent(label);
    ASSERT_GT(extent.width, 0);
    ASSERT_GT(extent.height, 0);
    text.TextOut(3, 4, label);

    const TSurface& picture = surface.Image();
    const auto inBox = [&](int x, int y) { return x >= 3 && y >= 4 && x < 3 + extent.width && y < 4 + extent.height; };
    int glyph = 0, background = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb rgb = PixelAt(picture, x, y);
            if (!inBox(x, y)) {
                ASSERT_EQ(rgb, WhiteRgb) << "outside the box at (" << x << ", " << y << ")";
            } else if (rgb == BlackRgb) {
                ++glyph;
            } else {
                ASSERT_EQ(rgb, YellowRgb) << "inside the box at (" << x << ", " << y << ")";
                ++background;
            }
        }
    EXPECT_GT(glyph, 0);
    EXPECT_GT(background, glyph);
}

TEST_F(CanvasTest, TextAtTheSurfaceEdgesAndThe32BitLimits) {
    canvas.Brush.Color = Yellow;
    const std::string label = "10";
    const TSize extent = canvas.TextExtent(label);
    for (const TPixelPoint at :
         {TPixelPoint{Max, Max}, TPixelPoint{Min, Min}, TPixelPoint{Max, 0}, TPixelPoint{0, Min},
          TPixelPoint{Min + 5, 5}, TPixelPoint{W, 0}, TPixelPoint{0, H}, TPixelPoint{-extent.width, 0}}) {
        canvas.TextOut(at.x, at.y, label);
        EXPECT_EQ(PixelsOf(Picture(), WhiteRgb).size(), std::size_t{W * H}) << "text at " << at.x << ", " << at.y;
    }
    // Partly outside: the visible part of its box is filled.
    canvas.TextOut(-3, H - 4, label);
    const std::vector<Pixel> visible = Box(0, H - 4, extent.width - 3, H);
    const std::vector<Pixel> yellow = PixelsOf(Picture(), YellowRgb);
    const std::vector<Pixel> black = PixelsOf(Picture(), BlackRgb);
    EXPECT_EQ(yellow.size() + black.size(), visible.size());
}

TEST(Surface, ResizingKeepsWhatFitsAndWhitensTheRest) {
    TestSurface bitmap;
    bitmap.SetSize(5, 5);
    bitmap.Canvas().Pen.Color = Red;
    bitmap.Canvas().MoveTo(0, 2);
    bitmap.Canvas().LineTo(5, 2);
    bitmap.SetSize(8, 3);
    EXPECT_EQ(bitmap.Width(), 8);
    EXPECT_EQ(bitmap.Height(), 3);
    EXPECT_TRUE(HasExactlyPixels(bitmap.Image(), RedRgb, RowRun(2, 0, 4)));
    EXPECT_EQ(PixelsOf(bitmap.Image(), WhiteRgb).size(), std::size_t{8 * 3 - 5});
}

}  // namespace
}  // namespace kelvane
