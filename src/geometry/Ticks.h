#pragma once
// The tick plan of one axis over an increasing world range [from, to].
//
// Step: from the double 1e30 (exponent 30), multiplied by the extended one tenth and stored
// as a double, exponent one less, while (to - from) / step < 3 (extended quotient). A range
// that is not increasing drives the step to 0 and the division fails: "Floating point
// division by zero", or "Invalid floating point operation" for a range of width zero (and
// for a NaN bound).
//
// Ticks: the k-th tick lies at k * step (extended product, stored as a double). The first
// index is the largest k >= 1 with k * step <= from for a start at or above 0 (at least 1),
// the smallest k <= -1 with k * step >= from for a start below 0 (at most -1); the last is
// the largest k with (k + 1) * step <= to, and never before the first.
//
// A plan whose indexes (and the neighbours the tick rules look at) leave the 32-bit range,
// or that would need more than MaxTicks ticks, is refused with a KelvaneError that says so;
// the refusal for its numbers carries the plan's step as its operand.

#include <cstdint>

namespace kelvane {

struct TickPlan {
    double step;
    std::int32_t exponent;
    std::int32_t first;
    std::int32_t last;
};

inline constexpr std::int64_t MaxTicks = 1000;

// axisName ("x", "y") only words the refusal.
TickPlan PlanTicks(double from, double to, const char* axisName);

// The step search alone: the step and its exponent.
double TickStep(double from, double to, std::int32_t& exponent);

// The world coordinate of tick k.
double TickCoordinate(std::int32_t k, double step);

}  // namespace kelvane
