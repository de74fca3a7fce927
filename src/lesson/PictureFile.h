#pragma once
// The picture as a file in a document: the physical size both front ends give its PNG, and the
// print form, each pixel a block of PrintBlock x PrintBlock, of the same physical size, so that
// a printer scales it by whole printer dots and no step of the 500-pixel picture blurs.
//
// 100 pixels per inch: the 500-pixel picture is 12.7 cm (5 inches) wide on a worksheet, and
// the print form's 600 per inch are whole dots of 300, 600 and 1200 dpi printers. A PNG gives
// its resolution in whole pixels per metre (pHYs), 3937 for 100 per inch.

#include <cstdint>
#include <span>
#include <vector>

#include "picture/Surface.h"

namespace kelvane {

inline constexpr std::int32_t PicturePixelsPerMetre = 3937;
inline constexpr int PrintBlock = 6;
inline constexpr std::int32_t PrintPixelsPerMetre = PicturePixelsPerMetre * PrintBlock;

// The print form of a picture: `print` takes PrintBlock times its width and height, each of its
// pixels a PrintBlock x PrintBlock block of the same bytes.
void PrintForm(const TSurface& picture, TSurface& print);

// The CRC-32 of PNG chunks (ISO 3309, the one zlib's crc32 computes), over `bytes`.
std::uint32_t PngCrc(std::span<const std::uint8_t> bytes);

// A PNG's bytes with the given resolution, the same across and down, in pixels per metre: a pHYs
// chunk right after IHDR, in place of any pHYs the PNG had. Empty when `png` is no PNG (no
// signature, or no IHDR chunk first).
std::vector<std::uint8_t> PngWithResolution(std::span<const std::uint8_t> png, std::int32_t pixelsPerMetre);

}  // namespace kelvane
