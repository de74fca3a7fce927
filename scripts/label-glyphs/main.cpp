// Writes geometry/LabelGlyphs.h: the label alphabet's glyphs as Qt renders them in the label
// font, each a mask of pixels with its advance, and the box's height and ascent. Run by
// make-label-glyphs.sh under a pinned fontconfig. Fails, writing nothing, when the font is
// not Liberation Sans at 11 pixels or when a text of two glyphs is not the two masks side by
// side at their advances (which would mean kerning or overlap).

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/LabelFont.h"

namespace {

constexpr char Alphabet[] = "0123456789-* ";

struct Glyph {
    char character;
    int advance = 0;
    std::vector<std::pair<int, int>> pixels;  // (column from the origin, row from the box's top)
};

// The pixels Qt sets for `text` drawn with its box's top-left corner at the origin.
std::vector<std::pair<int, int>> Render(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const int margin = 2 * metrics.height();
    QImage cell(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin, QImage::Format_RGB32);
    cell.fill(Qt::white);
    {
        QPainter painter(&cell);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(margin, margin + metrics.ascent()), text);
    }
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (cell.pixel(x, y) != qRgb(255, 255, 255)) pixels.emplace_back(x - margin, y - margin);
    std::sort(pixels.begin(), pixels.end());
    return pixels;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "label glyphs: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QFont font = kelvane::AxisLabelFont();
    const QFontInfo info(font);
    if (info.family() != font.family() || info.pixelSize() != font.pixelSize())
        return Fail("the font is " + info.family().toStdString() + " at " + std::to_string(info.pixelSize()) +
                    " px, not " + font.family().toStdString());
    const QFontMetrics metrics(font);

    std::vector<Glyph> glyphs;
    for (const char c : std::string(Alphabet))
        glyphs.push_back({c, metrics.horizontalAdvance(QLatin1Char(c)), Render(font, QString(QLatin1Char(c)))});

    // Every pair of glyphs, as Qt draws it, is the two masks at their advances.
    for (const Glyph& first : glyphs)
        for (const Glyph& second : glyphs) {
            std::vector<std::pair<int, int>> composed = first.pixels;
            for (const auto& [x, y] : second.pixels) composed.emplace_back(x + first.advance, y);
            std::sort(composed.begin(), composed.end());
            composed.erase(std::unique(composed.begin(), composed.end()), composed.end());
            const QString pair = QString(QLatin1Char(first.character)) + QLatin1Char(second.character);
            if (Render(font, pair) != composed || metrics.horizontalAdvance(pair) != first.advance + second.advance)
                return Fail("'" + pair.toStdString() + "' is not its two glyphs side by side");
        }

    int top = metrics.height(), bottom = 0;  // the rows any mask reaches, from the box's top
    for (const Glyph& glyph : glyphs)
        for (const auto& [x, y] : glyph.pixels) {
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }

    std::printf("#pragma once\n");
    std::printf("// The label alphabet's glyphs: each a mask of the pixels it sets in the font colour,\n");
    std::printf("// placed from the top-left corner of the text's box, and its advance. Made from Liberation\n");
    std::printf("// Sans at 11 pixels, without antialiasing and fully hinted (platform/LabelFont.h), by\n");
    std::printf("// scripts/make-label-glyphs.sh; do not edit. The font's licence: see debian/copyright.\n\n");
    std::printf("#include <array>\n\nnamespace kelvane {\n\n");
    std::printf("inline constexpr int LabelHeight = %d;  // of every text's box\n", metrics.height());
    std::printf("inline constexpr int LabelAscent = %d;  // from the box's top to the baseline\n", metrics.ascent());
    std::printf("inline constexpr int LabelMaskTop = %d;  // the masks' first row, from the box's top\n", top);
    std::printf("inline constexpr int LabelMaskRows = %d;\n\n", bottom - top);
    std::printf("struct TLabelGlyph {\n");
    std::printf("    char character;\n");
    std::printf("    int advance;  // from this glyph's left edge to the next one's\n");
    std::printf("    int left;     // the mask's first column, from the glyph's left edge\n");
    std::printf("    std::array<const char*, LabelMaskRows> rows;  // '#' sets the pixel, '.' leaves it\n");
    std::printf("};\n\n");
    std::printf("// clang-format off\n");
    std::printf("inline constexpr TLabelGlyph LabelGlyphs[] = {\n");
    for (const Glyph& glyph : glyphs) {
        int left = 0, right = 0;
        if (!glyph.pixels.empty()) {
            left = glyph.pixels.front().first;
            right = glyph.pixels.back().first + 1;
        }
        std::printf("    {'%c', %d, %d, {\n", glyph.character, glyph.advance, left);
        for (int y = top; y < bottom; ++y) {
            std::string row(static_cast<std::size_t>(right - left), '.');
            for (const auto& [px, py] : glyph.pixels)
                if (py == y) row[static_cast<std::size_t>(px - left)] = '#';
            std::printf("        \"%s\",\n", row.c_str());
        }
        std::printf("    }},\n");
    }
    std::printf("};\n");
    std::printf("// clang-format on\n\n");
    std::printf("}  // namespace kelvane\n");
    return 0;
}
