#pragma once
// TCanvas: pen, brush and font drawing on a TSurface.
//
// What the canvas draws, each clipped to the surface, with coordinates anywhere in the 32-bit
// range:
//
//   LineTo     from the pen position up to the given point; the point becomes the pen
//              position. A one-pixel line leaves out the given end pixel, in whichever
//              direction it runs, and a line to the pen position itself draws nothing.
//              Horizontal and vertical one-pixel lines are boxes one pixel across; a slanted
//              one is the rasteriser's walk (picture/LineWalk.h, the one copy of the rule)
//              from the start, begun at its first step on the surface and ended at its
//              last. Both are written straight into the rows. The program draws these
//              itself: the axes' horizontal and vertical lines with a one-pixel pen, and the
//              slanted one-pixel lines the pen figures may draw. A wider pen (round ends)
//              is the front end's: its wide-line drawer, set once with SetWideLineDrawer
//              (the desktop's is Qt's painter, which clips it itself). The Start never
//              draws one; with no drawer set, a wide line draws nothing.
//   Rectangle  the corners' right and bottom edges excluded; filled with the brush and
//              outlined with the pen, whose band lies inside the rectangle.
//   TextOut    text in the label alphabet: the digits, "-", "*" and " ". The text's box, with
//              its top-left corner at (x, y), is filled with the brush colour, then the
//              glyphs of geometry/LabelGlyphs.h are set in the font colour at their advances.
//              The glyphs are the program's own data, so the labels never depend on the
//              machine's fonts or font settings. Any other character has no glyph and takes
//              no room.

#include <cstdint>
#include <string_view>

#include "geometry/Color.h"
#include "geometry/Geometry.h"

namespace kelvane {

class TSurface;

// A box's size; positions on the canvas are pixel points (geometry/Geometry.h), anywhere in
// the 32-bit range.
struct TSize {
    std::int32_t width = 0, height = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// Draws a line of `width` pixels (more than 1) with round ends from `from` to `to` on the surface.
using TWideLineDrawer = void (*)(TSurface& surface, TPixelPoint from, TPixelPoint to, TColor color, int width);
void SetWideLineDrawer(TWideLineDrawer drawer);

class TCanvas {
public:
    struct TPen {
        TColor Color = Black;
        int Width = 1;
    };
    struct TBrush {
        TColor Color = White;
    };
    struct TFont {
        TColor Color = Black;
    };

    TPen Pen;
    TBrush Brush;
    TFont Font;

    explicit TCanvas(TSurface& surface);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    TPixelPoint PenPos() const { return penPos_; }

    void Rectangle(int x1, int y1, int x2, int y2);
    // The text is ASCII; a byte outside the label alphabet has no glyph.
    void TextOut(int x, int y, std::string_view text);
    TSize TextExtent(std::string_view text) const;

private:
    void FillBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TColor color);
    void SlantedLine(TPixelPoint from, TPixelPoint to);

    TSurface& surface_;
    TPixelPoint penPos_{0, 0};
};

}  // namespace kelvane
