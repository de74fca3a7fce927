// The desktop's edge of the canvas: wide lines drawn by Qt's painter straight into the
// surface's buffer, in turn with the canvas's own lines, and pictures copied out of the
// surface, which keep what they showed.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "geometry/Color.h"
#include "picture/Canvas.h"
#include "picture/Surface.h"
#include "platform/SurfaceImage.h"
#include "support/Pixels.h"

namespace kelvane {
namespace {

using test::BlueRgb;
using test::HasExactlyPixels;
using test::Pixel;
using test::PixelAt;
using test::PixelsOf;
using test::PurpleRgb;
using test::RedRgb;

constexpr int Min = std::numeric_limits<std::int32_t>::min();
constexpr int Max = std::numeric_limits<std::int32_t>::max();

constexpr TColor Red = ColorOf(255, 0, 0);
constexpr TColor Blue = ColorOf(0, 0, 200);
constexpr TColor Purple = ColorOf(160, 0, 160);
constexpr TColor Yellow = ColorOf(255, 255, 0);

// A surface with its canvas, its wide lines drawn by Qt.
struct TestSurface {
    TestSurface() { UseQtWideLines(); }
    TSurface surface;
    TCanvas canvas{surface};
    void SetSize(int width, int height) { surface.SetSize(width, height); }
    TCanvas& Canvas() { return canvas; }
    TRows Rows() { return surface.Rows(); }
    QImage Image() const { return SurfaceCopy(surface); }
};

class WideLineTest : public testing::Test {
protected:
    static constexpr int W = 20, H = 20;

    WideLineTest() { bitmap.SetSize(W, H); }

    void Line(TPixelPoint from, TPixelPoint to, TColor color) {
        canvas.Pen.Color = color;
        canvas.MoveTo(from.x, from.y);
        canvas.LineTo(to.x, to.y);
    }
    QImage Picture() { return bitmap.Image(); }

    TestSurface bitmap;
    TCanvas& canvas = bitmap.canvas;
};

TEST_F(WideLineTest, WideLinesFarOutsideTheSurfaceDrawNothing) {
    canvas.Pen.Width = 3;
    Line({Min, Max}, {Max - 5, Max}, Red);
    Line({Min, 30}, {Max, 31}, Red);
    EXPECT_EQ(PixelsOf(Picture(), RedRgb).size(), std::size_t{0});
}

TEST_F(WideLineTest, WidePenLineAcrossThe32BitRangeCoversItsRow) {
    canvas.Pen.Width = 3;
    Line({Min, 10}, {Max, 10}, Red);
    for (int x = 0; x < W; ++x) ASSERT_EQ(PixelAt(Picture(), x, 10), RedRgb) << "column " << x;
    for (const Pixel& p : PixelsOf(Picture(), RedRgb)) EXPECT_LE(std::abs(p.y - 10), 2) << p;
}

TEST_F(WideLineTest, WideSlantedLineFromThe32BitLimitsIsTheShortOneOnTheSurface) {
    // Corner to corner of the 32-bit plane, and a short line on the same diagonal whose ends
    // lie just beyond the surface: the same band of pixels.
    TestSurface shortLine;
    shortLine.SetSize(W, H);
    shortLine.Canvas().Pen.Color = Red;
    shortLine.Canvas().Pen.Width = 3;
    shortLine.Canvas().MoveTo(-10, -10);
    shortLine.Canvas().LineTo(W + 10, H + 10);
    const std::vector<Pixel> band = PixelsOf(shortLine.Image(), RedRgb);
    ASSERT_GT(band.size(), std::size_t{2 * W});
    canvas.Pen.Width = 3;
    Line({Min, Min}, {Max, Max}, Red);
    EXPECT_TRUE(HasExactlyPixels(Picture(), RedRgb, band));
}

TEST_F(WideLineTest, WidePenLinesAndDirectLinesCoverEachOtherInTurn) {
    canvas.Pen.Width = 3;
    Line({0, 4}, {W, 4}, Red);  // through Qt's painter: rows 3 to 5
    canvas.Pen.Width = 1;
    Line({0, 5}, {W, 5}, Blue);  // straight into the row: covers (5, 5)
    EXPECT_EQ(PixelAt(Picture(), 5, 5), BlueRgb);
    EXPECT_EQ(PixelAt(Picture(), 5, 4), RedRgb);
    canvas.Pen.Width = 3;
    Line({5, 0}, {5, H}, Purple);  // through the painter again: columns 4 to 6
    canvas.Pen.Width = 1;
    Line({0, 5}, {3, 5}, Red);  // direct, ending before it
    EXPECT_EQ(PixelAt(Picture(), 4, 5), PurpleRgb);
    EXPECT_EQ(PixelAt(Picture(), 5, 5), PurpleRgb);
    EXPECT_EQ(PixelAt(Picture(), 7, 5), BlueRgb);
    EXPECT_EQ(PixelAt(Picture(), 2, 5), RedRgb);
}

// ---------------------------------------------------------------------------------------
// A picture copied out of the surface keeps what it showed

struct DrawCase {
    const char* name;
    std::function<void(TestSurface&)> draw;
};
void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const DrawCase DrawCases[] = {
    {"direct_line",  [](TestSurface& b) { b.Canvas().MoveTo(0, 3);  b.Canvas().LineTo(20, 3); }},
    {"slanted_line", [](TestSurface& b) { b.Canvas().MoveTo(0, 0);  b.Canvas().LineTo(20, 13); }},
    {"painter_line", [](TestSurface& b) { b.Canvas().Pen.Width = 3; b.Canvas().MoveTo(0, 0); b.Canvas().LineTo(20, 13); }},
    {"text",         [](TestSurface& b) { b.Canvas().Brush.Color = Yellow; b.Canvas().TextOut(1, 1, "7"); }},
    {"rectangle",    [](TestSurface& b) { b.Canvas().Brush.Color = Yellow; b.Canvas().Rectangle(0, 0, 20, 20); }},
    {"row_write",    [](TestSurface& b) { b.Rows().ScanLine(10)[3 * 10] = 0; }},
};
// clang-format on

class DetachTest : public testing::TestWithParam<DrawCase> {};

TEST_P(DetachTest, LaterDrawingLeavesTheCopyAlone) {
    TestSurface bitmap;
    bitmap.SetSize(20, 20);
    bitmap.Rows().ScanLine(0)[0] = 0;  // the row address is already fetched when the copy is taken
    bitmap.Canvas().Pen.Width = 3;
    bitmap.Canvas().MoveTo(0, 19);
    bitmap.Canvas().LineTo(5, 14);  // and a painter has drawn on the image
    bitmap.Canvas().Pen.Width = 1;
    const QImage before = bitmap.Image();
    const QImage copy = before.copy();

    GetParam().draw(bitmap);
    const QImage after = bitmap.Image();
    EXPECT_TRUE(before == copy) << "the copy changed; picture: "
                                << test::SaveForInspection(before, QStringLiteral("DetachTest_copy")).toStdString();
    EXPECT_FALSE(after == copy) << "the drawing did not show in the bitmap";
}

INSTANTIATE_TEST_SUITE_P(SurfaceImage, DetachTest, testing::ValuesIn(DrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
