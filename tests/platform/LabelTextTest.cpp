// The canvas's label text, composed from the label font's glyphs, against Qt's plain
// drawText of the same text in the same font: every pixel of the surface the same, for every
// kind of label the axes write, at and across the surface's edges.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "support/Pixels.h"

namespace kelvane {
namespace {

constexpr int W = 40, H = 30;
constexpr TColor Brush = ColorOf(255, 255, 200), Ink = ColorOf(255, 0, 0);

// Qt alone: the brush box of the text's advance and the font's height, then drawText.
QImage QtLabel(int x, int y, const QString& text) {
    QImage image(W, H, QImage::Format_BGR888);
    image.fill(Qt::white);
    const QFont font = TCanvas::LabelFont();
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

TEST(LabelText, ComposedGlyphsGiveQtsPixels) {
    TBitmap bitmap;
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
                canvas.TextOut(x, y, text);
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
    TBitmap bitmap;
    const QFontMetrics metrics(TCanvas::LabelFont());
    QStringList texts = Labels();
    texts << QStringLiteral("AV x=1.5");
    for (const QString& text : texts)
        EXPECT_EQ(bitmap.Canvas().TextExtent(text), QSize(metrics.horizontalAdvance(text), metrics.height()))
            << text.toStdString();
}

TEST(LabelText, OtherTextIsQtsOwn) {
    // Outside the label alphabet (letters kern), the canvas hands the text to Qt.
    TBitmap bitmap;
    bitmap.SetSize(W, H);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = Brush;
    canvas.Font.Color = Ink;
    canvas.TextOut(-2, 4, QStringLiteral("AV x=1.5"));
    EXPECT_TRUE(bitmap.Image() == QtLabel(-2, 4, QStringLiteral("AV x=1.5")));
}

}  // namespace
}  // namespace kelvane
