#include "geometry/Ticks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "numerics/Errors.h"
#include "numerics/Extended.h"
#include "numerics/Rounding.h"

namespace kelvane {

namespace {

constexpr std::int64_t IndexMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t IndexMax = std::numeric_limits<std::int32_t>::max();

// j * step as the tick rules form it, in extended precision.
Extended Multiple(std::int64_t j, double step) { return static_cast<Extended>(j) * step; }

// Beyond every 32-bit index: the multiple index of a bound this far out is not settled.
constexpr std::int64_t Beyond = std::int64_t{1} << 40;

// The largest j with j * step <= bound (step > 0): estimated from the quotient, then settled
// by the exact predicate, which is monotone in j.
std::int64_t LastMultipleAtOrBelow(double bound, double step) {
    const Extended estimate = Floor(Divide(bound, step));
    if (Fabs(estimate) >= Beyond) return estimate > 0 ? Beyond : -Beyond;
    auto j = static_cast<std::int64_t>(estimate);
    while (Multiple(j + 1, step) <= bound) ++j;
    while (Multiple(j, step) > bound) --j;
    return j;
}

// The smallest j with j * step >= bound (step > 0).
std::int64_t FirstMultipleAtOrAbove(double bound, double step) {
    const Extended estimate = Ceil(Divide(bound, step));
    if (Fabs(estimate) >= Beyond) return estimate > 0 ? Beyond : -Beyond;
    auto j = static_cast<std::int64_t>(estimate);
    while (Multiple(j - 1, step) >= bound) --j;
    while (Multiple(j, step) < bound) ++j;
    return j;
}

// Every step the search can pass through, in its order: 1e30, then each the one before times
// the extended one tenth, stored as a double, down to the first 0.
const std::vector<double>& StepLadder() {
    static const std::vector<double> ladder = [] {
        std::vector<double> steps{1e30};
        while (steps.back() != 0) steps.push_back(ToDouble(steps.back() * OneTenth));
        return steps;
    }();
    return ladder;
}

}  // namespace

double TickStep(double from, double to, std::int32_t& exponent) {
    // Comparing a NaN is an invalid operation; it must not reach the index arithmetic.
    if (std::isnan(from) || std::isnan(to)) RaiseInvalidOperation();
    const Extended range = Extended{to} - from;
    // The step is the first on the ladder with range / step >= 3. The steps fall, so the
    // quotient of a positive range only grows along the ladder: the steps where it is below 3
    // are one run from the top, and the first step after it is found by halving. A range that
    // is not positive stays below 3 down to the step 0, where the division fails as the
    // search step by step would fail there.
    const std::vector<double>& steps = StepLadder();
    const auto below3 = [&](std::size_t k) { return Divide(range, steps[k]) < 3; };
    std::size_t k = 0;
    if (below3(0)) {
        std::size_t high = steps.size() - 1;  // the step 0: below3 fails there or throws
        while (high - k > 1) {                // below3(k) holds; the first step where it fails is in (k, high]
            const std::size_t middle = k + (high - k) / 2;
            (below3(middle) ? k : high) = middle;
        }
        k = high;
        if (steps[k] == 0) below3(k);  // the division by the step 0, which throws
    }
    exponent = 30 - static_cast<std::int32_t>(k);
    return steps[k];
}

TickPlan PlanTicks(double from, double to, const char* axisName) {
    std::int32_t exponent = 0;
    const double step = TickStep(from, to, exponent);

    const std::int64_t first = from >= 0 ? std::max<std::int64_t>(1, LastMultipleAtOrBelow(from, step))
                                         : std::min<std::int64_t>(-1, FirstMultipleAtOrAbove(from, step));
    const std::int64_t last = std::max(first, LastMultipleAtOrBelow(to, step) - 1);

    if (last - first + 1 > MaxTicks)
        throw KelvaneError(TErrorKind::TooManyTicks, std::string("The ") + axisName + " axis would need more than " +
                                                         std::to_string(MaxTicks) + " ticks: its window is too wide");
    // The tick rules look one index before the first (i - 1) and two beyond the last
    // ((i + 1) after the step to i + 1): all of them must be 32-bit indexes.
    if (first - 1 < IndexMin || last + 2 > IndexMax)
        throw KelvaneError(
            TErrorKind::TickNumberRange,
            std::string("The ") + axisName + " axis lies too far from 0: its tick numbers leave the 32-bit range",
            OperandOf(step));
    return {step, exponent, static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)};
}

double TickCoordinate(std::int32_t k, double step) { return ToDouble(Multiple(k, step)); }

}  // namespace kelvane
