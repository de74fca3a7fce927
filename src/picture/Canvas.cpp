#include "picture/Canvas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "geometry/LabelGlyphs.h"
#include "picture/LineWalk.h"
#include "picture/Surface.h"

namespace kelvane {

namespace {

TWideLineDrawer WideLineDrawer = nullptr;

void StorePixel(std::uint8_t* row, std::int64_t x, TColor c) {
    std::uint8_t* pixel = row + 3 * x;
    pixel[0] = BlueOf(c);
    pixel[1] = GreenOf(c);
    pixel[2] = RedOf(c);
}

// The glyph masks as bits, worked out when the program is compiled: bit c of row r is the
// mask's column c, row r.
struct TGlyphBits {
    int advance = 0, left = 0;
    std::array<std::uint32_t, LabelMaskRows> rows{};
};

constexpr auto GlyphBits = [] {
    std::array<TGlyphBits, std::size(LabelGlyphs)> glyphs{};
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        glyphs[i].advance = LabelGlyphs[i].advance;
        glyphs[i].left = LabelGlyphs[i].left;
        for (std::size_t r = 0; r < glyphs[i].rows.size(); ++r)
            for (int c = 0; LabelGlyphs[i].rows[r][c] != '\0'; ++c) {
                if (c >= 32) throw "a glyph mask wider than 32 columns";  // fails the compilation
                if (LabelGlyphs[i].rows[r][c] == '#') glyphs[i].rows[r] |= std::uint32_t{1} << c;
            }
    }
    return glyphs;
}();

// The glyph of each character of the label alphabet: its place in GlyphBits, or -1.
constexpr std::array<std::int8_t, 128> GlyphIndex = [] {
    std::array<std::int8_t, 128> index{};
    index.fill(-1);
    for (std::size_t i = 0; i < std::size(LabelGlyphs); ++i)
        index[static_cast<unsigned char>(LabelGlyphs[i].character)] = static_cast<std::int8_t>(i);
    return index;
}();

const TGlyphBits* FindGlyph(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < GlyphIndex.size() && GlyphIndex[code] >= 0 ? &GlyphBits[static_cast<std::size_t>(GlyphIndex[code])]
                                                             : nullptr;
}

int TextWidth(std::string_view text) {
    int width = 0;
    for (const char c : text)
        if (const TGlyphBits* glyph = FindGlyph(c)) width += glyph->advance;
    return width;
}

}  // namespace

void SetWideLineDrawer(TWideLineDrawer drawer) { WideLineDrawer = drawer; }

TCanvas::TCanvas(TSurface& surface) : surface_(surface) {}

void TCanvas::FillBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TColor color) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, surface_.Width());
    bottom = std::min<std::int64_t>(bottom, surface_.Height());
    if (left >= right || top >= bottom) return;
    const TRows rows = surface_.Rows();
    const auto bytes = static_cast<std::size_t>(3 * (right - left));
    std::uint8_t* const first = rows.ScanLine(static_cast<int>(top)) + 3 * left;
    if (RedOf(color) == GreenOf(color) && GreenOf(color) == BlueOf(color)) {
        // One memset over whole rows (the padding at their ends included), else one a row.
        if (left == 0 && right == surface_.Width()) {
            std::memset(first, RedOf(color), static_cast<std::size_t>(rows.Stride() * (bottom - top - 1)) + bytes);
        } else {
            for (std::int64_t y = top; y < bottom; ++y)
                std::memset(first + (y - top) * rows.Stride(), RedOf(color), bytes);
        }
        return;
    }
    if (right - left == 1) {  // a column: a one-pixel line
        for (std::int64_t y = top; y < bottom; ++y) StorePixel(first + (y - top) * rows.Stride(), 0, color);
        return;
    }
    for (std::int64_t x = 0; x < right - left; ++x) StorePixel(first, x, color);
    for (std::int64_t y = top + 1; y < bottom; ++y) std::memcpy(first + (y - top) * rows.Stride(), first, bytes);
}

void TCanvas::MoveTo(int x, int y) { penPos_ = TPixelPoint{x, y}; }

void TCanvas::LineTo(int x, int y) {
    const TPixelPoint from = penPos_, to{x, y};
    penPos_ = to;
    if (Pen.Width <= 1 && (from.y == to.y || from.x == to.x)) {
        // The pixels from `from` up to, not including, `to`, as a box one pixel across.
        const std::int64_t x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
        if (y0 == y1) FillBox(x1 > x0 ? x0 : x1 + 1, y0, x1 > x0 ? x1 : x0 + 1, y0 + 1, Pen.Color);
        else FillBox(x0, y1 > y0 ? y0 : y1 + 1, x0 + 1, y1 > y0 ? y1 : y0 + 1, Pen.Color);
    } else if (Pen.Width <= 1) {
        SlantedLine(from, to);
    } else if (WideLineDrawer) {
        WideLineDrawer(surface_, from, to, Pen.Color, Pen.Width);
    }
}

