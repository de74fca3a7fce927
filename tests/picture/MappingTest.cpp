// The drawing surface and the world-to-pixel mapping: SetDrawSize, SetWindow, PixelX,
// PixelY and ClearImage on a 500 x 500 surface.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ios>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

#include "numerics/Errors.h"
#include "picture/Picture.h"
#include "support/Bits.h"
#include "support/ErrorOf.h"
#include "support/SurfacePixels.h"

namespace kelvane {
namespace {

using test::ErrorOf;
using test::SameBits;

using test::EveryPixelIsOneOf;
using test::PixelAt;
using test::PixelsOf;
using test::Rgb;
using test::WhiteRgb;

// NaN and infinity are world values that PixelX and PixelY must reject with the invalid-operation
// message.
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// These are the messages ErrorOf reports for the three floating-point faults; a case points at one
// of them, or holds a null pointer when it expects no error.
const std::string DivisionByZero = "Floating point division by zero";
const std::string Invalid = "Invalid floating point operation";
const std::string Overflow = "Floating point overflow";

// 500/7 and 6 * (500/7) as stored: the default window's scale and row offset.
constexpr double Scale500Over7 = 0x1.1db6db6db6db7p+6;    // 71.428571428571431
// The expected coefficients fit column = OffsetX + x * ScaleX and row = OffsetY - y * ScaleY, so
// with this offset y = 6 lands on row 0 and y = -1 on row 500.
constexpr double OffsetY500Over7 = 0x1.ac92492492492p+8;  // 428.57142857142856

// The four mapping values read back from a picture, kept as plain fields so a test can copy them
// and change one before comparing.
struct Coefficients {
    double scaleX, scaleY, offsetX, offsetY;
};

// Takes a snapshot of the current mapping; FailingSetWindow uses it to keep the values from before
// the failing call.
Coefficients CoefficientsOf(const TPicture& draw) { return {draw.ScaleX, draw.ScaleY, draw.OffsetX, draw.OffsetY}; }

// Compares bit patterns, not values, so -0.0 against 0.0 or a last-bit difference in 500/7 fails;
// each field reports its own name.
void ExpectCoefficients(const TPicture& draw, const Coefficients& expected) {
    EXPECT_TRUE(SameBits(draw.ScaleX, expected.scaleX)) << "ScaleX";
    EXPECT_TRUE(SameBits(draw.ScaleY, expected.scaleY)) << "ScaleY";
    EXPECT_TRUE(SameBits(draw.OffsetX, expected.offsetX)) << "OffsetX";
    EXPECT_TRUE(SameBits(draw.OffsetY, expected.offsetY)) << "OffsetY";
}

// Each test gets a 500 x 500 surface with no window set, so every test sets the window it needs.
class MappingTest : public testing::Test {
protected:
    void SetUp() override { draw.SetDrawSize(500, 500); }
    const TSurface& Picture() { return draw.Surface(); }

