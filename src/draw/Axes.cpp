// The axes: axis line, decimal tick step, tick marks, integer labels, power-of-ten label.

#include <QString>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "draw/Draw2D.h"
#include "draw/Ticks.h"

namespace kelvane {

namespace {

// Draws each axis as a pen line along it, then one tick mark and integer label per step from
// PlanTicks, then a "*10" and the plan's exponent near the axis end. Every pixel position derived
// by adding a fixed offset goes through Offset, so far-out coordinates cannot overflow.
constexpr std::int64_t CoordinateMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t CoordinateMax = std::numeric_limits<std::int32_t>::max();

// v + d, held at the 32-bit limits: a position that far out is off the surface either way.
std::int32_t Offset(std::int32_t v, std::int32_t d) {
    // Summing in 64 bits keeps v + d exact before the clamp, e.g. v = 2147483647 and d = 3 give
    // 2147483650, held at 2147483647.
    const std::int64_t sum = std::int64_t{v} + d;
    return static_cast<std::int32_t>(std::clamp(sum, CoordinateMin, CoordinateMax));
}

}  // namespace

void TDraw2D::DrawXAxis(double from, double to, double y0, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    HorzPenLine(from, to, y0, red, green, blue);
    TCanvas& canvas = Canvas();
    // The font colour is for the labels and the pen colour for the tick marks.
    canvas.Font.Color = ColorOf(red, green, blue);
    canvas.Pen.Color = ColorOf(red, green, blue);

    const TickPlan plan = PlanTicks(from, to, "x");
    // The test comes after drawing and before the increment, so plan.last itself is drawn and i
    // never steps past it, even when last is the 32-bit maximum.
    for (std::int32_t i = plan.first;; ++i) {
        const std::int32_t px = PixelX(TickCoordinate(i, plan.step));
        const std::int32_t py = PixelY(y0);
        // The mark spans 3 pixels above to 3 below the axis; its label sits 3 to the right and 5
        // below.
        canvas.MoveTo(px, Offset(py, -3));
        canvas.LineTo(px, Offset(py, 3));
        canvas.TextOut(Offset(px, 3), Offset(py, 5), QString::number(i));
        if (i == plan.last) break;
    }

    const std::int32_t endX = PixelX(to);
    const std::int32_t axisY = PixelY(y0);
    // The "*10" lies 40 pixels left of the axis end and the exponent 20 left and 4 higher, as a
    // raised power.
    canvas.TextOut(Offset(endX, -40), Offset(axisY, 5), QStringLiteral("*10"));
    canvas.TextOut(Offset(endX, -20), Offset(axisY, 1), QString::number(plan.exponent));
}

void TDraw2D::DrawYAxis(double from, double to, double x0, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    VertPenLine(from, to, x0, red, green, blue);
    TCanvas& canvas = Canvas();
    canvas.Font.Color = ColorOf(red, green, blue);
    canvas.Pen.Color = ColorOf(red, green, blue);

    const TickPlan plan = PlanTicks(from, to, "y");
    for (std::int32_t i = plan.first;; ++i) {
        const std::int32_t py = PixelY(TickCoordinate(i, plan.step));
        const std::int32_t px = PixelX(x0);
        canvas.MoveTo(Offset(px, -3), py);
        canvas.LineTo(Offset(px, 3), py);
        canvas.TextOut(Offset(px, -25), Offset(py, -15), QString::number(i));
        if (i == plan.last) break;
    }

    const std::int32_t axisX = PixelX(x0);
    const std::int32_t endY = PixelY(to);
    // The four spaces go first at the same point, then "*10" is drawn over them.
    canvas.TextOut(Offset(axisX, 5), Offset(endY, 10), QStringLiteral("    "));
    canvas.TextOut(Offset(axisX, 5), Offset(endY, 10), QStringLiteral("*10"));
    canvas.TextOut(Offset(axisX, 25), Offset(endY, 3), QString::number(plan.exponent));
}

}  // namespace kelvane
