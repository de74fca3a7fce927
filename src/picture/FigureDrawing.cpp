// The figures in world coordinates: raster figures through RasterLine, pen figures on the canvas.

#include "geometry/Figures.h"
#include "picture/Picture.h"

namespace kelvane {

void TPicture::MarkPoint(THPoint p, std::uint8_t n, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const std::int32_t px = PixelX(p.x);
    const std::int32_t py = PixelY(p.y);
    const std::int32_t arm = n;
    // Whole cross or nothing.
    if (!CrossFits({px, py}, arm, surface_.Width(), surface_.Height())) return;
    RasterLine({px - arm, py}, {px + arm, py}, red, green, blue);
    RasterLine({px, py - arm}, {px, py + arm}, red, green, blue);
}

void TPicture::RasterSegment(THPoint p1, THPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const TPixelPoint from{PixelX(p1.x), PixelY(p1.y)};
    const TPixelPoint to{PixelX(p2.x), PixelY(p2.y)};
    RasterLine(from, to, red, green, blue);
}

void TPicture::RasterTriangle(THPoint a, THPoint b, THPoint c, std::uint8_t red, std::uint8_t green,
                              std::uint8_t blue) {
    RasterSegment(a, b, red, green, blue);
    RasterSegment(b, c, red, green, blue);
    RasterSegment(c, a, red, green, blue);
}

void TPicture::PenLine(THPoint p1, THPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    TCanvas& canvas = canvas_;
    canvas.Pen.Color = ColorOf(red, green, blue);
    const std::int32_t x1 = PixelX(p1.x);
    const std::int32_t y1 = PixelY(p1.y);
    canvas.MoveTo(x1, y1);
    const std::int32_t x2 = PixelX(p2.x);
    const std::int32_t y2 = PixelY(p2.y);
    canvas.LineTo(x2, y2);
}

void TPicture::HorzPenLine(double xFrom, double xTo, double y, std::uint8_t red, std::uint8_t green,
                           std::uint8_t blue) {
    THPoint from, to;
    from.x = xFrom;
    from.y = y;
    to.x = xTo;
    to.y = y;
    PenLine(from, to, red, green, blue);
}

void TPicture::VertPenLine(double yFrom, double yTo, double x, std::uint8_t red, std::uint8_t green,
                           std::uint8_t blue) {
    THPoint from, to;
    from.x = x;
    from.y = yFrom;
    to.x = x;
    to.y = yTo;
    PenLine(from, to, red, green, blue);
}

}  // namespace kelvane
