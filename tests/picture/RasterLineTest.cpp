// The line rasteriser: exact pixel lists, the rejection of ends off the surface, the
// properties of many seeded random lines, the colour bytes, and the order with canvas
// drawing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "picture/Picture.h"
#include "support/SurfacePixels.h"

namespace kelvane {
namespace {

using test::HasExactlyPixels;
using test::Pixel;
using test::PixelAt;
using test::TealRgb;

constexpr std::int32_t Int32Min = INT32_MIN;
constexpr std::int32_t Int32Max = INT32_MAX;

// The pixels of the line from the closed form of the decision rule: along the driving axis,
// step k puts the minor coordinate at k * b / a rounded to the nearest integer, an exact half
// staying on the start's side. The line runs from its left end.
std::vector<Pixel> ReferenceLine(TPixelPoint p1, TPixelPoint p2) {
    // Exchanges the ends when the second lies to the left, so every line is walked from its left
    // end; with equal columns the given order stays and the sign of dy picks the direction.
    if (p2.x < p1.x) std::swap(p1, p2);
    // The differences are taken in 64 bits, so ends at the 32-bit extremes cannot overflow:
    // INT32_MAX - INT32_MIN is 4294967295.
    const std::int64_t dx = std::int64_t{p2.x} - p1.x, dy = std::int64_t{p2.y} - p1.y;
    // sy is the step of y along the line; it is 1 for a horizontal line, where it never moves y.
    const std::int64_t ady = std::llabs(dy), sy = dy < 0 ? -1 : 1;
    // A diagonal counts as shallow, so it is driven along x.
    const bool shallow = dx >= ady;
    // a is the length along the driving axis and b along the minor one, both at least 0.
    const std::int64_t a = shallow ? dx : ady, b = shallow ? ady : dx;
    std::vector<Pixel> pixels;
    for (std::int64_t k = 0; k <= a; ++k) {
        // The numerator is never negative, so the division rounds down, giving k * b / a rounded
        // to nearest with an exact half kept low. For (0, 0) to (4, 2), a = 4 and b = 2: k = 1
        // gives 7 / 8 = 0, k = 2 gives 11 / 8 = 1, k = 3 gives 15 / 8 = 1. a = 0 is a single pixel
        // and would divide by zero.
        const std::int64_t minor = a == 0 ? 0 : (2 * k * b + a - 1) / (2 * a);
        // A steep line adds the minor step to x and the signed step to y. From (2, 4) to (4, 0),
        // sy is -1 and k = 1, 2 give (2, 3) and (3, 2).
        if (shallow) pixels.push_back({static_cast<int>(p1.x + k), static_cast<int>(p1.y + sy * minor)});
        else pixels.push_back({static_cast<int>(p1.x + minor), static_cast<int>(p1.y + sy * k)});
    }
    // Holds a + 1 pixels in walk order, not sorted.
    return pixels;
}

// Every pixel that is not white, row by row: a fast scan for the many random lines.
std::vector<Pixel> NonWhitePixels(const TSurface& image) {
    // The scan runs row by row and left to right, so two scans of the same pixels give equal
    // vectors whatever order they were drawn in.
    std::vector<Pixel> pixels;
    for (int y = 0; y < image.Height(); ++y) {
        // Each pixel takes three bytes of the row, so pixel x starts at byte 3 * x; the AND of its
        // three bytes is 255 only when all three are 255.
        const std::uint8_t* row = image.ScanLine(y);
        for (int x = 0; x < image.Width(); ++x)
            if ((row[3 * x] & row[3 * x + 1] & row[3 * x + 2]) != 255) pixels.push_back({x, y});
    }
    return pixels;
}

class RasterLineTest : public testing::Test {
protected:
    // Each test begins on a freshly sized 500 x 500 surface, which the tests expect to be all
    // white.
    void SetUp() override { draw.SetDrawSize(500, 500); }
    const TSurface& Picture() { return draw.Surface(); }
    // Red 0, green 160, blue 160: the colour the tests compare with TealRgb.
    void Teal(TPixelPoint p1, TPixelPoint p2) { draw.RasterLine(p1, p2, 0, 160, 160); }

