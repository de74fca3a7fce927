#pragma once
// The pixel fixture: read a pixel of a 24-bit surface as (R, G, B), list the pixels of one
// colour, and compare them with an expected list or a whole expected picture. A mismatch
// leaves PNGs in the build folder's test-output/ and prints their paths: the expected
// picture, the actual one, and a difference image that shows the actual picture faded with
// every differing pixel in a loud green (a colour the program never draws). No Qt.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "picture/Surface.h"

namespace kelvane::test {

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& rgb);

struct Pixel {
    int x, y;
    friend bool operator==(const Pixel&, const Pixel&) = default;
    friend auto operator<=>(const Pixel&, const Pixel&) = default;
};
std::ostream& operator<<(std::ostream& out, const Pixel& pixel);

inline constexpr Rgb WhiteRgb{255, 255, 255};
inline constexpr Rgb RedRgb{255, 0, 0};
inline constexpr Rgb TealRgb{0, 160, 160};
inline constexpr Rgb BlueRgb{0, 0, 200};
inline constexpr Rgb PurpleRgb{160, 0, 160};

// The colour of the differing pixels in a difference image.
inline constexpr Rgb LoudRgb{0, 255, 0};

// Reads straight from the bytes blue, green, red of row y.
Rgb PixelAt(const TSurface& surface, int x, int y);

// Every pixel of exactly this colour, row by row, left to right.
std::vector<Pixel> PixelsOf(const TSurface& surface, Rgb color);

// Saves the picture as test-output/<name>.png and returns the path.
std::string SaveForInspection(const TSurface& surface, const std::string& name);

// Every pixel the same, and the same size.
testing::AssertionResult SamePicture(const TSurface& actual, const TSurface& expected);

// Every pixel is one of these colours; a failure names the first few others and saves the
// picture.
testing::AssertionResult EveryPixelIsOneOf(const TSurface& surface, std::initializer_list<Rgb> colors);

// Compares the pixels of one colour with a sorted expected list (order-free).
testing::AssertionResult HasExactlyPixels(const TSurface& surface, Rgb color, std::vector<Pixel> expected);

// A copy of the surface's pixels on a surface of its own.
void CopySurface(const TSurface& from, TSurface& to);

}  // namespace kelvane::test
