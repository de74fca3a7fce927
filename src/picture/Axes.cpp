// The axes: axis line, decimal tick step, tick marks, integer labels, power-of-ten label.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "geometry/Figures.h"
#include "geometry/Ticks.h"
#include "picture/Picture.h"

namespace kelvane {

namespace {

constexpr std::int64_t CoordinateMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t CoordinateMax = std::numeric_limits<std::int32_t>::max();

// v + d, held at the 32-bit limits: a position that far out is off the surface either way.
std::int32_t Offset(std::int32_t v, std::int32_t d) {
    const std::int64_t sum = std::int64_t{v} + d;
    return static_cast<std::int32_t>(std::clamp(sum, CoordinateMin, CoordinateMax));
}

// Where the marks and texts stand, in pixels from the tick's or the axis end's pixel.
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

}  // namespace

void TPicture::DrawXAxis(double from, double to, double y0, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    HorzPenLine(from, to, y0, red, green, blue);
    TCanvas& canvas = canvas_;
    canvas.Font.Color = ColorOf(red, green, blue);
    canvas.Pen.Color = ColorOf(red, green, blue);

    const TickPlan plan = PlanTicks(from, to, "x");
    for (std::int32_t i = plan.first;; ++i) {
        const std::int32_t px = PixelX(TickCoordinate(i, plan.step));
        const std::int32_t py = PixelY(y0);
        canvas.MoveTo(px, Offset(py, -TickReach));
        canvas.LineTo(px, Offset(py, TickReach));
        canvas.TextOut(Offset(px, XTickLabel.dx), Offset(py, XTickLabel.dy), std::to_string(i));
        if (i == plan.last) break;
    }

    const std::int32_t endX = PixelX(to);
    const std::int32_t axisY = PixelY(y0);
    canvas.TextOut(Offset(endX, XScaleLabel.dx), Offset(axisY, XScaleLabel.dy), ScaleText);
    canvas.TextOut(Offset(endX, XExponentLabel.dx), Offset(axisY, XExponentLabel.dy), std::to_string(plan.exponent));
}

void TPicture::DrawYAxis(double from, double to, double x0, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    VertPenLine(from, to, x0, red, green, blue);
    TCanvas& canvas = canvas_;
    canvas.Font.Color = ColorOf(red, green, blue);
    canvas.Pen.Color = ColorOf(red, green, blue);

    const TickPlan plan = PlanTicks(from, to, "y");
    for (std::int32_t i = plan.first;; ++i) {
        const std::int32_t py = PixelY(TickCoordinate(i, plan.step));
        const std::int32_t px = PixelX(x0);
        canvas.MoveTo(Offset(px, -TickReach), py);
        canvas.LineTo(Offset(px, TickReach), py);
        canvas.TextOut(Offset(px, YTickLabel.dx), Offset(py, YTickLabel.dy), std::to_string(i));
        if (i == plan.last) break;
    }

    const std::int32_t axisX = PixelX(x0);
    const std::int32_t endY = PixelY(to);
    canvas.TextOut(Offset(axisX, YScaleLabel.dx), Offset(endY, YScaleLabel.dy), ScaleBlank);
    canvas.TextOut(Offset(axisX, YScaleLabel.dx), Offset(endY, YScaleLabel.dy), ScaleText);
    canvas.TextOut(Offset(axisX, YExponentLabel.dx), Offset(endY, YExponentLabel.dy), std::to_string(plan.exponent));
}

}  // namespace kelvane
