// Any two doubles as an axis window [from, to]. The outcome is a tick plan, one of the
// three floating-point errors or one of the two refusals, and it is the one the documented
// rules give, checked with MPFR:
//   - the step chain: from the double 1e30, each step the extended product with 1/10
//     stored as a double, while the extended quotient (to - from) / step is below 3;
//   - the first and last index by their defining predicates on k * step (extended);
//   - a refusal only where the exact indexes leave the 32-bit range or need too many ticks.
// libFuzzer's -timeout bounds the time per window.

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "geometry/Ticks.h"
#include "numerics/Errors.h"

namespace kelvane::fuzz {
namespace {

const std::string TooMany = "The x axis would need more than 1000 ticks: its window is too wide";
const std::string TooFar = "The x axis lies too far from 0: its tick numbers leave the 32-bit range";

// Values with MPFR at the extended precision; the products and quotients here stay well
// inside the extended exponent range, so no range needs emulating.
struct Reference {
    double from, to;
    mpfr_t range, oneTenth, product, quotient;

    Reference(double f, double t) : from(f), to(t) {
        mpfr_inits2(64, range, oneTenth, product, quotient, nullptr);
        mpfr_set_d(product, to, MPFR_RNDN);
        mpfr_sub_d(range, product, from, MPFR_RNDN);
        mpfr_set_uj_2exp(oneTenth, 0xCCCCCCCCCCCCCCCDull, -67, MPFR_RNDN);  // the extended 1/10
    }
    ~Reference() { mpfr_clears(range, oneTenth, product, quotient, nullptr); }

    // k * step <= bound, with the product in extended precision.
    int CompareMultiple(std::int64_t k, double step, double bound) {
        mpfr_set_d(product, step, MPFR_RNDN);
        mpfr_mul_si(product, product, k, MPFR_RNDN);
        return mpfr_cmp_d(product, bound);
    }

    // floor(bound / step) when its magnitude is below 2^40, else nothing.
    std::optional<std::int64_t> Quotient(double bound, double step) {
        mpfr_t q;
        mpfr_init2(q, 128);
        mpfr_set_d(q, bound, MPFR_RNDN);
        mpfr_div_d(q, q, step, MPFR_RNDN);
        mpfr_floor(q, q);
        std::optional<std::int64_t> result;
        if (mpfr_cmpabs_ui(q, std::uint64_t{1} << 40) < 0) result = mpfr_get_si(q, MPFR_RNDN);
        mpfr_clear(q);
        return result;
    }
};

std::string Window(double from, double to) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "window [%a, %a]", from, to);
    return buffer;
}

void CheckWindow(double from, double to) {
    std::string outcome;
    TickPlan plan{};
    try {
        plan = PlanTicks(from, to, "x");
    } catch (const KelvaneError& error) {
        outcome = error.message();
    }

    if (std::isnan(from) || std::isnan(to)) {
        FUZZ_REQUIRE(outcome == "Invalid floating point operation", Window(from, to) + ": " + outcome);
        return;
    }
    if (std::isinf(from) || std::isinf(to)) {
        FUZZ_REQUIRE(outcome == "Floating point overflow", Window(from, to) + ": " + outcome);
        return;
    }

    Reference ref(from, to);
    // The step chain.
    double step = 1e30;
    std::int32_t exponent = 30;
    for (;;) {
        if (step == 0) {
            const std::string error =
                mpfr_zero_p(ref.range) ? "Invalid floating point operation" : "Floating point division by zero";
            FUZZ_REQUIRE(outcome == error, Window(from, to) + ": expected " + error + ", got '" + outcome + "'");
            return;
        }
        mpfr_div_d(ref.quotient, ref.range, step, MPFR_RNDN);
        if (mpfr_cmp_ui(ref.quotient, 3) >= 0) break;
        mpfr_set_d(ref.product, step, MPFR_RNDN);
        mpfr_mul(ref.product, ref.product, ref.oneTenth, MPFR_RNDN);
        step = mpfr_get_d(ref.product, MPFR_RNDN);
        --exponent;
    }

    if (outcome.empty()) {
        FUZZ_REQUIRE(
            std::memcmp(&plan.step, &step, sizeof step) == 0 && plan.exponent == exponent,
            Window(from, to) + ": step " + std::to_string(plan.step) + " at exponent " + std::to_string(plan.exponent));
        const std::int64_t first = plan.first, last = plan.last;
        if (from >= 0)
            FUZZ_REQUIRE(first >= 1 && (first == 1 || ref.CompareMultiple(first, step, from) <= 0) &&
                             ref.CompareMultiple(first + 1, step, from) > 0,
                         Window(from, to) + ": first index " + std::to_string(first));
        else
            FUZZ_REQUIRE(first <= -1 && (first == -1 || ref.CompareMultiple(first, step, from) >= 0) &&
                             ref.CompareMultiple(first - 1, step, from) < 0,
                         Window(from, to) + ": first index " + std::to_string(first));
        FUZZ_REQUIRE(last >= first && ref.CompareMultiple(last + 2, step, to) > 0 &&
                         (last == first || ref.CompareMultiple(last + 1, step, to) <= 0),
                     Window(from, to) + ": last index " + std::to_string(last));
        FUZZ_REQUIRE(last - first + 1 <= MaxTicks && first - 1 >= INT32_MIN && last + 2 <= INT32_MAX,
                     Window(from, to) + ": a plan beyond the limits");
        return;
    }

    FUZZ_REQUIRE(outcome == TooMany || outcome == TooFar, Window(from, to) + ": unexpected '" + outcome + "'");
    // Where both exact indexes are near enough to settle, the refusal must be the right one.
    const std::optional<std::int64_t> low = ref.Quotient(from, step), high = ref.Quotient(to, step);
    if (!low || !high) return;  // an index beyond 2^40: refused either way
    std::int64_t first = *low, lastMultiple = *high;
    while (ref.CompareMultiple(first + 1, step, from) <= 0) ++first;  // largest with k * step <= from
    while (ref.CompareMultiple(first, step, from) > 0) --first;
    if (from >= 0) {
        first = std::max<std::int64_t>(first, 1);
    } else {
        while (ref.CompareMultiple(first, step, from) < 0) ++first;  // smallest with k * step >= from
        first = std::min<std::int64_t>(first, -1);
    }
    while (ref.CompareMultiple(lastMultiple + 1, step, to) <= 0) ++lastMultiple;
    while (ref.CompareMultiple(lastMultiple, step, to) > 0) --lastMultiple;
    const std::int64_t last = std::max(first, lastMultiple - 1);
    const std::string expected = last - first + 1 > MaxTicks                     ? TooMany
                                 : first - 1 < INT32_MIN || last + 2 > INT32_MAX ? TooFar
                                                                                 : "";
    FUZZ_REQUIRE(outcome == expected,
                 Window(from, to) + ": refused with '" + outcome + "', expected '" + expected + "'");
}

}  // namespace
}  // namespace kelvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 16) return 0;
    double from, to;
    std::memcpy(&from, data, 8);
    std::memcpy(&to, data + 8, 8);
    kelvane::fuzz::CheckWindow(from, to);
    return 0;
}
