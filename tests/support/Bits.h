#pragma once
// Bit-exact comparison of floating-point results, with hex in the failure message. No Qt:
// the numeric core's tests use it too.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "numerics/Extended.h"

namespace kelvane::test {

// "0x1.8p+1 [4008000000000000]": the value in hex and its bits.
inline std::string Hex(double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a [%016llX]", x, static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
    return buffer;
}

// "0xc.8p-2 [4000:C800000000000000]": sign and exponent, then the 64-bit significand.
inline std::string Hex(Extended x) {
    unsigned char raw[10];
    std::memcpy(raw, &x, sizeof raw);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%La [%02X%02X:%02X%02X%02X%02X%02X%02X%02X%02X]", x, raw[9], raw[8], raw[7],
                  raw[6], raw[5], raw[4], raw[3], raw[2], raw[1], raw[0]);
    return buffer;
}

inline testing::AssertionResult SameBits(double actual, double expected) {
    if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Hex(actual) << ", expected " << Hex(expected);
}

// The 80 bits of the value (the 6 padding bytes of the storage are not compared).
inline testing::AssertionResult SameBits(Extended actual, Extended expected) {
    if (std::memcmp(&actual, &expected, 10) == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Hex(actual) << ", expected " << Hex(expected);
}

}  // namespace kelvane::test
