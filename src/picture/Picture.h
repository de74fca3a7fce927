#pragma once
// TPicture: the 24-bit surface, its canvas, the mapping from world coordinates to pixels,
// and the operations that draw on the surface (the Start keeps the scene's values itself:
// picture/Start.h). No window: the desktop's drawing window and the web page show its surface.
//
// Drawing operations take their colour as the last three arguments, red, green, blue.
// Floating-point failures raise FloatingPointError and end the drawing where it was.

#include <cstdint>

#include "geometry/Geometry.h"
#include "geometry/Mapping.h"
#include "geometry/WorkNote.h"
#include "picture/Canvas.h"
#include "picture/Surface.h"

namespace kelvane {

// The drawing surface the program uses, W x H pixels.
inline constexpr std::int32_t SurfaceWidth = 500;
inline constexpr std::int32_t SurfaceHeight = 500;

class TPicture {
public:
    TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    TSurface& Surface() { return surface_; }
    const TSurface& Surface() const { return surface_; }
    TCanvas& Canvas() { return canvas_; }

    // The mapping, as SetWindow worked it out last.
    double ScaleX = 0;
    double ScaleY = 0;
    double OffsetX = 0;
    double OffsetY = 0;

    // The surface's size and the window's mapping.
    void SetDrawSize(std::int32_t width, std::int32_t height);
    void SetWindow(double x1, double x2, double y1, double y2);
    TMapping Mapping() const { return {ScaleX, ScaleY, OffsetX, OffsetY}; }
    std::int32_t PixelX(double x) const;
    std::int32_t PixelY(double y) const;
    void ClearImage(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    // The line rasteriser: a one-pixel line written straight into the rows, both ends
    // included; nothing at all when an end lies outside the surface.
    void RasterLine(TPixelPoint p1, TPixelPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    // What is being worked out now (geometry/WorkNote.h): the figures note the point and the
    // coordinate they map, SetWindow the scale; the Start notes the rest and resets it.
    TWorkNote& Work() { return work_; }
    const TWorkNote& Work() const { return work_; }

    // Raster figures in world coordinates, drawn with RasterLine. A segment's ends are noted
    // as the points given (a triangle's vertices).
    void MarkPoint(THPoint p, std::uint8_t n, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void RasterSegment(THPoint p1, THPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                       TWorkPoint first = TWorkPoint::None, TWorkPoint second = TWorkPoint::None);
    void RasterTriangle(THPoint a, THPoint b, THPoint c, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    // Pen figures in world coordinates, drawn on the canvas with its current pen.
    void PenLine(THPoint p1, THPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void HorzPenLine(double xFrom, double xTo, double y, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void VertPenLine(double yFrom, double yTo, double x, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    // Axes with decimal ticks, integer labels and the power-of-ten label.
    void DrawXAxis(double from, double to, double y0, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void DrawYAxis(double from, double to, double x0, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

private:
    // p's pixel, column then row, each noted as it is worked out.
    TPixelPoint PixelOf(THPoint p);

    TSurface surface_;
    TCanvas canvas_;
    TWorkNote work_;
};

}  // namespace kelvane
