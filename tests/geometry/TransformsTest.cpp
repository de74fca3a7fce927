// The plane transforms: translation, rotation, product, rotation about a point and their
// application to points, checked to the bit where the arithmetic fixes the result.
//
// The expected bits were worked out with exact rational arithmetic: every product and sum
// rounded to 64 significant bits, every stored element to a double, sine and cosine taken
// to 450 digits and rounded once to a double (each lies at least 0.06 units of the last
// place away from a rounding tie, so an accurate extended sine or cosine gives the same).

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ios>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

#include <stdint.h>  // before mpfr.h: the intmax_t functions

#include <gmp.h>
#include <mpfr.h>

#include "geometry/Transforms.h"
#include "numerics/Errors.h"
#include "support/Bits.h"
#include "support/ErrorOf.h"

namespace kelvane {
namespace {

using test::ErrorOf;
using test::SameBits;

constexpr double PiOver3 = 0x1.0c152382d7366p+0;  // the double nearest pi/3
constexpr double PiOver2 = 0x1.921fb54442d18p+0;  // the double nearest pi/2

testing::AssertionResult SameBits(const THPoint& actual, const THPoint& expected) {
    for (const auto member : {&THPoint::x, &THPoint::y, &THPoint::w}) {
        const auto same = SameBits(actual.*member, expected.*member);
        if (!same)
            return testing::AssertionFailure() << (member == &THPoint::x   ? "x: "
                                                   : member == &THPoint::y ? "y: "
                                                                           : "w: ")
                                               << same.message();
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult SameBits(const TMatrix3& actual, const TMatrix3& expected) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const auto same = SameBits(actual.M[i][j], expected.M[i][j]);
            if (!same) return testing::AssertionFailure() << "M[" << i << "][" << j << "]: " << same.message();
        }
    return testing::AssertionSuccess();
}

TMatrix3 Matrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20, double m21,
                double m22) {
    return {{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}}};
}

const TMatrix3 Identity = Matrix(1, 0, 0, 0, 1, 0, 0, 0, 1);

// The worked example: S = (1, 2), angle pi/3.
TMatrix3 WorkedMatrix() {
    TMatrix3 m;
    RotationAboutPoint({1, 2, 1}, PiOver3, m);
    return m;
}

TEST(Transforms, WorkedExampleMatrixAndTriangle) {
    // clang-format off
    const TMatrix3 expected = Matrix(
         0x1.ffffffffffffep-2, 0x1.bb67ae8584cabp-1, 0,   //  0.5 (one unit below), sqrt(3)/2
        -0x1.bb67ae8584cabp-1, 0x1.ffffffffffffep-2, 0,
         0x1.1db3d742c2656p+1, 0x1.126145e9ecd60p-3, 1);  //  1/2 + sqrt(3) = 2.232051, 1 - sqrt(3)/2 = 0.133975
    // clang-format on
    const TMatrix3 m = WorkedMatrix();
    EXPECT_TRUE(SameBits(m, expected));

    THPoint a, b, c;
    TransformTriangle({1, 1, 1}, {5, 2, 1}, {4, 0, 1}, m, a, b, c);
    EXPECT_TRUE(SameBits(a, {0x1.ddb3d742c2656p+0, 0x1.8000000000001p+0, 1}));  // (1.866025, 1.5)
    EXPECT_TRUE(SameBits(b, {0x1.8p+1, 0x1.5db3d742c2656p+2, 1}));              // (3, 5.464102)
    EXPECT_TRUE(SameBits(c, {0x1.0ed9eba16132ap+2, 0x1.cc8dc2e423981p+1, 1}));  // (4.232051, 3.598076)
}

TEST(Transforms, QuarterTurnIsCounterClockwise) {
    TMatrix3 m;
    RotationAboutPoint({1, 2, 1}, PiOver2, m);
    THPoint p;
    TransformPoint({1, 1, 1}, m, p);
    // (1, 1) lies below S = (1, 2); a quarter turn to the left brings it to the right of S.
    EXPECT_TRUE(SameBits(p, {2, 0x1.fffffffffffffp+0, 1}));
}

struct AboutPointCase {
    const char* name;
    THPoint s;
    double angle;
};
void PrintTo(const AboutPointCase& c, std::ostream* out) { *out << c.name; }

