#pragma once
// A colour as one value, TColor = red + 256 x green + 65536 x blue (0x00BBGGRR: red in the
// low byte), as the canvas and the figure table keep it; the drawing operations take it as
// its three bytes, red, green, blue (RedOf, GreenOf, BlueOf).

#include <cstdint>

namespace kelvane {

using TColor = std::uint32_t;

constexpr TColor ColorOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return TColor{red} + 256u * green + 65536u * blue;
}
constexpr std::uint8_t RedOf(TColor c) { return static_cast<std::uint8_t>(c); }
constexpr std::uint8_t GreenOf(TColor c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t BlueOf(TColor c) { return static_cast<std::uint8_t>(c >> 16); }

inline constexpr TColor White = ColorOf(255, 255, 255);
inline constexpr TColor Black = ColorOf(0, 0, 0);

}  // namespace kelvane