void TCanvas::SlantedLine(TPixelPoint from, TPixelPoint to) {
    // The walk of picture/LineWalk.h from the start, steps k = 0 ... a - 1 (the end pixel
    // left out). After k steps the minor axis has moved m(k) = floor((2bk + a - 1) / 2a)
    // times and the decision value is 2b - a + 2bk - 2a m(k). Both coordinates are monotonic
    // in k, so the steps on the surface are one run [first, last]: the walk starts there with
    // that decision value and writes only those, so a line costs no more steps than the
    // surface is wide, wherever its ends lie.
    __extension__ using Wide = __int128;
    const std::int64_t dx = std::int64_t{to.x} - from.x, dy = std::int64_t{to.y} - from.y;
    const bool flat = std::abs(dx) >= std::abs(dy);
    const std::int64_t a = flat ? std::abs(dx) : std::abs(dy), b = flat ? std::abs(dy) : std::abs(dx);
    const bool majorUp = (flat ? dx : dy) > 0, minorUp = (flat ? dy : dx) > 0;
    const std::int64_t major0 = flat ? from.x : from.y, minor0 = flat ? from.y : from.x;
    const std::int64_t majorEnd = flat ? surface_.Width() : surface_.Height();
    const std::int64_t minorEnd = flat ? surface_.Height() : surface_.Width();

    // The steps whose major coordinate lies on the surface.
    std::int64_t first = majorUp ? -major0 : major0 - (majorEnd - 1);
    std::int64_t last = majorUp ? majorEnd - 1 - major0 : major0;
    // The moves m(k) that keep the minor coordinate on the surface, and their steps: m(k) >= lo
    // from k = ceil((2a lo - a + 1) / 2b) on, m(k) <= hi up to k = floor((2a (hi + 1) - a) / 2b).
    const std::int64_t lo = minorUp ? -minor0 : minor0 - (minorEnd - 1);
    const std::int64_t hi = minorUp ? minorEnd - 1 - minor0 : minor0;
    if (hi < 0 || (b == 0 && lo > 0)) return;
    if (b > 0) {
        if (lo > 0) {
            const Wide n = Wide{2 * a} * lo - a + 1;
            first = static_cast<std::int64_t>(std::max<Wide>(first, (n + 2 * b - 1) / (2 * b)));
        }
        last = static_cast<std::int64_t>(std::min<Wide>(last, (Wide{2 * a} * (hi + 1) - a) / (2 * b)));
    }
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, a - 1);
    if (first > last) return;

    const auto moves = static_cast<std::int64_t>((Wide{2 * b} * first + a - 1) / (2 * a));
    const auto e = static_cast<std::int64_t>(Wide{2 * b - a} + Wide{2 * b} * first - Wide{2 * a} * moves);
    const std::int64_t major = major0 + (majorUp ? first : -first), minor = minor0 + (minorUp ? moves : -moves);
    const TRows rows = surface_.Rows();
    const std::int64_t x = flat ? major : minor, y = flat ? minor : major;
    const std::ptrdiff_t xStep = (flat ? majorUp : minorUp) ? 3 : -3;
    const std::ptrdiff_t yStep = (flat ? minorUp : majorUp) ? rows.Stride() : -rows.Stride();
    const TLineSteps steps{flat ? xStep : yStep, flat ? yStep : xStep};
    WalkLine(rows.ScanLine(static_cast<int>(y)) + 3 * x, steps, a, b, e, last - first + 1, RedOf(Pen.Color),
             GreenOf(Pen.Color), BlueOf(Pen.Color));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    const std::int64_t left = std::min(x1, x2), right = std::max(x1, x2);
    const std::int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (Pen.Color == Brush.Color) {  // outline and filling are one box
        FillBox(left, top, right, bottom, Brush.Color);
        return;
    }
    const std::int64_t band = std::max(Pen.Width, 1);
    FillBox(left + band, top + band, right - band, bottom - band, Brush.Color);
    FillBox(left, top, right, std::min(top + band, bottom), Pen.Color);
    FillBox(left, std::max(bottom - band, top), right, bottom, Pen.Color);
    FillBox(left, top, std::min(left + band, right), bottom, Pen.Color);
    FillBox(std::max(right - band, left), top, right, bottom, Pen.Color);
}

TSize TCanvas::TextExtent(std::string_view text) const { return TSize{TextWidth(text), LabelHeight}; }

void TCanvas::TextOut(int x, int y, std::string_view text) {
    const std::int64_t right = std::int64_t{x} + TextWidth(text), bottom = std::int64_t{y} + LabelHeight;
    FillBox(x, y, right, bottom, Brush.Color);
    if (right <= 0 || bottom <= 0 || x >= surface_.Width() || y >= surface_.Height()) return;

    const TRows rows = surface_.Rows();
    const std::int64_t w = surface_.Width(), h = surface_.Height();
    std::int64_t left = x;
    for (const char c : text) {
        const TGlyphBits* glyph = FindGlyph(c);
        if (!glyph) continue;
        for (std::size_t row = 0; row < glyph->rows.size(); ++row) {
            const std::int64_t py = std::int64_t{y} + LabelMaskTop + static_cast<std::int64_t>(row);
            if (py < 0 || py >= h) continue;
            std::uint8_t* const line = rows.ScanLine(static_cast<int>(py));
            for (std::uint32_t bits = glyph->rows[row]; bits != 0; bits &= bits - 1) {
                const std::int64_t px = left + glyph->left + std::countr_zero(bits);
                if (px >= 0 && px < w) StorePixel(line, px, Font.Color);
            }
        }
        left += glyph->advance;
    }
}

}  // namespace kelvane
