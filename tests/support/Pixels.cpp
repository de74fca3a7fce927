/*
 * Adapts the surface checks to Qt images. Each function converts the image to a 24-bit surface of
 * its own with SurfaceOfImage, then calls the TSurface overload of the same name. Messages and
 * saved failure pictures therefore match those of the surface fixture. PixelAt alone reads the
 * QImage directly.
 */
#include "support/Pixels.h"

#include <cstring>

namespace kelvane::test {

void SurfaceOfImage(const QImage& image, TSurface& surface) {
    // Format_BGR888 stores each pixel as blue, green, red bytes, the order the surface keeps, so
    // whole rows copy without reordering; any alpha channel is dropped.
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    surface.SetSize(bgr.width(), bgr.height());
    const TRows rows = surface.Rows();
    // Copies only width × 3 bytes of each row, because QImage pads its lines to 4 bytes: a 5-pixel
    // row holds 15 bytes of pixels in a 16-byte line.
    for (int y = 0; y < bgr.height(); ++y)
        std::memcpy(rows.ScanLine(y), bgr.constScanLine(y), static_cast<std::size_t>(bgr.width()) * 3);
}

Rgb PixelAt(const QImage& image, int x, int y) {
    // QImage::pixel converts from the image's own format, so no BGR conversion is needed here.
    const QRgb pixel = image.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

std::vector<Pixel> PixelsOf(const QImage& image, Rgb color) {
    TSurface surface;
    SurfaceOfImage(image, surface);
    return PixelsOf(surface, color);
}

QString SaveForInspection(const QImage& image, const QString& name) {
    TSurface surface;
    SurfaceOfImage(image, surface);
    return QString::fromStdString(SaveForInspection(surface, name.toStdString()));
}

testing::AssertionResult SamePicture(const QImage& actual, const QImage& expected) {
    TSurface a, e;
    SurfaceOfImage(actual, a);
    SurfaceOfImage(expected, e);
    return SamePicture(a, e);
}

testing::AssertionResult EveryPixelIsOneOf(const QImage& image, std::initializer_list<Rgb> colors) {
    TSurface surface;
    SurfaceOfImage(image, surface);
    return EveryPixelIsOneOf(surface, colors);
}

testing::AssertionResult HasExactlyPixels(const QImage& image, Rgb color, std::vector<Pixel> expected) {
    TSurface surface;
    SurfaceOfImage(image, surface);
    return HasExactlyPixels(surface, color, std::move(expected));
}

}  // namespace kelvane::test
