// Sine and cosine over the whole finite range, each against MPFR's correctly rounded value at
// a higher precision, rounded once into the extended format. The arguments beyond the double
// range need pi to thousands of bits: the arena behind SinCos must come out of them as it went
// in (a debug build aborts otherwise).

#include <gtest/gtest.h>

#include <limits>

#include "numerics/Extended.h"
#include "support/Bits.h"

namespace kelvane {
namespace {

using test::SameBits;

struct SinCosCase {
    const char* name;
    Extended angle;
};
void PrintTo(const SinCosCase& c, std::ostream* out) { *out << c.name; }

const SinCosCase SinCosCases[] = {
    {"zero", 0},
    {"smallest_subnormal", std::numeric_limits<Extended>::denorm_min()},
    {"sixty_degrees", 1.0471975511973142},
    {"minus_pi", -Pi},
    {"float48_top", 0x1.ffffffffffp126_x},
    {"double_top", 0x1.fffffffffffffp1023_x},
    {"beyond_double", 0x1.23456789abcdef01p5000_x},
    {"minus_beyond_double", -0x1.fedcba9876543211p12000_x},
    {"largest", std::numeric_limits<Extended>::max()},
};

class SinCosTest : public testing::TestWithParam<SinCosCase> {};

TEST_P(SinCosTest, IsCorrectlyRounded) {
    const Extended angle = GetParam().angle;
    mpfr_t x, s, c;
    mpfr_init2(x, x87::Precision);
    mpfr_inits2(256, s, c, static_cast<mpfr_ptr>(nullptr));
    test::SetExactly(x, test::PatternOf(angle));
    mpfr_sin_cos(s, c, x, MPFR_RNDN);
    const Extended expectedSine = test::FromPattern<Extended>(test::NearestExtended(s));
    const Extended expectedCosine = test::FromPattern<Extended>(test::NearestExtended(c));
    mpfr_clears(x, s, c, static_cast<mpfr_ptr>(nullptr));

    Extended sine, cosine;
    SinCos(angle, sine, cosine);
    EXPECT_TRUE(SameBits(sine, expectedSine)) << "sine";
    EXPECT_TRUE(SameBits(cosine, expectedCosine)) << "cosine";
    SinCos(angle, sine, cosine);  // again, with MPFR's caches as the first call left them
    EXPECT_TRUE(SameBits(sine, expectedSine)) << "sine, second call";
}

INSTANTIATE_TEST_SUITE_P(SinCos, SinCosTest, testing::ValuesIn(SinCosCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
