#pragma once
// Bit-exact comparison of floating-point results, with hex in the failure message. No Qt:
// the numeric core's tests use it too.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "numerics/BitCast.h"
#include "numerics/Extended.h"
#include "numerics/ExtendedMpfr.h"
#include "support/ExtendedPattern.h"

namespace kelvane {

// An extended literal, 0x1.8p-16400_x or 2.5_x: the text correctly rounded to extended, the
// same on every back-end and processor (a long double literal would be rounded to the
// processor's long double first).
inline Extended operator""_x(const char* text) {
    x87::MpfrRange range;
    mpfr::Number result;
    return mpfr::Subnormalised(result, mpfr_strtofr(result, text, nullptr, 0, MPFR_RNDN));
}

}  // namespace kelvane

namespace kelvane::test {

// "0x1.8p+1 [4008000000000000]": the value in hex and its bits.
inline std::string Hex(double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a [%016llX]", x,
                  static_cast<unsigned long long>(kelvane::BitCast<std::uint64_t>(x)));
    return buffer;
}

// "0x1.9p+1 [4000:C800000000000000]" (support/ExtendedPattern.h).
inline std::string Hex(Extended x) { return Hex(PatternOf(x)); }

inline testing::AssertionResult SameBits(double actual, double expected) {
    if (kelvane::BitCast<std::uint64_t>(actual) == kelvane::BitCast<std::uint64_t>(expected))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << Hex(actual) << ", expected " << Hex(expected);
}

// The 80 bits of the value (the 6 padding bytes of the storage are not compared).
inline testing::AssertionResult SameBits(Extended actual, Extended expected) {
    if (PatternOf(actual) == PatternOf(expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Hex(actual) << ", expected " << Hex(expected);
}

}  // namespace kelvane::test