    // Whitens the given pixels through the row access, leaving the surface white again.
    void Erase(const std::vector<Pixel>& pixels) {
        for (const Pixel& p : pixels) {
            // Writes through the surface's mutable rows, which lets the random test reuse one
            // surface for all its lines, as long as it was all white before the line was drawn.
            std::uint8_t* pixel = draw.Surface().Rows().ScanLine(p.y) + 3 * p.x;
            pixel[0] = pixel[1] = pixel[2] = 255;
        }
    }

    TPicture draw;
};

struct LineCase {
    const char* name;
    TPixelPoint p1, p2;
    std::vector<Pixel> pixels;
};
// gtest then prints only the case's name when a test fails.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class RasterLinePixels : public RasterLineTest, public testing::WithParamInterface<LineCase> {};

TEST_P(RasterLinePixels, AreExactlyTheListedOnes) {
    const LineCase& c = GetParam();
    Teal(c.p1, c.p2);
    const TSurface& image = Picture();
    EXPECT_TRUE(HasExactlyPixels(image, TealRgb, c.pixels));
    // The non-white count must equal the list's size, so a stray pixel in any colour also fails.
    EXPECT_EQ(NonWhitePixels(image).size(), c.pixels.size());
}

// clang-format off
const LineCase LineCases[] = {
    // at the first step e = 0, and the row stays
    {"shallow_down_tie_stays",       {0, 0},     {4, 2},     {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
    {"shallow_down_right_to_left",   {4, 2},     {0, 0},     {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
    {"shallow_down_one_row",         {0, 0},     {5, 1},     {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}}},
    {"shallow_up_tie_stays",         {0, 2},     {4, 0},     {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}}},
    {"shallow_up_one_row",           {0, 1},     {5, 0},     {{0, 1}, {1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 0}}},
    {"steep_down",                   {0, 0},     {2, 4},     {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
    {"steep_down_right_to_left",     {2, 4},     {0, 0},     {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
    {"steep_up_mirrors_steep_down",  {0, 4},     {2, 0},     {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {2, 0}}},
    // drawn from its left end (2, 4) upward, not from (4, 0) leftward
    {"steep_left_down_from_left_end", {4, 0},    {2, 4},     {{2, 4}, {2, 3}, {3, 2}, {3, 1}, {4, 0}}},
    {"vertical_down",                {3, 1},     {3, 5},     {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}},
    {"vertical_up",                  {3, 5},     {3, 1},     {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}},
    {"horizontal",                   {2, 3},     {6, 3},     {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
    {"horizontal_right_to_left",     {6, 3},     {2, 3},     {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
    {"diagonal_down",                {1, 1},     {4, 4},     {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    {"diagonal_up",                  {1, 4},     {4, 1},     {{1, 4}, {2, 3}, {3, 2}, {4, 1}}},
    {"diagonal_up_right_to_left",    {4, 1},     {1, 4},     {{1, 4}, {2, 3}, {3, 2}, {4, 1}}},
    {"single_pixel",                 {7, 9},     {7, 9},     {{7, 9}}},
    {"single_pixel_last_corner",     {499, 499}, {499, 499}, {{499, 499}}},
    {"ends_on_last_column_and_row",  {495, 497}, {499, 499}, {{495, 497}, {496, 497}, {497, 498}, {498, 498}, {499, 499}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(RasterLine, RasterLinePixels, testing::ValuesIn(LineCases),
                         [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Lines at the border of the 500 x 500 surface: drawn whole (count pixels) or not at all.
struct BorderCase {
    const char* name;
    TPixelPoint p1, p2;
    // A nonzero count is the line's full pixel count, the longer of its two spans plus one.
    std::size_t count;  // 0: rejected
};
void PrintTo(const BorderCase& c, std::ostream* out) { *out << c.name; }

class RasterLineBorder : public RasterLineTest, public testing::WithParamInterface<BorderCase> {};

TEST_P(RasterLineBorder, DrawsTheWholeLineOrNothing) {
    const BorderCase& c = GetParam();
    Teal(c.p1, c.p2);
    const TSurface& image = Picture();
    // A rejected line must leave the whole surface white.
    if (c.count == 0) {
        EXPECT_TRUE(NonWhitePixels(image).empty());
        return;
    }
    const std::vector<Pixel> expected = ReferenceLine(c.p1, c.p2);
    // Stops at once when the table's count disagrees with the reference: "to_column_499" runs from
    // column 10 to 499, 490 pixels; "shallow_across" has dx = 499, so 500.
    ASSERT_EQ(expected.size(), c.count);
    EXPECT_TRUE(HasExactlyPixels(image, TealRgb, expected));
    EXPECT_EQ(NonWhitePixels(image).size(), c.count);
    // Both ends must be drawn, even those on column or row 499.
    EXPECT_EQ(PixelAt(image, c.p1.x, c.p1.y), TealRgb);
    EXPECT_EQ(PixelAt(image, c.p2.x, c.p2.y), TealRgb);
}

// clang-format off
const BorderCase BorderCases[] = {
    {"to_column_499",               {10, 10},  {499, 10},  490},
    {"from_column_499",             {499, 10}, {10, 10},   490},
    {"second_end_column_500",       {10, 10},  {500, 10},  0},
    {"first_end_column_500",        {500, 10}, {10, 10},   0},
    {"to_row_499",                  {10, 10},  {10, 499},  490},
    {"second_end_row_500",          {10, 10},  {10, 500},  0},
    {"first_end_row_500",           {10, 500}, {10, 10},   0},
    {"first_end_column_minus_1",    {-1, 10},  {10, 10},   0},
    {"second_end_column_minus_1",   {10, 10},  {-1, 10},   0},
    {"first_end_row_minus_1",       {10, -1},  {10, 10},   0},
    {"second_end_row_minus_1",      {10, 10},  {10, -1},   0},
    {"corner_to_corner",            {0, 0},    {499, 499}, 500},
    {"corner_to_corner_up",         {0, 499},  {499, 0},   500},
    {"steep_across",                {0, 499},  {17, 0},    500},
    {"shallow_across",              {499, 3},  {0, 250},   500},
    {"int32_extremes",              {Int32Min, Int32Min}, {Int32Max, Int32Max}, 0},
    {"int32_extremes_reversed",     {Int32Max, 0},        {Int32Min, 0},        0},
    {"one_end_at_int32_max",        {250, 250}, {Int32Max, 250}, 0},
    {"one_end_at_int32_min",        {250, 250}, {250, Int32Min}, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(RasterLine, RasterLineBorder, testing::ValuesIn(BorderCases),
                         [](const testing::TestParamInfo<BorderCase>& info) { return std::string(info.param.name); });

TEST_F(RasterLineTest, RandomLinesAreSymmetricAndCoverOnePixelPerStep) {
    // A fixed generator and plain modulo, so the lines are the same with every library.
    std::mt19937 random(20240611u);
    // Braced initialisers evaluate their calls from left to right, so the draws of x and y come in
    // a fixed order. high - low + 1 is 500 or 17, and the result lies in [low, high].
    const auto coordinate = [&](std::int32_t low, std::int32_t high) {
        return low + static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(high - low + 1));
    };
    for (int i = 0; i < 400; ++i) {
        TPixelPoint p1{coordinate(0, 499), coordinate(0, 499)}, p2;
        if (i % 2 == 0) {
            p2 = {coordinate(0, 499), coordinate(0, 499)};
        } else {  // short lines, in every octant
            // The clamp holds the end on the surface, so a line near an edge can come out shorter
            // than its offset.
            p2 = {std::clamp(p1.x + coordinate(-8, 8), 0, 499), std::clamp(p1.y + coordinate(-8, 8), 0, 499)};
        }
        SCOPED_TRACE(testing::Message() << "line " << i << ": (" << p1.x << ", " << p1.y << ") to (" << p2.x << ", "
                                        << p2.y << ")");

        // Draws, records and whitens the line, then does the same with the ends exchanged, so the
        // next line again starts on a white surface.
        Teal(p1, p2);
        const std::vector<Pixel> forward = NonWhitePixels(Picture());
        Erase(forward);
        Teal(p2, p1);
        const std::vector<Pixel> backward = NonWhitePixels(Picture());
        Erase(backward);

        EXPECT_EQ(forward, backward) << "exchanging the ends changed the pixels";
        const std::int32_t dx = std::abs(p2.x - p1.x), dy = std::abs(p2.y - p1.y);
        // One pixel per step of the driving axis; the checks below count on this, so a mismatch
        // ends the test.
        ASSERT_EQ(forward.size(), static_cast<std::size_t>(std::max(dx, dy) + 1));
        EXPECT_TRUE(std::find(forward.begin(), forward.end(), Pixel{p1.x, p1.y}) != forward.end());
        EXPECT_TRUE(std::find(forward.begin(), forward.end(), Pixel{p2.x, p2.y}) != forward.end());
        std::vector<int> columns, rows;
        for (const Pixel& p : forward) {
            columns.push_back(p.x);
            rows.push_back(p.y);
        }
        std::sort(columns.begin(), columns.end());
        std::sort(rows.begin(), rows.end());
        // A diagonal, with dx equal to dy, passes both checks.
        if (dx >= dy) {
            EXPECT_TRUE(std::adjacent_find(columns.begin(), columns.end()) == columns.end())
                << "two pixels in one column";
        }
        if (dy >= dx) {
            EXPECT_TRUE(std::adjacent_find(rows.begin(), rows.end()) == rows.end()) << "two pixels in one row";
        }

        // Both are sorted before comparing, since the walk order of the reference and the row
        // order of the scan differ.
        std::vector<Pixel> expected = ReferenceLine(p1, p2), sorted = forward;
        std::sort(expected.begin(), expected.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, expected) << "differs from the closed form of the decision rule";
        // HasFailure covers every earlier failure in this test, so the loop stops after the first
        // line that failed.
        if (HasFailure()) break;  // one failing line tells enough
    }
}

struct ColourCase {
    const char* name;
    TPixelPoint p1, p2;
    std::uint8_t red, green, blue;
};
void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }

class RasterLineColour : public RasterLineTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(RasterLineColour, IsStoredAsBlueGreenRedInThreeBytes) {
    const ColourCase& c = GetParam();
    // Distinct values for the three channels make a swap of red and blue show up.
    draw.RasterLine(c.p1, c.p2, c.red, c.green, c.blue);
    const TSurface& image = Picture();
    const std::vector<Pixel> line = ReferenceLine(c.p1, c.p2);
    for (const Pixel& p : line) {
        const std::uint8_t* bytes = image.ScanLine(p.y) + 3 * p.x;
        EXPECT_EQ(bytes[0], c.blue) << p;
        EXPECT_EQ(bytes[1], c.green) << p;
        EXPECT_EQ(bytes[2], c.red) << p;
    }
    // A fourth byte written, or a pixel off the line, would show as another non-white pixel.
    EXPECT_EQ(NonWhitePixels(image).size(), line.size());
}

// clang-format off
const ColourCase ColourCases[] = {
    {"teal_horizontal",   {10, 20},  {30, 20},  0,  160, 160},
    {"teal_vertical",     {10, 20},  {10, 40},  0,  160, 160},
    {"teal_steep",        {10, 20},  {14, 40},  0,  160, 160},
    {"distinct_shallow",  {10, 40},  {40, 30},  10, 20,  30},
    {"distinct_diagonal", {499, 0},  {480, 19}, 10, 20,  30},
    {"distinct_vertical", {499, 499}, {499, 480}, 10, 20, 30},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(RasterLine, RasterLineColour, testing::ValuesIn(ColourCases),
                         [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

// The red canvas line passes column 100 near row 50, so the teal line drawn afterwards must cover
// it there.
TEST_F(RasterLineTest, CoversACanvasLineDrawnBefore) {
    TCanvas& canvas = draw.Canvas();
    canvas.Pen.Color = ColorOf(255, 0, 0);
    canvas.MoveTo(0, 0);
    canvas.LineTo(200, 100);  // slanted: the canvas's own walk, just before the raster line
    Teal({100, 0}, {100, 99});

    const TSurface& image = Picture();
    for (int y = 0; y <= 99; ++y) EXPECT_EQ(PixelAt(image, 100, y), TealRgb) << "row " << y;
    const std::vector<Pixel> red = test::PixelsOf(image, test::RedRgb);
    // Shows that the canvas line was drawn, so that the column check below has red pixels to test.
    EXPECT_GT(red.size(), 150u);
    for (const Pixel& p : red) EXPECT_NE(p.x, 100) << p;
}

}  // namespace
}  // namespace kelvane
