#pragma once
// Where the axes put their labels, the one rule for it: the axes draw each text at its box,
// and the report reads the same boxes to tell which labels are seen on the surface.
//
// Each tick's number stands beside the tick (below and right of it on the x axis, left of
// and above it on the y axis); at the axis's end, "*10" and the exponent of the tick step
// after it, raised (the y axis first clears the box under "*10" with blanks). A box's
// top-left corner is an offset from the tick's or the end's pixel, held at the 32-bit
// limits; it is LabelHeight rows high and as wide as the advances of its glyphs
// (geometry/LabelGlyphs.h). A later box covers an earlier one: the canvas fills each box
// with the brush colour behind its glyphs.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace kelvane {

enum class TLabelRole { Tick, Blank, Scale, Exponent };

// v + d, held at the 32-bit limits: a position that far out is off the surface either way.
// The labels' corners and the ticks' ends are placed with it.
constexpr std::int32_t PixelOffset(std::int32_t v, std::int32_t d) {
    const std::int64_t sum = std::int64_t{v} + d;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

struct TLabelBox {
    TLabelRole role;
    std::string text;
    std::int32_t x, y;           // the top-left corner, as the canvas gets it
    std::int32_t width, height;  // in pixels
};

// The width of a text in the label glyphs: the sum of their advances (a character without a
// glyph adds nothing).
std::int32_t LabelWidth(const std::string& text);

// Tick k's label: tickPixel is the tick's column (x axis) or row (y axis), axisPixel the axis
// line's row (x axis) or column (y axis).
TLabelBox TickLabel(bool xAxis, std::int32_t tickPixel, std::int32_t axisPixel, std::int32_t tick);
// The labels at the axis's end, in drawing order: endPixel is the column (x axis) or row (y
// axis) of the window's end, exponent the tick step's power of ten.
std::vector<TLabelBox> EndLabels(bool xAxis, std::int32_t endPixel, std::int32_t axisPixel, std::int32_t exponent);

// Whether any pixel a label's glyphs set lies on the width x height surface and is not
// covered by one of the boxes drawn after it.
bool LabelSeen(const TLabelBox& label, std::span<const TLabelBox> later, std::int32_t width, std::int32_t height);

}  // namespace kelvane