    TPicture draw;
};

TEST_F(MappingTest, DefaultWindowStoresScaleAndOffsets) {
    draw.SetWindow(-1, 6, -1, 6);
    // Both axes span 7 units over 500 pixels, so the two scales are equal. OffsetX is -x1 * ScaleX
    // = 500/7 and OffsetY is y2 * ScaleY = 6 * 500/7.
    ExpectCoefficients(draw, {Scale500Over7, Scale500Over7, Scale500Over7, OffsetY500Over7});
}

TEST_F(MappingTest, DefaultWindowMapsEachWholeWorldUnit) {
    draw.SetWindow(-1, 6, -1, 6);
    // clang-format off
    struct Row { double world; std::int32_t column, row; };
    // Columns rise with x and rows fall with y. For example, world 2 gives column 3 * 500/7 =
    // 214.29, rounded to 214, and row 4 * 500/7 = 285.71, rounded to 286.
    const Row rows[] = {
        {-1,   0, 500},
        { 0,  71, 429},
        { 1, 143, 357},
        { 2, 214, 286},
        { 3, 286, 214},
        { 4, 357, 143},
        { 5, 429,  71},
        { 6, 500,   0},  // the right and bottom edges of the window lie one pixel outside
    };
    // clang-format on
    for (const Row& r : rows) {
        // The loop body runs eight times, so the trace names the world value behind each failure.
        SCOPED_TRACE(testing::Message() << "world " << r.world);
        EXPECT_EQ(draw.PixelX(r.world), r.column);
        EXPECT_EQ(draw.PixelY(r.world), r.row);
    }
}

// One world coordinate under one window, mapped along one axis: the pixel or the error.
struct PixelCase {
    const char* name;
    // This window is passed to SetWindow; the surface stays 500 x 500.
    double x1, x2, y1, y2;
    char axis;  // 'x' or 'y'
    double world;
    // The expected pixel, read only when error is null.
    std::int32_t pixel;
    const std::string* error;  // nullptr: no error
};
void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.name; }

class PixelOf : public MappingTest, public testing::WithParamInterface<PixelCase> {};

TEST_P(PixelOf, RoundsOnceToNearestEvenOrFails) {
    const PixelCase& c = GetParam();
    draw.SetWindow(c.x1, c.x2, c.y1, c.y2);
    // The preset keeps the variable defined when the call fails before assigning; it is compared
    // only in the no-error branch.
    std::int32_t pixel = -12345;
    // ErrorOf runs the mapping call and returns its error message, which the success branch
    // requires to be empty.
    const std::string error = ErrorOf([&] { pixel = c.axis == 'x' ? draw.PixelX(c.world) : draw.PixelY(c.world); });
    if (c.error) {
        // Hexfloat prints the world value exactly, so tiny offsets such as 0x1p-60 show in the
        // failure output.
        EXPECT_EQ(error, *c.error) << std::hexfloat << "world " << c.world;
    } else {
        EXPECT_EQ(error, "") << std::hexfloat << "world " << c.world;
        EXPECT_EQ(pixel, c.pixel) << std::hexfloat << "world " << c.world;
    }
}

// Windows: (-1, 7) gives ScaleX = OffsetX = 62.5; (-0.5, 499.5) gives scale 1 with offsets
// 0.5 and 499.5, so pixels land on exact halves; (0, 500) maps x to itself.
// clang-format off
const PixelCase PixelCases[] = {
    {"x_62_5_to_even_62",          -1,    7,    -1,    6,   'x', 0,             62,          nullptr},
    {"x_125",                      -1,    7,    -1,    6,   'x', 1,             125,         nullptr},
    {"x_187_5_to_even_188",        -1,    7,    -1,    6,   'x', 2,             188,         nullptr},
    {"x_left_edge",                -1,    7,    -1,    6,   'x', -1,            0,           nullptr},
    {"x_right_edge_outside",       -1,    7,    -1,    6,   'x', 7,             500,         nullptr},
    {"x_minus_0_5_to_0",           -0.5,  499.5, -0.5, 499.5, 'x', -1,          0,           nullptr},
    {"x_0_5_to_0",                 -0.5,  499.5, -0.5, 499.5, 'x', 0,           0,           nullptr},
    {"x_1_5_to_2",                 -0.5,  499.5, -0.5, 499.5, 'x', 1,           2,           nullptr},
    // 0.5 + 2^-60 is above the half only in extended precision; a double sum would tie to 0.
    {"x_sum_kept_extended",        -0.5,  499.5, -0.5, 499.5, 'x', 0x1p-60,     1,           nullptr},
    {"y_499_5_to_500",             -0.5,  499.5, -0.5, 499.5, 'y', 0,           500,         nullptr},
    {"y_498_5_to_498",             -0.5,  499.5, -0.5, 499.5, 'y', 1,           498,         nullptr},
    {"y_minus_0_5_to_0",           -0.5,  499.5, -0.5, 499.5, 'y', 500,         0,           nullptr},
    // 499.5 - 2^-50 is below the half only in extended precision.
    {"y_difference_kept_extended", -0.5,  499.5, -0.5, 499.5, 'y', 0x1p-50,     499,         nullptr},
    {"x_reversed_6_to_left_edge",  6,     -1,   -1,    6,   'x', 6,             0,           nullptr},
    {"x_reversed_0",               6,     -1,   -1,    6,   'x', 0,             429,         nullptr},
    {"x_reversed_minus_1",         6,     -1,   -1,    6,   'x', -1,            500,         nullptr},
    {"y_reversed_6_to_bottom",     -1,    6,    6,     -1,  'y', 6,             500,         nullptr},
    {"y_reversed_minus_1_to_top",  -1,    6,    6,     -1,  'y', -1,            0,           nullptr},
    {"x_int32_max",                0,     500,  0,     500, 'x', 2147483647.0,  2147483647,  nullptr},
    {"x_int32_max_plus_half",      0,     500,  0,     500, 'x', 2147483647.5,  0,           &Invalid},
    {"x_int32_max_minus_half",     0,     500,  0,     500, 'x', 2147483646.5,  2147483646,  nullptr},
    {"x_int32_min",                0,     500,  0,     500, 'x', -2147483648.0, INT32_MIN,   nullptr},
    {"x_int32_min_minus_half",     0,     500,  0,     500, 'x', -2147483648.5, INT32_MIN,   nullptr},
    {"x_int32_min_minus_one",      0,     500,  0,     500, 'x', -2147483649.0, 0,           &Invalid},
    {"x_1e9_default_window",       -1,    6,    -1,    6,   'x', 1e9,           0,           &Invalid},
    {"y_1e9_default_window",       -1,    6,    -1,    6,   'y', 1e9,           0,           &Invalid},
    {"x_nan",                      -1,    6,    -1,    6,   'x', Nan,           0,           &Invalid},
    {"y_infinity",                 -1,    6,    -1,    6,   'y', Inf,           0,           &Invalid},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Mapping, PixelOf, testing::ValuesIn(PixelCases),
                         [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

TEST_F(MappingTest, ReversedWindowHasNegativeScales) {
    draw.SetWindow(6, -1, 6, -1);
    // ScaleX = 500 / (x2 - x1) = 500 / -7, OffsetX = -x1 * ScaleX = 6 * 500/7, and OffsetY = y2 *
    // ScaleY = (-1) * (-500/7) = 500/7, so every sign flips against the default.
    ExpectCoefficients(draw, {-Scale500Over7, -Scale500Over7, OffsetY500Over7, Scale500Over7});
}

// A failing SetWindow stores nothing from the failing division on: the coefficients
// stored before it stay.
struct FailingWindow {
    const char* name;
    double x1, x2, y1, y2;
    // Every case sets this; it is dereferenced without a check.
    const std::string* error;
    bool storesScaleX;  // true: ScaleX = 62.5 (x from -1 to 7) was stored before the failure
};
void PrintTo(const FailingWindow& c, std::ostream* out) { *out << c.name; }

class FailingSetWindow : public MappingTest, public testing::WithParamInterface<FailingWindow> {};

TEST_P(FailingSetWindow, KeepsTheCoefficientsAfterTheFailure) {
    const FailingWindow& c = GetParam();
    // Starts from the default window, so the values that must survive are known.
    draw.SetWindow(-1, 6, -1, 6);
    Coefficients expected = CoefficientsOf(draw);
    // When only the y division fails, the new ScaleX is already stored. For example, x from -1 to
    // 7 leaves 62.5, while OffsetX, ScaleY and OffsetY keep their default values.
    if (c.storesScaleX) expected.scaleX = 62.5;
    EXPECT_EQ(ErrorOf([&] { draw.SetWindow(c.x1, c.x2, c.y1, c.y2); }), *c.error);
    ExpectCoefficients(draw, expected);
}

// clang-format off
const FailingWindow FailingWindows[] = {
    {"x1_equals_x2",          2,  2,  0,  1,         &DivisionByZero, false},
    {"all_four_equal",        3,  3,  3,  3,         &DivisionByZero, false},
    {"y1_equals_y2",          -1, 7,  4,  4,         &DivisionByZero, true},
    {"x_range_subnormal",     0,  0x1p-1074, 0, 1,   &Overflow,       false},  // 500 / 2^-1074 > DBL_MAX
    {"y_range_subnormal",     -1, 7,  0,  0x1p-1074, &Overflow,       true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Mapping, FailingSetWindow, testing::ValuesIn(FailingWindows),
                         [](const testing::TestParamInfo<FailingWindow>& info) {
                             return std::string(info.param.name);
                         });

TEST(MappingSetDrawSize, GivesAWhiteSurfaceOf24Bits) {
    TPicture draw;
    draw.SetDrawSize(500, 500);
    const TSurface& image = draw.Surface();
    EXPECT_EQ(image.Width(), 500);
    EXPECT_EQ(image.Height(), 500);
    // A 24-bit row needs at least 3 bytes per pixel and is padded to a multiple of 4. For 500
    // pixels, 1500 bytes is already aligned.
    EXPECT_GE(image.Stride(), 3 * 500);
    EXPECT_EQ(image.Stride() % 4, 0);
    // A new surface starts white in every pixel.
    EXPECT_EQ(PixelsOf(image, WhiteRgb).size(), 500u * 500u);
}

TEST(MappingSetDrawSize, GrowingKeepsTheOldPixelsAndWhitensTheNew) {
    TPicture draw;
    draw.SetDrawSize(300, 200);
    // Fills the whole 300 x 200 surface with teal before it grows.
    draw.ClearImage(0, 160, 160);
    // The mapping follows the surface's size.
    draw.SetWindow(0, 3, 0, 2);
    // x1 = 0 gives a negative-zero OffsetX; SameBits would reject +0.0 there. OffsetY = y2 *
    // ScaleY = 2 * 100.
    ExpectCoefficients(draw, {100, 100, -0.0, 200});

    draw.SetDrawSize(500, 500);
    const TSurface& image = draw.Surface();
    ASSERT_EQ(image.Width(), 500);
    ASSERT_EQ(image.Height(), 500);
    // The old pixels stay in the top-left block. Column 300 and row 200 are the first new ones,
    // and they come out white.
    EXPECT_EQ(PixelsOf(image, test::TealRgb).size(), 300u * 200u);
    EXPECT_EQ(PixelAt(image, 299, 199), test::TealRgb);
    EXPECT_EQ(PixelAt(image, 300, 199), WhiteRgb);
    EXPECT_EQ(PixelAt(image, 299, 200), WhiteRgb);
    EXPECT_EQ(PixelsOf(image, WhiteRgb).size(), 500u * 500u - 300u * 200u);
}

struct ClearCase {
    const char* name;
    std::uint8_t red, green, blue;
    // Checks that ClearImage leaves the pen width as it was, even for a pen far wider than a line
    // needs.
    int penWidth;
};
void PrintTo(const ClearCase& c, std::ostream* out) { *out << c.name; }

class ClearImageFills : public MappingTest, public testing::WithParamInterface<ClearCase> {};

TEST_P(ClearImageFills, EveryPixelWithTheColourBytesBlueGreenRed) {
    const ClearCase& c = GetParam();
    // Something to cover: a raster line and a slanted canvas line still being painted.
    draw.RasterLine({0, 0}, {499, 499}, 1, 2, 3);
    TCanvas& canvas = draw.Canvas();
    canvas.Pen.Width = c.penWidth;
    canvas.Pen.Color = ColorOf(4, 5, 6);
    // The pen line crosses the other diagonal in a fourth colour, so a leftover of either line
    // would show.
    canvas.MoveTo(499, 0);
    canvas.LineTo(0, 499);

    draw.ClearImage(c.red, c.green, c.blue);

    // ClearImage sets both the pen and the brush to the clear colour and leaves the width alone.
    const TColor color = ColorOf(c.red, c.green, c.blue);
    EXPECT_EQ(canvas.Pen.Color, color);
    EXPECT_EQ(canvas.Brush.Color, color);
    EXPECT_EQ(canvas.Pen.Width, c.penWidth);

    const TSurface& image = Picture();
    ASSERT_EQ(image.Width(), 500);
    ASSERT_EQ(image.Height(), 500);
    // Only the clear colour may remain anywhere, so neither diagonal may survive, whatever the pen
    // width.
    EXPECT_TRUE(EveryPixelIsOneOf(image, {{c.red, c.green, c.blue}}));
}

// clang-format off
const ClearCase ClearCases[] = {
    {"teal_pen_1",            0,   160, 160, 1},
    {"white_pen_1",           255, 255, 255, 1},
    {"distinct_bytes_pen_7",  10,  20,  30,  7},
    {"distinct_bytes_pen_300", 10, 20,  30,  300},  // the pen's band is wider than half the surface
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Mapping, ClearImageFills, testing::ValuesIn(ClearCases),
                         [](const testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
