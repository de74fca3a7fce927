// The image control on the screen: every pixel of the surface where the window shows it, in
// a window where the control does not start at the corner.

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <cstdint>

#include "picture/Surface.h"
#include "platform/ImageControl.h"
#include "platform/SurfaceImage.h"

namespace kelvane {
namespace {

QImage OnScreen(QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// A pattern in which every pixel differs from its neighbours: blue, green, red from x and y.
void Paint(TSurface& bitmap, int shift) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint8_t* row = bitmap.Rows().ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            row[3 * x] = static_cast<std::uint8_t>(x + shift);
            row[3 * x + 1] = static_cast<std::uint8_t>(y);
            row[3 * x + 2] = static_cast<std::uint8_t>(x ^ y);
        }
    }
}

int Mismatches(const QImage& screen, const QImage& surface, QPoint at) {
    int mismatches = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (QColor(screen.pixel(at.x() + x, at.y() + y)) != QColor(surface.pixel(x, y))) ++mismatches;
    return mismatches;
}

TEST(ImageControl, ShowsEverySurfacePixelAtItsPlaceInTheWindow) {
    TSurface surface;
    QWidget window;
    window.resize(260, 190);
    surface.SetSize(203, 151);
    auto* image = new TImage(surface, &window);
    image->move(37, 21);
    Paint(surface, 0);
    window.show();
    EXPECT_EQ(Mismatches(OnScreen(window), SurfaceCopy(surface), image->pos()), 0);

    // A new picture on the shown window replaces the old one everywhere.
    Paint(surface, 100);
    EXPECT_EQ(Mismatches(OnScreen(window), SurfaceCopy(surface), image->pos()), 0);
}

}  // namespace
}  // namespace kelvane
