// The line rasteriser: integer steps only, colour bytes written straight into the rows.

#include <cstdint>
#include <utility>

#include "draw/Draw2D.h"

namespace kelvane {

void TDraw2D::RasterLine(TPixelPoint p1, TPixelPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    TBitmap& bitmap = Image1->Bitmap();
    const std::int32_t width = bitmap.Width(), height = bitmap.Height();
    const auto inside = [&](TPixelPoint p) { return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height; };
    if (!inside(p1) || !inside(p2)) return;

    if (p2.x < p1.x) std::swap(p1, p2);
    const std::int32_t dx = p2.x - p1.x, dy = p2.y - p1.y;

    // The row access, taken once: no canvas drawing happens while the line is written, so
    // each row fetch below is an address computation. `row` mirrors `Row` in a register.
    const TRows rows = bitmap.Rows();
    std::int32_t x = p1.x, y = p1.y;
    std::ptrdiff_t offset = std::ptrdiff_t{3} * x;  // byte offset of column x in a row
    std::uint8_t* row = nullptr;
    const auto fetchRow = [&] { Row = row = rows.ScanLine(y); };
    const auto put = [&] {
        std::uint8_t* pixel = row + offset;
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
    };

    fetchRow();
    put();
    if (dx == 0 && dy == 0) return;

    if (dx == 0 && dy > 0) {  // vertical, downward
        while (y < p2.y) { ++y; fetchRow(); put(); }
    } else if (dx == 0) {  // vertical, upward
        while (y > p2.y) { --y; fetchRow(); put(); }
    } else if (dy == 0) {  // horizontal
        while (x < p2.x) { ++x; offset += 3; put(); }
    } else if (dx == dy) {  // diagonal, downward
        while (x < p2.x) { ++x; offset += 3; ++y; fetchRow(); put(); }
    } else if (dx == -dy) {  // diagonal, upward
        while (x < p2.x) { ++x; offset += 3; --y; fetchRow(); put(); }
    } else if (dx < dy || dx < -dy) {  // steep: one pixel per row, y drives
        const std::int32_t step = dy > 0 ? 1 : -1;
        const std::int64_t a = dy > 0 ? dy : -std::int64_t{dy}, b = dx;
        const std::int64_t keep = 2 * b, move = 2 * (b - a);
        std::int64_t e = 2 * b - a;
        while (y != p2.y) {
            y += step;
            fetchRow();
            if (e > 0) { ++x; offset += 3; e += move; } else { e += keep; }
            put();
        }
    } else {  // shallow: one pixel per column, x drives
        const std::int32_t step = dy > 0 ? 1 : -1;
        const std::int64_t a = dx, b = dy > 0 ? dy : -std::int64_t{dy};
        const std::int64_t keep = 2 * b, move = 2 * (b - a);
        std::int64_t e = 2 * b - a;
        while (x != p2.x) {
            ++x;
            offset += 3;
            if (e > 0) { y += step; fetchRow(); e += move; } else { e += keep; }
            put();
        }
    }
}

}  // namespace kelvane
