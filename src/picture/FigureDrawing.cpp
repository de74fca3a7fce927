// The figures in world coordinates: raster figures through RasterLine, pen figures on the canvas.

#include "geometry/Figures.h"
#include "picture/Picture.h"

namespace kelvane {

// The cross is drawn with arms n pixels long on each side of p. For example, n = 3 at pixel (10,
// 10) draws from (7, 10) to (13, 10) and from (10, 7) to (10, 13).
void TPicture::MarkPoint(THPoint p, std::uint8_t n, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const auto [px, py] = PixelOf(p);
    const std::int32_t arm = n;
    // Whole cross or nothing.
    if (!CrossFits({px, py}, arm, surface_.Width(), surface_.Height())) return;
    RasterLine({px - arm, py}, {px + arm, py}, red, green, blue);
    RasterLine({px, py - arm}, {px, py + arm}, red, green, blue);
}

// work_.point names the vertex whose conversion is under way, set before each PixelOf, so each end
// is marked separately.
void TPicture::RasterSegment(THPoint p1, THPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                             TWorkPoint first, TWorkPoint second) {
    work_.point = first;
    const TPixelPoint from = PixelOf(p1);
    work_.point = second;
    const TPixelPoint to = PixelOf(p2);
    RasterLine(from, to, red, green, blue);
}

// The three edges are drawn as a to b, b to c and c to a. Each end is marked with its own vertex.
void TPicture::RasterTriangle(THPoint a, THPoint b, THPoint c, std::uint8_t red, std::uint8_t green,
                              std::uint8_t blue) {
    RasterSegment(a, b, red, green, blue, TWorkPoint::Vertex1, TWorkPoint::Vertex2);
    RasterSegment(b, c, red, green, blue, TWorkPoint::Vertex2, TWorkPoint::Vertex3);
    RasterSegment(c, a, red, green, blue, TWorkPoint::Vertex3, TWorkPoint::Vertex1);
}

// Only the pen colour is set here; the pen width is left as it stands. The canvas clips the line
// to the surface.
void TPicture::PenLine(THPoint p1, THPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    TCanvas& canvas = canvas_;
    canvas.Pen.Color = ColorOf(red, green, blue);
    const TPixelPoint from = PixelOf(p1);
    canvas.MoveTo(from.x, from.y);
    const TPixelPoint to = PixelOf(p2);
    canvas.LineTo(to.x, to.y);
}

// Both ends share the world y. VertPenLine does the same with a shared world x.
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
