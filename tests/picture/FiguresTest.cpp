// Figures in world coordinates: the cross, segments and triangles written with RasterLine,
// and the pen lines drawn on the canvas.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "picture/Picture.h"
#include "support/SurfacePixels.h"

namespace kelvane {
namespace {

using test::BlueRgb;
using test::HasExactlyPixels;
using test::Pixel;
using test::PixelAt;
using test::PixelsOf;
using test::Rgb;
using test::TealRgb;
using test::WhiteRgb;

constexpr Rgb Distinct{10, 20, 30};  // every byte different, so a swap of two shows

std::size_t NonWhiteCount(const TSurface& image) {
    return static_cast<std::size_t>(image.Width()) * image.Height() - PixelsOf(image, WhiteRgb).size();
}

THPoint World(double x, double y, double w = 1) { return {x, y, w}; }

// A 500 x 500 drawing window under the default world window (-1, 6) x (-1, 6), where x and
// y = -1 .. 6 map to the columns 0, 71, 143, 214, 286, 357, 429, 500 and the rows 500, 429,
// 357, 286, 214, 143, 71, 0.
class FiguresTest : public testing::Test {
protected:
    void SetUp() override { Prepare(draw); }
    static void Prepare(TPicture& window) {
        window.SetDrawSize(500, 500);
        window.SetWindow(-1, 6, -1, 6);
    }
    const TSurface& Picture() { return draw.Surface(); }

