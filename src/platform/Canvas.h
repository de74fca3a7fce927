#pragma once
// TCanvas: pen, brush and font drawing on a TBitmap.
//
// Coordinates may be anything in the 32-bit range; everything is clipped to the bitmap
// before a pixel is touched. One-pixel lines, rectangles and text in the label alphabet are
// written straight into the rows; wide lines and other text go through a QPainter that is
// opened for that one call.
//
//   LineTo     from the pen position up to the given point; the point becomes the pen
//              position. A one-pixel line leaves out the given end pixel, in whichever
//              direction it runs, and a line to the pen position itself draws nothing. A
//              slanted one-pixel line walks by the rasteriser's rule (platform/LineWalk.h)
//              from the start. A wider pen has round ends (Qt's).
//   Rectangle  the corners' right and bottom edges excluded; filled with the brush and
//              outlined with the pen, whose band lies inside the rectangle.
//   TextOut    the text's box, with its top-left corner at (x, y), is filled with the brush
//              colour, then the glyphs are drawn in the font colour. The label font is
//              "Liberation Sans" at 11 pixels without antialiasing, the same on every machine.
//              The glyphs of the label alphabet (digits, "-", "*", " ") are taken once from
//              Qt's own rendering of that font and composed at their whole-pixel advances,
//              which gives Qt's pixels: the font has no kerning between them.

#include <QFont>
#include <QFontMetrics>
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

    static QFont LabelFont();

private:
    void FillBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TColor color);
    void SlantedLine(QPoint from, QPoint to);
    void WideLine(QPoint from, QPoint to);

    TBitmap& bitmap_;
    QPoint penPos_{0, 0};
};

}  // namespace kelvane
