// The line rasteriser: integer steps only, colour bytes written straight into the rows.

#include <cstdint>
#include <utility>

#include "geometry/Figures.h"
#include "picture/LineWalk.h"
#include "picture/Picture.h"

namespace kelvane {

void TPicture::RasterLine(TPixelPoint p1, TPixelPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    TSurface& surface = surface_;
    const std::int32_t width = surface.Width(), height = surface.Height();
    if (!OnSurface(p1, width, height) || !OnSurface(p2, width, height)) return;

    // From the left end to the right one; a vertical line keeps its direction.
    if (p2.x < p1.x) std::swap(p1, p2);
    const std::int32_t dx = p2.x - p1.x, dy = p2.y - p1.y;
    const std::int32_t ady = dy < 0 ? -dy : dy;

    // The row access, taken once: each row is an address computation from there on. Both
    // ends are on the surface, so every pixel of the walk is too.
    const TRows rows = surface.Rows();
    const std::ptrdiff_t column = 3, row = dy < 0 ? -rows.Stride() : rows.Stride();
    const bool steep = ady > dx;
    const std::int64_t a = steep ? ady : dx, b = steep ? dx : ady;
    const TLineSteps steps = steep ? TLineSteps{row, column} : TLineSteps{column, row};
    WalkLine(rows.ScanLine(p1.y) + std::ptrdiff_t{3} * p1.x, steps, a, b, 2 * b - a, a + 1, red, green, blue);
}

}  // namespace kelvane