    TPicture draw;
};

struct CrossCase {
    const char* name;
    std::uint8_t n;
    std::int32_t column, row;  // the centre's pixel
    bool drawn;
};
void PrintTo(const CrossCase& c, std::ostream* out) { *out << c.name; }

class MarkPointAt : public FiguresTest, public testing::WithParamInterface<CrossCase> {};

TEST_P(MarkPointAt, DrawsTheWholeCrossOrNothing) {
    const CrossCase& c = GetParam();
    // Scale 1 and offsets -0 and 500: pixel (column, row) is world (column, 500 - row).
    draw.SetWindow(0, 500, 0, 500);
    draw.MarkPoint(World(c.column, 500.0 - c.row), c.n, 0, 160, 160);
    const TSurface& image = Picture();
    if (!c.drawn) {
        EXPECT_EQ(NonWhiteCount(image), 0u);
        return;
    }
    std::vector<Pixel> expected;
    for (int k = -c.n; k <= c.n; ++k) expected.push_back({c.column + k, c.row});
    for (int k = -c.n; k <= c.n; ++k)
        if (k != 0) expected.push_back({c.column, c.row + k});
    EXPECT_TRUE(HasExactlyPixels(image, TealRgb, expected));
    EXPECT_EQ(NonWhiteCount(image), expected.size());
}

// clang-format off
const CrossCase CrossCases[] = {
    {"n5_inside",                 5,   250, 250, true},
    {"n5_column_n",               5,   5,   250, true},
    {"n5_column_w_minus_n_minus_1", 5, 494, 250, true},
    {"n5_column_n_minus_1",       5,   4,   250, false},
    {"n5_column_w_minus_n",       5,   495, 250, false},
    {"n5_row_n",                  5,   250, 5,   true},
    {"n5_row_h_minus_n_minus_1",  5,   250, 494, true},
    {"n5_row_n_minus_1",          5,   250, 4,   false},
    {"n5_row_h_minus_n",          5,   250, 495, false},
    {"n5_far_left",               5,   INT32_MIN, 250, false},
    {"n5_far_right",              5,   INT32_MAX, 250, false},
    {"n0_one_pixel",              0,   250, 250, true},
    {"n0_top_left",               0,   0,   0,   true},
    {"n0_bottom_right",           0,   499, 499, true},
    {"n0_column_w",               0,   500, 250, false},
    {"n0_row_minus_1",            0,   250, -1,  false},
    {"n249_spans_the_surface",    249, 249, 250, true},
    {"n249_one_column_right",     249, 251, 250, false},
    {"n250_never_fits",           250, 250, 250, false},
    {"n255_never_fits",           255, 250, 250, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Figures, MarkPointAt, testing::ValuesIn(CrossCases),
                         [](const testing::TestParamInfo<CrossCase>& info) { return std::string(info.param.name); });

TEST_F(FiguresTest, DefaultCrossAtTheCentre) {
    draw.MarkPoint(World(1, 2), 5, 0, 0, 200);
    std::vector<Pixel> expected;
    for (int x = 138; x <= 148; ++x) expected.push_back({x, 286});
    for (int y = 281; y <= 291; ++y)
        if (y != 286) expected.push_back({143, y});
    const TSurface& image = Picture();
    EXPECT_TRUE(HasExactlyPixels(image, BlueRgb, expected));
    EXPECT_EQ(NonWhiteCount(image), expected.size());
    const std::uint8_t* centre = image.ScanLine(286) + 3 * 143;
    EXPECT_EQ(centre[0], 200);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[2], 0);
}

TEST_F(FiguresTest, DefaultTriangleIsItsThreePixelLines) {
    draw.RasterTriangle(World(1, 1), World(5, 2), World(4, 0), 0, 160, 160);

    TPicture lines;
    Prepare(lines);
    lines.RasterLine({143, 357}, {429, 286}, 0, 160, 160);
    lines.RasterLine({429, 286}, {357, 429}, 0, 160, 160);
    lines.RasterLine({357, 429}, {143, 357}, 0, 160, 160);

    const TSurface& image = Picture();
    EXPECT_TRUE(HasExactlyPixels(image, TealRgb, PixelsOf(lines.Surface(), TealRgb)));
    EXPECT_EQ(NonWhiteCount(image), NonWhiteCount(lines.Surface()));
    for (const Pixel& vertex : {Pixel{143, 357}, Pixel{429, 286}, Pixel{357, 429}})
        EXPECT_EQ(PixelAt(image, vertex.x, vertex.y), TealRgb) << vertex;
}

struct OutsideCase {
    const char* name;
    THPoint a, b, c;
    TPixelPoint from, to;  // the one side left
};
void PrintTo(const OutsideCase& c, std::ostream* out) { *out << c.name; }

class TriangleWithAVertexOutside : public FiguresTest, public testing::WithParamInterface<OutsideCase> {};

TEST_P(TriangleWithAVertexOutside, ShowsOnlyTheSideBetweenTheOtherTwo) {
    const OutsideCase& c = GetParam();
    draw.RasterTriangle(c.a, c.b, c.c, 0, 160, 160);
    TPicture side;
    Prepare(side);
    side.RasterLine(c.from, c.to, 0, 160, 160);
    const TSurface& expected = side.Surface();
    const TSurface& image = Picture();
    EXPECT_TRUE(HasExactlyPixels(image, TealRgb, PixelsOf(expected, TealRgb)));
    EXPECT_EQ(NonWhiteCount(image), NonWhiteCount(expected));
}

// clang-format off
const OutsideCase OutsideCases[] = {
    // x = 6 maps to column 500 and y = -1 to row 500, one pixel beyond the surface
    {"c_on_right_edge",  {1, 1, 1},    {5, 2, 1}, {6, 0, 1}, {143, 357}, {429, 286}},
    {"a_on_bottom_edge", {1, -1, 1},   {5, 2, 1}, {4, 0, 1}, {429, 286}, {357, 429}},
    {"a_left_of_window", {-1.5, 1, 1}, {5, 2, 1}, {4, 0, 1}, {429, 286}, {357, 429}},
    {"b_above_window",   {1, 1, 1},    {5, 7, 1}, {4, 0, 1}, {357, 429}, {143, 357}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Figures, TriangleWithAVertexOutside, testing::ValuesIn(OutsideCases),
                         [](const testing::TestParamInfo<OutsideCase>& info) { return std::string(info.param.name); });

TEST_F(FiguresTest, RasterFiguresReadNeitherWNorThePenWidth) {
    draw.Canvas().Pen.Width = 7;
    draw.RasterSegment(World(2, 4, 2), World(1, 1, 0), 0, 160, 160);  // world (2, 4) and (1, 1)
    draw.MarkPoint(World(5, 5, 2), 0, 0, 0, 200);                     // world (5, 5)

    TPicture expected;
    Prepare(expected);
    expected.RasterLine({214, 143}, {143, 357}, 0, 160, 160);
    const TSurface& image = Picture();
    EXPECT_TRUE(HasExactlyPixels(image, TealRgb, PixelsOf(expected.Surface(), TealRgb)));
    EXPECT_TRUE(HasExactlyPixels(image, BlueRgb, {{429, 71}}));
    EXPECT_EQ(NonWhiteCount(image), PixelsOf(image, TealRgb).size() + 1);
}

// One pen figure with a one-pixel pen: the pixels it leaves in the distinct colour.
struct PenCase {
    const char* name;
    bool horizontal;  // HorzPenLine(from, to, fixed), else VertPenLine(from, to, fixed)
    double from, to, fixed;
    Pixel first, last;  // the pixels run along one row or one column from first to last
};
void PrintTo(const PenCase& c, std::ostream* out) { *out << c.name; }

class PenLineOnePixel : public FiguresTest, public testing::WithParamInterface<PenCase> {};

TEST_P(PenLineOnePixel, LeavesOutTheSecondEnd) {
    const PenCase& c = GetParam();
    if (c.horizontal) draw.HorzPenLine(c.from, c.to, c.fixed, Distinct.r, Distinct.g, Distinct.b);
    else draw.VertPenLine(c.from, c.to, c.fixed, Distinct.r, Distinct.g, Distinct.b);
    std::vector<Pixel> expected;
    if (c.horizontal)
        for (int x = c.first.x; x <= c.last.x; ++x) expected.push_back({x, c.first.y});
    else
        for (int y = c.first.y; y <= c.last.y; ++y) expected.push_back({c.first.x, y});
    const TSurface& image = Picture();
    EXPECT_TRUE(HasExactlyPixels(image, Distinct, expected));
    EXPECT_EQ(NonWhiteCount(image), expected.size());
}

// clang-format off
const PenCase PenCases[] = {
    // (0, 429) to (500, 429): the end lies outside anyway
    {"horizontal_x_axis",          true,  -1,   6,   0, {0, 429},  {499, 429}},
    // (500, 429) to (0, 429): column 0 is the end left out
    {"horizontal_right_to_left",   true,  6,    -1,  0, {1, 429},  {499, 429}},
    // (71, 500) towards (71, 0): row 500 lies outside, row 0 is the end left out
    {"vertical_y_axis",            false, -1,   6,   0, {71, 1},   {71, 499}},
    {"vertical_top_down",          false, 6,    -1,  0, {71, 0},   {71, 499}},
    // ends millions of pixels away are clipped, not dropped
    {"horizontal_far_ends",        true,  -1e6, 1e6, 0, {0, 429},  {499, 429}},
    {"vertical_far_ends",          false, -1e6, 1e6, 0, {71, 0},   {71, 499}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Figures, PenLineOnePixel, testing::ValuesIn(PenCases),
                         [](const testing::TestParamInfo<PenCase>& info) { return std::string(info.param.name); });

TEST_F(FiguresTest, PenLineKeepsItsColourAndEndsAtItsEndPoint) {
    TCanvas& canvas = draw.Canvas();
    canvas.Pen.Width = 1;
    draw.PenLine(World(0, 0), World(2, 4), Distinct.r, Distinct.g, Distinct.b);  // (71, 429) to (214, 143)
    EXPECT_EQ(canvas.Pen.Color, 0x1E140Au);
    EXPECT_EQ(canvas.PenPos(), (TPixelPoint{214, 143}));
    EXPECT_EQ(canvas.Pen.Width, 1);

    const TSurface& image = Picture();
    const std::vector<Pixel> line = PixelsOf(image, Distinct);
    EXPECT_EQ(NonWhiteCount(image), line.size()) << "the slanted line is all in the figure's colour";
    EXPECT_EQ(line.size(), 286u);  // one pixel in each of its 286 rows, the end pixel's row left out
}

TEST_F(FiguresTest, SlantedPenLineLeavesOutItsEndPixel) {
    // Upward and to the right: a one-pixel pen leaves out the end point, whichever way the line runs.
    draw.PenLine(World(0, 0), World(2, 4), Distinct.r, Distinct.g, Distinct.b);  // (71, 429) to (214, 143)
    const TSurface& image = Picture();
    EXPECT_EQ(PixelAt(image, 71, 429), Distinct) << "start pixel";
    EXPECT_EQ(PixelAt(image, 214, 143), WhiteRgb) << "end pixel";
}

// What the wide-line drawer was asked to draw.
struct WideLine {
    TPixelPoint from, to;
    TColor color;
    int width;
};
std::vector<WideLine> wideLines;

TEST_F(FiguresTest, PenLineWithAWidePenGoesToTheWideLineDrawer) {
    wideLines.clear();
    SetWideLineDrawer([](TSurface&, TPixelPoint from, TPixelPoint to, TColor color, int width) {
        wideLines.push_back({from, to, color, width});
    });
    draw.Canvas().Pen.Width = 3;
    draw.HorzPenLine(-1, 6, 0, Distinct.r, Distinct.g, Distinct.b);
    SetWideLineDrawer(nullptr);
    ASSERT_EQ(wideLines.size(), 1u);
    EXPECT_EQ(wideLines[0].from, (TPixelPoint{0, 429}));
    EXPECT_EQ(wideLines[0].to, (TPixelPoint{500, 429}));
    EXPECT_EQ(wideLines[0].color, ColorOf(Distinct.r, Distinct.g, Distinct.b));
    EXPECT_EQ(wideLines[0].width, 3);
    EXPECT_EQ(NonWhiteCount(Picture()), 0u) << "the canvas drew a wide line itself";
}

}  // namespace
}  // namespace kelvane
