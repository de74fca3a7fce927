// The axes: axis line, decimal tick step, tick marks, integer labels, power-of-ten label.

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "draw/Draw2D.h"
#include "numerics/Errors.h"
#include "numerics/Rounding.h"

namespace kelvane {

namespace {

constexpr std::int64_t MaxTicks = 1000;
constexpr std::int64_t IndexMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t IndexMax = std::numeric_limits<std::int32_t>::max();

// The ticks of one axis: the k-th tick lies at k * step, labels read k * 10^exponent.
struct TickPlan {
    double step;
    std::int32_t exponent;
    std::int32_t first;
    std::int32_t last;
};

// j * step as the tick rules form it, in extended precision.
Extended Multiple(std::int64_t j, double step) { return static_cast<Extended>(j) * step; }

[[noreturn]] void RefuseFarAxis(const char* axis) {
    throw KelvaneError(std::string("The ") + axis + " axis lies too far from 0: its tick numbers leave the 32-bit range");
}

// The largest j with j * step <= bound (step > 0): found from the quotient, then settled by
// the exact predicate, which is monotone in j.
std::int64_t LastMultipleAtOrBelow(double bound, double step, const char* axis) {
    const Extended estimate = std::floor(Divide(bound, step));
    if (std::fabs(estimate) > 0x1p40L) RefuseFarAxis(axis);
    auto j = static_cast<std::int64_t>(estimate);
    while (Multiple(j + 1, step) <= bound) ++j;
    while (Multiple(j, step) > bound) --j;
    return j;
}

// The smallest j with j * step >= bound (step > 0).
std::int64_t FirstMultipleAtOrAbove(double bound, double step, const char* axis) {
    const Extended estimate = std::ceil(Divide(bound, step));
    if (std::fabs(estimate) > 0x1p40L) RefuseFarAxis(axis);
    auto j = static_cast<std::int64_t>(estimate);
    while (Multiple(j - 1, step) >= bound) --j;
    while (Multiple(j, step) < bound) ++j;
    return j;
}

TickPlan PlanTicks(double from, double to, const char* axis) {
    // Step search: from 1e30 down by the extended one tenth, the step stored as a double.
    // A range that is not increasing reduces the step to 0 and fails in the division.
    double step = 1e30;
    std::int32_t exponent = 30;
    const Extended range = Extended{to} - from;
    while (Divide(range, step) < 3) {
        step = ToDouble(step * OneTenth);
        --exponent;
    }

    // First tick: from 1 upward while (i + 1) * step <= from, or from -1 downward while
    // (i - 1) * step >= from; found directly.
    const std::int64_t first = from >= 0 ? std::max<std::int64_t>(1, LastMultipleAtOrBelow(from, step, axis))
                                         : std::min<std::int64_t>(-1, FirstMultipleAtOrAbove(from, step, axis));
    // The run goes on while (i + 1) * step <= to, and draws the first tick in any case.
    const std::int64_t last = std::max(first, LastMultipleAtOrBelow(to, step, axis) - 1);

    if (first - 1 < IndexMin || last + 2 > IndexMax) RefuseFarAxis(axis);
    if (last - first + 1 > MaxTicks)
        throw KelvaneError(std::string("The ") + axis + " axis would need more than " + std::to_string(MaxTicks) +
                           " ticks: the window is too wide for its step");
    return {step, exponent, static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)};
}

// v + d, held at the 32-bit limits: a position that far out is off the surface either way.
std::int32_t Offset(std::int32_t v, std::int32_t d) {
    const std::int64_t sum = std::int64_t{v} + d;
    return static_cast<std::int32_t>(std::clamp(sum, IndexMin, IndexMax));
}

double TickCoordinate(std::int32_t i, double step) { return ToDouble(Multiple(i, step)); }

}  // namespace

void TDraw2D::DrawXAxis(double from, double to, double y0, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    HorzPenLine(from, to, y0, red, green, blue);
    TCanvas& canvas = Canvas();
    canvas.Font.Color = ColorOf(red, green, blue);
    canvas.Pen.Color = ColorOf(red, green, blue);

    const TickPlan plan = PlanTicks(from, to, "x");
    for (std::int32_t i = plan.first;; ++i) {
        const std::int32_t px = PixelX(TickCoordinate(i, plan.step));
        const std::int32_t py = PixelY(y0);
        canvas.MoveTo(px, Offset(py, -3));
        canvas.LineTo(px, Offset(py, 3));
        canvas.TextOut(Offset(px, 3), Offset(py, 5), QString::number(i));
        if (i == plan.last) break;
    }

    const std::int32_t endX = PixelX(to);
    const std::int32_t axisY = PixelY(y0);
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
    canvas.TextOut(Offset(axisX, 5), Offset(endY, 10), QStringLiteral("    "));
    canvas.TextOut(Offset(axisX, 5), Offset(endY, 10), QStringLiteral("*10"));
    canvas.TextOut(Offset(axisX, 25), Offset(endY, 3), QString::number(plan.exponent));
}

}  // namespace kelvane
