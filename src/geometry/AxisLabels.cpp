#include "geometry/AxisLabels.h"

#include "geometry/LabelGlyphs.h"

namespace kelvane {

namespace {

// Where the texts stand, in pixels from the tick's or the axis end's pixel.
struct TOffset {
    std::int32_t dx, dy;
};
constexpr TOffset XTickLabel{3, 5};        // below and right of the tick
constexpr TOffset XScaleLabel{-40, 5};     // "*10", left of the axis end
constexpr TOffset XExponentLabel{-20, 1};  // the exponent, raised after it
constexpr TOffset YTickLabel{-25, -15};    // left of and above the tick
constexpr TOffset YScaleLabel{5, 10};      // "*10", right of the axis, below its top
constexpr TOffset YExponentLabel{25, 3};   // the exponent, raised after it
constexpr const char* ScaleText = "*10";
constexpr const char* ScaleBlank = "    ";  // clears the box under "*10" on the y axis

const TLabelGlyph* Glyph(char c) {
    for (const TLabelGlyph& glyph : LabelGlyphs)
        if (glyph.character == c) return &glyph;
    return nullptr;
}

TLabelBox Box(TLabelRole role, std::string text, std::int32_t x, std::int32_t y, TOffset offset) {
    const std::int32_t width = LabelWidth(text);
    return {role, std::move(text), PixelOffset(x, offset.dx), PixelOffset(y, offset.dy), width, LabelHeight};
}

bool Covers(const TLabelBox& box, std::int64_t x, std::int64_t y) {
    return box.x <= x && x < std::int64_t{box.x} + box.width && box.y <= y && y < std::int64_t{box.y} + box.height;
}

}  // namespace

std::int32_t LabelWidth(const std::string& text) {
    std::int32_t width = 0;
    for (const char c : text)
        if (const TLabelGlyph* glyph = Glyph(c)) width += glyph->advance;
    return width;
}

TLabelBox TickLabel(bool xAxis, std::int32_t tickPixel, std::int32_t axisPixel, std::int32_t tick) {
    if (xAxis) return Box(TLabelRole::Tick, std::to_string(tick), tickPixel, axisPixel, XTickLabel);
    return Box(TLabelRole::Tick, std::to_string(tick), axisPixel, tickPixel, YTickLabel);
}

std::vector<TLabelBox> EndLabels(bool xAxis, std::int32_t endPixel, std::int32_t axisPixel, std::int32_t exponent) {
    if (xAxis) {
        return {Box(TLabelRole::Scale, ScaleText, endPixel, axisPixel, XScaleLabel),
                Box(TLabelRole::Exponent, std::to_string(exponent), endPixel, axisPixel, XExponentLabel)};
    }
    return {Box(TLabelRole::Blank, ScaleBlank, axisPixel, endPixel, YScaleLabel),
            Box(TLabelRole::Scale, ScaleText, axisPixel, endPixel, YScaleLabel),
            Box(TLabelRole::Exponent, std::to_string(exponent), axisPixel, endPixel, YExponentLabel)};
}

bool LabelSeen(const TLabelBox& label, std::span<const TLabelBox> later, std::int32_t width, std::int32_t height) {
    const std::int64_t right = std::int64_t{label.x} + label.width, bottom = std::int64_t{label.y} + label.height;
    if (right <= 0 || bottom <= 0 || label.x >= width || label.y >= height) return false;
    // Only the later boxes that overlap this one can cover its glyphs.
    std::vector<TLabelBox> over;
    for (const TLabelBox& box : later) {
        if (box.x < right && label.x < std::int64_t{box.x} + box.width && box.y < bottom &&
            label.y < std::int64_t{box.y} + box.height)
            over.push_back(box);
    }
    std::int64_t left = label.x;
    for (const char c : label.text) {
        const TLabelGlyph* glyph = Glyph(c);
        if (!glyph) continue;
        for (int row = 0; row < LabelMaskRows; ++row) {
            const std::int64_t y = std::int64_t{label.y} + LabelMaskTop + row;
            if (y < 0 || y >= height) continue;
            for (int column = 0; glyph->rows[row][column] != '\0'; ++column) {
                if (glyph->rows[row][column] != '#') continue;
                const std::int64_t x = left + glyph->left + column;
                if (x < 0 || x >= width) continue;
                if (std::none_of(over.begin(), over.end(), [&](const TLabelBox& box) { return Covers(box, x, y); }))
                    return true;
            }
        }
        left += glyph->advance;
    }
    return false;
}

}  // namespace kelvane
