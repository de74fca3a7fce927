#pragma once
// The panel's fields as the scene's words name them: the short name a screen reader gives
// the field ("A x", "x1", "α"), what the field holds, as the messages' second lines say it,
// and the field's accessible description, as the panel (and the web page) give it.

namespace kelvane {

enum class TPanelField { None, Ax, Ay, Bx, By, Cx, Cy, X1, X2, Y1, Y2, Alpha, Sx, Sy };

struct TPanelFieldWords {
    TPanelField field;
    const char* name;  // UTF-8
    const char* what;
    const char* description;
};

// clang-format off
inline constexpr TPanelFieldWords PanelFieldWords[] = {
    {TPanelField::Ax,    "A x",    "the x of vertex A",                     "the x coordinate of vertex A"},
    {TPanelField::Ay,    "A y",    "the y of vertex A",                     "the y coordinate of vertex A"},
    {TPanelField::Bx,    "B x",    "the x of vertex B",                     "the x coordinate of vertex B"},
    {TPanelField::By,    "B y",    "the y of vertex B",                     "the y coordinate of vertex B"},
    {TPanelField::Cx,    "C x",    "the x of vertex C",                     "the x coordinate of vertex C"},
    {TPanelField::Cy,    "C y",    "the y of vertex C",                     "the y coordinate of vertex C"},
    {TPanelField::X1,    "x1",     "the left edge of the world window",     "the left edge of the world window"},
    {TPanelField::X2,    "x2",     "the right edge of the world window",    "the right edge of the world window"},
    {TPanelField::Y1,    "y1",     "the bottom edge of the world window",   "the bottom edge of the world window"},
    {TPanelField::Y2,    "y2",     "the top edge of the world window",      "the top edge of the world window, computed from x1, x2 and y1"},
    {TPanelField::Alpha, "\u03B1", "the rotation angle in degrees",          "the rotation angle in degrees, counter-clockwise"},
    {TPanelField::Sx,    "S x",    "the x of the centre S",                 "the x coordinate of the rotation centre S"},
    {TPanelField::Sy,    "S y",    "the y of the centre S",                 "the y coordinate of the rotation centre S"},
};
// clang-format on

constexpr const TPanelFieldWords* WordsOf(TPanelField field) {
    for (const TPanelFieldWords& words : PanelFieldWords)
        if (words.field == field) return &words;
    return nullptr;
}

}  // namespace kelvane
