#pragma once
// TCanvas: pen, brush and font drawing on a TBitmap.
//
// Coordinates may be anything in the 32-bit range; everything is clipped to the bitmap
// before a pixel is touched. One-pixel lines, rectangles and the boxes behind text are
// written straight into the rows; wide lines and the glyphs of text go through Qt's
// painter, which stays open ("pending") until the next direct write or row access.
//
//   LineTo     from the pen position up to the given point; the point becomes the pen
//              position. A one-pixel line leaves out the given end pixel, in whichever
//              direction it runs, and a line to the pen position itself
//              draws nothing. A slanted one-pixel line has one pixel per step along its
//              major axis, chosen by the rasteriser's rule from the start. A wider pen has
//              round ends (Qt's).
//   Rectangle  the corners' right and bottom edges excluded; filled with the brush and
//              outlined with the pen, whose band lies inside the rectangle.
//   TextOut    the text's box, with its top-left corner at (x, y), is filled with the brush
//              colour, then the glyphs are drawn in the font colour. The label font is
//              "Liberation Sans" at 11 pixels without antialiasing, the same on every machine.

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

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
    void FillRect(int x1, int y1, int x2, int y2);
    void TextOut(int x, int y, const QString& text);
    QSize TextExtent(const QString& text) const;

    static QFont LabelFont();

    // Completes drawing still in progress in Qt's painter.
    void EndPainting();

private:
    QPainter& Painter();
    void FillBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TColor color);
    void SlantedLine(QPoint from, QPoint to);
    void WideLine(QPoint from, QPoint to);

    TBitmap& bitmap_;
    QPoint penPos_{0, 0};
    std::optional<QPainter> painter_;
    QFont font_;
    QFontMetrics metrics_;
};

}  // namespace kelvane
