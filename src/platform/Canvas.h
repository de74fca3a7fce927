#pragma once
// TCanvas: pen, brush and font drawing on a TBitmap.
//
// What the canvas draws, each clipped to the bitmap, with coordinates anywhere in the 32-bit
// range:
//
//   LineTo     from the pen position up to the given point; the point becomes the pen
//              position. A one-pixel line leaves out the given end pixel, in whichever
//              direction it runs, and a line to the pen position itself draws nothing.
//              Horizontal and vertical one-pixel lines are boxes one pixel across; a slanted
//              one is the rasteriser's walk (platform/LineWalk.h, the one copy of the rule)
//              from the start, begun at its first step on the surface and ended at its
//              last. Both are written straight into the rows. A wider pen has round ends and
//              is drawn by Qt's painter, opened for that one line; Qt clips it itself.
//              The program's own lines are the axes' horizontal and vertical ones with a
//              one-pixel pen; slanted and wide lines are there for the pen figures, whose
//              lines may run anywhere with the pen as it is set.
//   Rectangle  the corners' right and bottom edges excluded; filled with the brush and
//              outlined with the pen, whose band lies inside the rectangle.
//   TextOut    text in the label alphabet: the digits, "-", "*" and " ". The text's box, with
//              its top-left corner at (x, y), is filled with the brush colour, then the
//              glyphs of geometry/LabelGlyphs.h are set in the font colour at their advances.
//              The glyphs are the program's own data, so the labels never depend on the
//              machine's fonts or font settings. Any other character has no glyph and takes
//              no room.

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>

#include "platform/Color.h"

namespace kelvane {

class TBitmap;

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

    explicit TCanvas(TBitmap& bitmap);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    QPoint PenPos() const { return penPos_; }

    void Rectangle(int x1, int y1, int x2, int y2);
    void TextOut(int x, int y, const QString& text);
    QSize TextExtent(const QString& text) const;

private:
    void FillBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TColor color);
    void SlantedLine(QPoint from, QPoint to);
    void WideLine(QPoint from, QPoint to);

    TBitmap& bitmap_;
    QPoint penPos_{0, 0};
};

}  // namespace kelvane
