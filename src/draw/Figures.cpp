// Figures in world coordinates: raster figures through RasterLine, pen figures on the canvas.

#include "geometry/Figures.h"
#include "draw/Draw2D.h"

namespace kelvane {

// Maps p to pixels and draws a cross whose arms reach n pixels each way, so it spans 2n+1 pixels;
// for example, n = 3 at pixel (10, 20) covers x 7..13 on row 20 and y 17..23 in column 10.
void TDraw2D::MarkPoint(THPoint p, std::uint8_t n, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const std::int32_t px = PixelX(p.x);
    const std::int32_t py = PixelY(p.y);
    const std::int32_t arm = n;
    // Whole cross or nothing.
    if (!CrossFits({px, py}, arm, Image1->width(), Image1->height())) return;
    // The centre pixel is written by both arms.
    RasterLine({px - arm, py}, {px + arm, py}, red, green, blue);
    RasterLine({px, py - arm}, {px, py + arm}, red, green, blue);
}

// Each end is mapped through the current window separately, and the pixel pair goes to RasterLine.
void TDraw2D::RasterSegment(THPoint p1, THPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const TPixelPoint from{PixelX(p1.x), PixelY(p1.y)};
    const TPixelPoint to{PixelX(p2.x), PixelY(p2.y)};
    RasterLine(from, to, red, green, blue);
}

// Draws the sides a-b, b-c and c-a, so each corner is drawn twice.
void TDraw2D::RasterTriangle(THPoint a, THPoint b, THPoint c, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    RasterSegment(a, b, red, green, blue);
    RasterSegment(b, c, red, green, blue);
    RasterSegment(c, a, red, green, blue);
}

// The pen colour stays set on the canvas after this returns, so later canvas drawing inherits it.
void TDraw2D::PenLine(THPoint p1, THPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    TCanvas& canvas = Canvas();
    canvas.Pen.Color = ColorOf(red, green, blue);
    const std::int32_t x1 = PixelX(p1.x);
    const std::int32_t y1 = PixelY(p1.y);
    canvas.MoveTo(x1, y1);
    const std::int32_t x2 = PixelX(p2.x);
    const std::int32_t y2 = PixelY(p2.y);
    canvas.LineTo(x2, y2);
}

// A world-coordinate segment at fixed y, drawn with the pen.
void TDraw2D::HorzPenLine(double xFrom, double xTo, double y, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    THPoint from, to;
    from.x = xFrom;
    from.y = y;
    to.x = xTo;
    to.y = y;
    PenLine(from, to, red, green, blue);
}

// The vertical counterpart, with x fixed.
void TDraw2D::VertPenLine(double yFrom, double yTo, double x, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    THPoint from, to;
    from.x = x;
    from.y = yFrom;
    to.x = x;
    to.y = yTo;
    PenLine(from, to, red, green, blue);
}

}  // namespace kelvane