class RotationAboutPointRows : public testing::TestWithParam<AboutPointCase> {};

TEST_P(RotationAboutPointRows, KeepTheRotationAndAnExactOne) {
    const AboutPointCase& c = GetParam();
    TMatrix3 m, r;
    RotationAboutPoint(c.s, c.angle, m);
    RotationMatrix(c.angle, r);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_TRUE(SameBits(m.M[i][j], r.M[i][j])) << "M[" << i << "][" << j << "]";
    EXPECT_TRUE(SameBits(m.M[2][2], 1.0));
    EXPECT_TRUE(SameBits(r.M[1][0], -r.M[0][1]));

    THPoint p;
    TransformPoint({-3.25, 7.5, 1}, m, p);
    EXPECT_TRUE(SameBits(p.w, 1.0));
    if (c.s.x == 0 && c.s.y == 0) {  // about the origin: the same matrix, up to the sign of zeros
        EXPECT_EQ(m.M[2][0], 0.0);
        EXPECT_EQ(m.M[2][1], 0.0);
    }
}

// clang-format off
const AboutPointCase AboutPointCases[] = {
    {"worked_example",       {1, 2, 1},        PiOver3},
    {"origin_pi_over_3",     {0, 0, 1},        PiOver3},
    {"origin_minus_2_5",     {0, 0, 1},        -2.5},
    {"far_centre",           {-1e150, 3e140, 1}, 0.75},
    {"tiny_centre",          {0x1p-1074, -1e-300, 1}, 1.0},
    {"centre_w_ignored",     {1, 2, 0},        PiOver2},
    {"huge_angle",           {1, 2, 1},        1e300},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Transforms, RotationAboutPointRows, testing::ValuesIn(AboutPointCases),
                         [](const testing::TestParamInfo<AboutPointCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Transforms, AngleZeroLeavesPointsExactlyUnchanged) {
    const THPoint centres[] = {{1, 2, 1}, {-3.75, 1e300, 1}, {1e-300, -7, 1}, {0x1p-1074, 5, 1}, {-0.1, -0.2, 1}};
    const THPoint points[] = {{1, 1, 1}, {5, 2, 1}, {-0.1, 123.456, 1}, {1e300, -1e300, 1}, {0x1p-1074, 3, 1}};
    for (const THPoint& s : centres) {
        TMatrix3 m;
        RotationAboutPoint(s, 0.0, m);
        EXPECT_EQ(m.M[2][0], 0.0);
        EXPECT_EQ(m.M[2][1], 0.0);
        for (const THPoint& p : points) {
            SCOPED_TRACE(testing::Message()
                         << std::hexfloat << "S = (" << s.x << ", " << s.y << "), P = (" << p.x << ", " << p.y << ")");
            THPoint turned;
            TransformPoint(p, m, turned);
            EXPECT_TRUE(SameBits(turned, p));
        }
    }
}

TEST(Transforms, OutputMayBeAnInput) {
    const TMatrix3 m = WorkedMatrix();
    TMatrix3 t;
    TranslationMatrix({0.3, -0.7, 5}, t);

    const THPoint p{5, 2, 1};
    THPoint separate, same = p;
    TransformPoint(p, m, separate);
    TransformPoint(same, m, same);
    EXPECT_TRUE(SameBits(same, separate)) << "TransformPoint(p, m, p)";

    TMatrix3 product;
    MatrixProduct(m, t, product);
    TMatrix3 left = m, right = t;
    MatrixProduct(left, right, left);
    EXPECT_TRUE(SameBits(left, product)) << "MatrixProduct(a, b, a)";
    left = m;
    MatrixProduct(left, right, right);
    EXPECT_TRUE(SameBits(right, product)) << "MatrixProduct(a, b, b)";
    TMatrix3 square, both = m;
    MatrixProduct(m, m, square);
    MatrixProduct(both, both, both);
    EXPECT_TRUE(SameBits(both, square)) << "MatrixProduct(a, a, a)";

    // Outputs that are the inputs, each written before a later input is read.
    THPoint a{1, 1, 1}, b{5, 2, 1}, c{4, 0, 1};
    THPoint ra, rb, rc;
    TransformTriangle(a, b, c, m, ra, rb, rc);
    TransformTriangle(a, b, c, m, b, c, a);
    EXPECT_TRUE(SameBits(b, ra)) << "A' written into B";
    EXPECT_TRUE(SameBits(c, rb)) << "B' written into C";
    EXPECT_TRUE(SameBits(a, rc)) << "C' written into A";
}

TEST(Transforms, ProductOrderDecidesTheCentre) {
    const THPoint s{1, 2, 1};
    TMatrix3 toOrigin, rotation, back, aboutS, aboutMinusS, forward, backward;
    TranslationMatrix({-s.x, -s.y, 1}, toOrigin);
    RotationMatrix(PiOver3, rotation);
    TranslationMatrix(s, back);
    MatrixProduct(toOrigin, rotation, forward);
    MatrixProduct(forward, back, aboutS);
    MatrixProduct(back, rotation, backward);
    MatrixProduct(backward, toOrigin, aboutMinusS);

    EXPECT_TRUE(SameBits(aboutS, WorkedMatrix())) << "T(-S) R T(S) is the rotation about S";
    // T(S) R T(-S) turns about -S: the same rotation rows, the translation row negated.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_TRUE(SameBits(aboutMinusS.M[i][j], aboutS.M[i][j]));
    EXPECT_TRUE(SameBits(aboutMinusS.M[2][0], -aboutS.M[2][0]));
    EXPECT_TRUE(SameBits(aboutMinusS.M[2][1], -aboutS.M[2][1]));
    EXPECT_NE(aboutMinusS.M[2][0], aboutS.M[2][0]);
}

TEST(Transforms, SumsRoundToDoubleAfterEveryTermInIndexOrder) {
    // (1, 2^53, -2^53) . (1, 1, 1): 1 + 2^53 rounds to 2^53 (a tie, to even) before -2^53
    // comes, giving 0; summed in one extended run, or from the last term, it would be 1.
    // (-(1 + 2^-29), near, 0) . (1, near, 0) with near = 1 + 2^-30 leaves 2^-60, kept because
    // the product near * near is formed in extended precision; a double product gives 0.
    const double big = 0x1p53, near = 1 + 0x1p-30;
    // clang-format off
    const TMatrix3 a = Matrix(1,              big,  -big,
                              -(1 + 0x1p-29), near, 0,
                              0,              0,    1);
    const TMatrix3 b = Matrix(1, 1,    0,   // column 0 = (1, 1, 1), column 1 = (1, near, 0)
                              1, near, 0,
                              1, 0,    1);
    // clang-format on
    TMatrix3 c;
    MatrixProduct(a, b, c);
    EXPECT_TRUE(SameBits(c.M[0][0], 0.0)) << "MatrixProduct, rounding after every term";
    EXPECT_TRUE(SameBits(c.M[1][1], 0x1p-60)) << "MatrixProduct, extended product";

    THPoint p;
    TransformPoint({1, big, -big}, b, p);
    EXPECT_TRUE(SameBits(p.x, 0.0)) << "TransformPoint, rounding after every term";
    TransformPoint({-(1 + 0x1p-29), near, 0}, b, p);
    EXPECT_TRUE(SameBits(p.y, 0x1p-60)) << "TransformPoint, extended product";
}

// Angles far beyond 2^63 still give a rotation, with sine and cosine reduced and rounded
// exactly as for any other angle.
struct HugeAngle {
    const char* name;
    double angle, cos, sin;  // the true values rounded once to doubles
};
void PrintTo(const HugeAngle& c, std::ostream* out) { *out << c.name; }

// What the matrix must hold: the true value correctly rounded to 64 significant bits (a normal
// extended value: checked), then to the nearest double. Worked out here with MPFR alone.
struct Expected {
    double cos, sin;
};
Expected ExpectedSinCos(double angle) {
    mpfr_t x, s, c;
    mpfr_inits2(64, x, s, c, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(x, angle, MPFR_RNDN);
    mpfr_sin_cos(s, c, x, MPFR_RNDN);
    for (mpfr_srcptr v : {static_cast<mpfr_srcptr>(s), static_cast<mpfr_srcptr>(c)}) {
        EXPECT_TRUE(mpfr_regular_p(v));
        if (mpfr_regular_p(v)) {
            EXPECT_GE(mpfr_get_exp(v), x87::EminNormal) << "below the extended normal range";
        }
    }
    const Expected expected{mpfr_get_d(c, MPFR_RNDN), mpfr_get_d(s, MPFR_RNDN)};
    mpfr_clears(x, s, c, static_cast<mpfr_ptr>(nullptr));
    return expected;
}

class RotationAtHugeAngle : public testing::TestWithParam<HugeAngle> {};

TEST_P(RotationAtHugeAngle, StaysARotation) {
    const HugeAngle& c = GetParam();
    const Expected e = ExpectedSinCos(c.angle);
    // Here the two roundings give the double nearest the true value (none is near a tie).
    EXPECT_TRUE(SameBits(e.cos, c.cos)) << "cosine, extended then double";
    EXPECT_TRUE(SameBits(e.sin, c.sin)) << "sine, extended then double";

    TMatrix3 r;
    RotationMatrix(c.angle, r);
    EXPECT_TRUE(SameBits(r, Matrix(e.cos, e.sin, 0, -e.sin, e.cos, 0, 0, 0, 1)));
    EXPECT_NEAR(r.M[0][0] * r.M[0][0] + r.M[0][1] * r.M[0][1], 1.0, 1e-15);

    // The turned triangle keeps its distances from S: it does not collapse onto S.
    const THPoint s{1, 2, 1};
    TMatrix3 m;
    RotationAboutPoint(s, c.angle, m);
    const THPoint vertices[] = {{1, 1, 1}, {5, 2, 1}, {4, 0, 1}};
    for (const THPoint& v : vertices) {
        THPoint turned;
        TransformPoint(v, m, turned);
        EXPECT_NEAR(std::hypot(turned.x - s.x, turned.y - s.y), std::hypot(v.x - s.x, v.y - s.y), 1e-13)
            << "(" << v.x << ", " << v.y << ") went to (" << turned.x << ", " << turned.y << ")";
    }
}

// clang-format off
const HugeAngle HugeAngles[] = {
    {"two_to_63",   0x1p63,  0x1.82aa375b3c33ep-7,  0x1.fff6dfd42dc54p-1},
    {"two_to_70",   0x1p70,  0x1.ee19681c47dc1p-5, -0x1.ff115edfec132p-1},
    {"ten_to_300",  1e300,  -0x1.2699022adc4c1p-1, -0x1.a2c16b010e385p-1},
    {"minus_ten_to_300", -1e300, -0x1.2699022adc4c1p-1, 0x1.a2c16b010e385p-1},
    {"dbl_max",     DBL_MAX, -0x1.fffe62ecfab75p-1,  0x1.452fc98b34e97p-8},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Transforms, RotationAtHugeAngle, testing::ValuesIn(HugeAngles),
                         [](const testing::TestParamInfo<HugeAngle>& info) { return std::string(info.param.name); });

TEST(Transforms, ElementsBeyondTheDoubleRangeOverflow) {
    // clang-format off
    struct Row { const char* name; void (*call)(); };
    const Row rows[] = {
        {"coordinate_near_max_times_ten", [] {
            THPoint p;
            TransformPoint({1e308, 0, 1}, Matrix(10, 0, 0, 0, 1, 0, 0, 0, 1), p);
        }},
        {"translation_past_max", [] {
            TMatrix3 t;
            TranslationMatrix({DBL_MAX, 0, 1}, t);
            THPoint p;
            TransformPoint({DBL_MAX, 0, 1}, t, p);
        }},
        {"product_of_large_elements", [] {
            TMatrix3 c;
            MatrixProduct(Matrix(1e200, 0, 0, 0, 1, 0, 0, 0, 1), Matrix(1e200, 0, 0, 0, 1, 0, 0, 0, 1), c);
        }},
        {"half_turn_about_a_huge_centre", [] {
            TMatrix3 m;
            RotationAboutPoint({DBL_MAX, DBL_MAX, 1}, 0x1.921fb54442d18p+1, m);  // 2 * DBL_MAX
        }},
    };
    // clang-format on
    for (const Row& row : rows) EXPECT_EQ(ErrorOf(row.call), "Floating point overflow") << row.name;

    THPoint largest;
    EXPECT_EQ(ErrorOf([&] { TransformPoint({DBL_MAX, -DBL_MAX, 1}, Identity, largest); }), "");
    EXPECT_TRUE(SameBits(largest, {DBL_MAX, -DBL_MAX, 1}));
}

}  // namespace
}  // namespace kelvane
