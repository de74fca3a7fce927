#pragma once
// The picture's figures, each named once: the Start's step that draws it, its name, its
// colour, how it is drawn and the words for it. The Start command, the figures, the
// picture's words and the scene report all read this table, and so do the tests.
//
// The two rules that decide whether a raster figure shows are one predicate each:
// OnSurface (a side is drawn only when both its ends are on the surface) and CrossFits (a
// cross is drawn only when all four of its arm ends are).

#include <cstdint>
#include <iterator>

#include "geometry/Color.h"
#include "geometry/Geometry.h"

namespace kelvane {

// The Start's steps, in their order: the four readings, then the figures as they are drawn.
enum class TSceneStep {
    ReadTriangle,
    ReadWindow,
    ReadAngle,
    ReadCentre,
    XAxis,
    YAxis,
    Triangle,
    Centre,
    Rotation,
    RotatedTriangle,
    Done,
};

// The Start's steps as the Numbers window counts them: 1 for reading the triangle ...
constexpr int StepNumber(TSceneStep step) { return static_cast<int>(step) + 1; }

enum class TFigureKind { XAxis, YAxis, Triangle, Centre, RotatedTriangle };

enum class TFigureDrawing {
    PenAxis,         // a pen line over the window's range, tick marks and labels on the canvas
    RasterTriangle,  // three sides written into the rows, each only with both ends on the surface
    RasterCross,     // two arms written into the rows, only when all four arm ends are on the surface
};

struct TFigure {
    TFigureKind kind;
    TSceneStep step;  // the step of the Start that draws it
    const char* name;
    const char* colorName;
    TColor color;
    TFigureDrawing drawing;
    const char* vertexNames;  // "ABC", "A′B′C′" (UTF-8); the centre's "S"; none for an axis
    const char* words;        // what it is, for a reader who does not see the colour
};

inline constexpr TColor BackgroundColor = White;
inline constexpr std::uint8_t CrossArm = 5;   // pixels on each side of S: an 11 x 11 cross
inline constexpr std::int32_t TickReach = 3;  // a tick mark's pixels on either side of its axis

// clang-format off
inline constexpr TFigure Figures[] = {
    {TFigureKind::XAxis,           TSceneStep::XAxis,           "x axis",           "red",    ColorOf(255, 0, 0),
     TFigureDrawing::PenAxis,        "",  "the x axis along y = 0, with its ticks and labels"},
    {TFigureKind::YAxis,           TSceneStep::YAxis,           "y axis",           "red",    ColorOf(255, 0, 0),
     TFigureDrawing::PenAxis,        "",  "the y axis along x = 0, with its ticks and labels"},
    {TFigureKind::Triangle,        TSceneStep::Triangle,        "triangle ABC",     "teal",   ColorOf(0, 160, 160),
     TFigureDrawing::RasterTriangle, "ABC", "the triangle as typed"},
    {TFigureKind::Centre,          TSceneStep::Centre,          "centre S",         "blue",   ColorOf(0, 0, 200),
     TFigureDrawing::RasterCross,    "S", "a cross at the centre of the rotation"},
    {TFigureKind::RotatedTriangle, TSceneStep::RotatedTriangle, "rotated triangle A\u2032B\u2032C\u2032", "purple",
     ColorOf(160, 0, 160), TFigureDrawing::RasterTriangle, "A\u2032B\u2032C\u2032", "the triangle turned by \u03B1 about S"},
};
// clang-format on

constexpr const TFigure& FigureOf(TFigureKind kind) {
    for (const TFigure& figure : Figures)
        if (figure.kind == kind) return figure;
    return Figures[0];
}

// A column (row) among the surface's `size` columns (rows); on 64 bits, for any pixel value.
constexpr bool OnSurface(std::int64_t v, std::int64_t size) { return 0 <= v && v < size; }

// A pixel on the width x height surface.
constexpr bool OnSurface(TPixelPoint p, std::int32_t width, std::int32_t height) {
    return OnSurface(p.x, width) && OnSurface(p.y, height);
}

// A cross of arms `arm` pixels long about `centre` fits when all four arm ends are on the
// surface. Compared on 64 bits: a centre near the 32-bit limits cannot wrap.
constexpr bool CrossFits(TPixelPoint centre, std::int32_t arm, std::int32_t width, std::int32_t height) {
    const std::int64_t x = centre.x, y = centre.y;
    return arm <= x && x < std::int64_t{width} - arm && arm <= y && y < std::int64_t{height} - arm;
}

}  // namespace kelvane
