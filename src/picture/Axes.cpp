// The axes: axis line, decimal tick step, tick marks, integer labels, power-of-ten label;
// each label where geometry/AxisLabels.h puts it.

#include <cstdint>
#include <string>

#include "geometry/AxisLabels.h"
#include "geometry/Figures.h"
#include "geometry/Ticks.h"
#include "picture/Picture.h"

namespace kelvane {

// The axis runs along world y = y0 from `from` to `to`. The line takes its colour through
// HorzPenLine. The font and pen are then set to the same colour, so the tick marks and labels
// match the line.
void TPicture::DrawXAxis(double from, double to, double y0, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // work_ marks the step under way; it is set before each stretch of pixel conversions it
    // covers.
    work_.point = TWorkPoint::AxisLine;
    HorzPenLine(from, to, y0, red, green, blue);
    TCanvas& canvas = canvas_;
    canvas.Font.Color = ColorOf(red, green, blue);
    canvas.Pen.Color = ColorOf(red, green, blue);

    work_ = {TWorkPoint::Tick, TWorkValue::None};
    const TickPlan plan = PlanTicks(from, to, "x");
    // The test comes after the drawing, so the tick at plan.last is drawn and i is never
    // incremented past it.
    for (std::int32_t i = plan.first;; ++i) {
        const std::int32_t px = PixelX(TickCoordinate(i, plan.step));
        const std::int32_t py = PixelY(y0);
        canvas.MoveTo(px, PixelOffset(py, -TickReach));
        canvas.LineTo(px, PixelOffset(py, TickReach));
        // The label takes the pixel coordinate along the axis first and the axis's pixel
        // coordinate across it second.
        const TLabelBox label = TickLabel(true, px, py, i);
        canvas.TextOut(label.x, label.y, label.text);
        if (i == plan.last) break;
    }

    const std::int32_t endX = PixelX(to);
    const std::int32_t axisY = PixelY(y0);
    // The end labels, which include the power-of-ten label from plan.exponent, sit at the pixel
    // where the axis ends.
    for (const TLabelBox& label : EndLabels(true, endX, axisY, plan.exponent))
        canvas.TextOut(label.x, label.y, label.text);
}

// This mirrors DrawXAxis with x and y exchanged: the ticks are horizontal strokes on the vertical
// line x = x0.
void TPicture::DrawYAxis(double from, double to, double x0, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    work_.point = TWorkPoint::AxisLine;
    VertPenLine(from, to, x0, red, green, blue);
    TCanvas& canvas = canvas_;
    canvas.Font.Color = ColorOf(red, green, blue);
    canvas.Pen.Color = ColorOf(red, green, blue);

    work_ = {TWorkPoint::Tick, TWorkValue::None};
    const TickPlan plan = PlanTicks(from, to, "y");
    for (std::int32_t i = plan.first;; ++i) {
        const std::int32_t py = PixelY(TickCoordinate(i, plan.step));
        const std::int32_t px = PixelX(x0);
        canvas.MoveTo(PixelOffset(px, -TickReach), py);
        canvas.LineTo(PixelOffset(px, TickReach), py);
        // The arguments follow the same order as in DrawXAxis: py runs along this axis, and px is
        // across it.
        const TLabelBox label = TickLabel(false, py, px, i);
        canvas.TextOut(label.x, label.y, label.text);
        if (i == plan.last) break;
    }

    const std::int32_t axisX = PixelX(x0);
    const std::int32_t endY = PixelY(to);
    for (const TLabelBox& label : EndLabels(false, endY, axisX, plan.exponent))
        canvas.TextOut(label.x, label.y, label.text);
}

}  // namespace kelvane
