#pragma once
// The pixel fixture (support/SurfacePixels.h) for Qt images: a window's capture, a copied
// picture. Each image is read as the 24-bit surface it shows.

#include <QImage>
#include <QString>

#include "support/SurfacePixels.h"

namespace kelvane::test {

// The image's pixels on a surface of its own.
void SurfaceOfImage(const QImage& image, TSurface& surface);

Rgb PixelAt(const QImage& image, int x, int y);
std::vector<Pixel> PixelsOf(const QImage& image, Rgb color);
QString SaveForInspection(const QImage& image, const QString& name);
testing::AssertionResult SamePicture(const QImage& actual, const QImage& expected);
testing::AssertionResult EveryPixelIsOneOf(const QImage& image, std::initializer_list<Rgb> colors);
testing::AssertionResult HasExactlyPixels(const QImage& image, Rgb color, std::vector<Pixel> expected);

}  // namespace kelvane::test
