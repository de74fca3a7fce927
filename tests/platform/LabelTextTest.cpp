// The canvas's label text, composed from the program's glyph table, against Qt's plain
// drawText of the same text in the font the table was made from: every pixel of the surface
// the same, for every kind of label the axes write, at and across the surface's edges. Qt
// renders under the same pinned fontconfig as the table's generator, set before Qt first
// asks fontconfig anything, so the reference does not follow this machine's font settings.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <cstdlib>

#include "geometry/Color.h"
#include "picture/Canvas.h"
#include "picture/Surface.h"
#include "platform/LabelFont.h"
#include "platform/SurfaceImage.h"
#include "support/Pixels.h"

namespace kelvane {
namespace {

const bool FontconfigPinned = setenv("FONTCONFIG_FILE", KELVANE_LABEL_FONTCONFIG, 1) == 0;

constexpr int W = 40, H = 30;
constexpr TColor Brush = ColorOf(255, 255, 200), Ink = ColorOf(255, 0, 0);

// Qt alone: the brush box of the text's advance and the font's height, then drawText.
QImage QtLabel(int x, int y, const QString& text) {
    QImage image(W, H, QImage::Format_BGR888);
    image.fill(Qt::white);
    const QFont font = AxisLabelFont();
    const QFontMetrics metrics(font);
    QPainter painter(&image);
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), QColor(255, 255, 200));
    painter.setFont(font);
    painter.setPen(QColor(255, 0, 0));
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    return image;
}

QStringList Labels() {
    QStringList labels = {QStringLiteral("*10"),        QStringLiteral("    "), QStringLiteral("-2147483648"),
                          QStringLiteral("2147483647"), QStringLiteral("1000"), QStringLiteral("-1000")};
    for (int i = -120; i <= 120; ++i) labels << QString::number(i);  // every digit, pair and sign
    for (const int e : {-307, -16, -1, 0, 1, 29, 30}) labels << QString::number(e);
    return labels;
}

// A surface with its canvas.
struct TestSurface {
    TSurface surface;
    TCanvas canvas{surface};
    void SetSize(int width, int height) { surface.SetSize(width, height); }
    TCanvas& Canvas() { return canvas; }
    QImage Image() const { return SurfaceCopy(surface); }
};

QSize SizeOf(TSize size) { return QSize(size.width, size.height); }

TEST(LabelText, ReferenceIsTheAxisLabelFont) {
    ASSERT_TRUE(FontconfigPinned);
    const QFontInfo info(AxisLabelFont());
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(info.pixelSize(), 11);
}

TEST(LabelText, ComposedGlyphsGiveQtsPixels) {
    TestSurface bitmap;
    bitmap.SetSize(W, H);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen.Color = White;
    int compared = 0;
    // Inside, at each edge and across it, and wholly outside.
    const int xs[] = {-70, -25, -6, -1, 0, 3, 17, 30, 36, 39, 40};
    const int ys[] = {-12, -11, -5, 0, 9, 18, 25, 29, 30};
    for (const QString& text : Labels())
        for (const int x : xs)
            for (const int y : ys) {
                canvas.Brush.Color = White;
                canvas.Rectangle(0, 0, W, H);
                canvas.Brush.Color = Brush;
                canvas.Font.Color = Ink;
                canvas.TextOut(x, y, text.toStdString());
                const QImage expected = QtLabel(x, y, text);
                ASSERT_TRUE(bitmap.Image() == expected)
                    << "'" << text.toStdString() << "' at (" << x << ", " << y << "); pictures: "
                    << test::SaveForInspection(bitmap.Image(), QStringLiteral("LabelText_canvas")).toStdString() << ", "
                    << test::SaveForInspection(expected, QStringLiteral("LabelText_qt")).toStdString();
                ++compared;
            }
    EXPECT_GT(compared, 20000);
}

TEST(LabelText, ExtentIsQtsAdvanceAndHeight) {
    TestSurface bitmap;
    const QFontMetrics metrics(AxisLabelFont());
    for (const QString& text : Labels())
        EXPECT_EQ(SizeOf(bitmap.Canvas().TextExtent(text.toStdString())),
                  QSize(metrics.horizontalAdvance(text), metrics.height()))
            << text.toStdString();
}

TEST(LabelText, CharactersWithoutAGlyphTakeNoRoom) {
    // Nothing but labels is written on the surface; anything else in a text is left out.
    TestSurface bitmap, reference;
    for (TestSurface* b : {&bitmap, &reference}) {
        b->SetSize(W, H);
        b->Canvas().Brush.Color = Brush;
        b->Canvas().Font.Color = Ink;
    }
    bitmap.Canvas().TextOut(3, 4, "A-1x.5\u00e9");
    reference.Canvas().TextOut(3, 4, "-15");
    EXPECT_TRUE(bitmap.Image() == reference.Image());
    const QFontMetrics metrics(AxisLabelFont());
    EXPECT_EQ(SizeOf(bitmap.Canvas().TextExtent("AV x=")),
              QSize(metrics.horizontalAdvance(QLatin1Char(' ')), metrics.height()));
}

}  // namespace
}  // namespace kelvane
