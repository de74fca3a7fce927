#pragma once
// The label alphabet's glyphs: each a mask of the pixels it sets in the font colour,
// placed from the top-left corner of the text's box, and its advance. Made from Liberation
// Sans at 11 pixels, without antialiasing and fully hinted (platform/LabelFont.h), by
// scripts/make-label-glyphs.sh; do not edit. The font's licence: see debian/copyright.

#include <array>

namespace kelvane {

inline constexpr int LabelHeight = 12;  // of every text's box
inline constexpr int LabelAscent = 10;  // from the box's top to the baseline
inline constexpr int LabelMaskTop = 2;  // the masks' first row, from the box's top
inline constexpr int LabelMaskRows = 8;

struct TLabelGlyph {
    char character;
    int advance;                                  // from this glyph's left edge to the next one's
    int left;                                     // the mask's first column, from the glyph's left edge
    std::array<const char*, LabelMaskRows> rows;  // '#' sets the pixel, '.' leaves it
};

// clang-format off
inline constexpr TLabelGlyph LabelGlyphs[] = {
    {'0', 6, 0, {
        ".###.",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        ".###.",
    }},
    {'1', 6, 1, {
        ".##..",
        "#.#..",
        "..#..",
        "..#..",
        "..#..",
        "..#..",
        "..#..",
        "#####",
    }},
    {'2', 6, 0, {
        ".###.",
        "#...#",
        "....#",
        "...##",
        "..#..",
        ".#...",
        "#....",
        "#####",
    }},
    {'3', 6, 0, {
        ".###.",
        "#...#",
        "....#",
        "..##.",
        "....#",
        "....#",
        "#...#",
        ".###.",
    }},
    {'4', 6, 0, {
        "...#.",
        "..##.",
        ".#.#.",
        ".#.#.",
        "#..#.",
        "#####",
        "...#.",
        "...#.",
    }},
    {'5', 6, 0, {
        "#####",
        "#....",
        "#....",
        "####.",
        "#...#",
        "....#",
        "#...#",
        ".###.",
    }},
    {'6', 6, 0, {
        ".###.",
        "#...#",
        "#....",
        "####.",
        "#...#",
        "#...#",
        "#...#",
        ".###.",
    }},
    {'7', 6, 0, {
        "#####",
        "....#",
        "...#.",
        "..#..",
        "..#..",
        ".#...",
        ".#...",
        ".#...",
    }},
    {'8', 6, 0, {
        ".###.",
        "#...#",
        "#...#",
        ".###.",
        "#...#",
        "#...#",
        "#...#",
        ".###.",
    }},
    {'9', 6, 0, {
        ".###.",
        "#...#",
        "#...#",
        "#...#",
        ".####",
        "....#",
        "#...#",
        ".###.",
    }},
    {'-', 4, 0, {
        "...",
        "...",
        "...",
        "...",
        "###",
        "...",
        "...",
        "...",
    }},
    {'*', 4, 0, {
        ".#.",
        "###",
        ".#.",
        "#.#",
        "...",
        "...",
        "...",
        "...",
    }},
    {' ', 3, 0, {
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
    }},
};
// clang-format on

}  // namespace kelvane
