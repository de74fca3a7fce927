/*
 * Wraps the surface's pixel buffer in QImage objects of Format_BGR888, three bytes a pixel in B,
 * G, R order, stepping rows by the surface's stride. SurfaceCopy detaches through QImage::copy,
 * and UseQtWideLines registers QtWideLine with the canvas; that drawer paints into the same
 * wrapped buffer.
 */
#include "platform/SurfaceImage.h"

#include <QPainter>
#include <QPen>

#include "picture/Canvas.h"

namespace kelvane {

QImage SurfaceView(const TSurface& surface) {
    return QImage(surface.Bits(), surface.Width(), surface.Height(), surface.Stride(), QImage::Format_BGR888);
}

QImage SurfaceCopy(const TSurface& surface) { return SurfaceView(surface).copy(); }

namespace {

void QtWideLine(TSurface& surface, TPixelPoint from, TPixelPoint to, TColor color, int width) {
    // The painter writes straight into the surface's buffer: the image does not own it.
    QImage image(surface.Bits(), surface.Width(), surface.Height(), surface.Stride(), QImage::Format_BGR888);
    QPainter painter(&image);
    // Left off, so every pixel of the line takes the pen's colour and none blends with what lies
    // beneath.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(
        QPen(QColor(RedOf(color), GreenOf(color), BlueOf(color)), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

}  // namespace

void UseQtWideLines() { SetWideLineDrawer(QtWideLine); }

}  // namespace kelvane
