// The second line of every message a Start can give, from the record the Start itself keeps:
// where it arose, what usually causes it, and the field that holds the cause (the focus goes
// there once the box is closed). Each case edits the default texts and runs the real Start.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "picture/Picture.h"
#include "picture/Start.h"
#include "words/SceneText.h"

namespace kelvane {
namespace {

const TFieldTexts DefaultTexts = {"1", "1", "5", "2", "4", "0", "-1", "6", "-1", "6", "60", "1", "2"};

using TEdits = std::initializer_list<std::pair<TPanelField, const char*>>;

TFieldTexts With(TEdits edits) {
    TFieldTexts texts = DefaultTexts;
    for (const auto& [field, text] : edits) FieldText(texts, field) = text;
    return texts;
}

struct TPlaceCase {
    const char* name;
    TFieldTexts texts;
    TSceneStep step;  // where the Start stops
    TErrorKind kind;
    const char* detail;
    TPanelField field;
};
void PrintTo(const TPlaceCase& c, std::ostream* os) { *os << c.name; }

using F = TPanelField;
using S = TSceneStep;
using K = TErrorKind;

// clang-format off
const TPlaceCase PlaceCases[] = {
    // A field's text that is not a number, in each of its usual forms, and a value too large.
    {"comma_in_a_vertex", With({{F::Ax, "1,5"}}), S::ReadTriangle, K::InvalidNumber,
     "In A x, the x of vertex A: write the number with a point, as 1.5.", F::Ax},
    {"empty_centre", With({{F::Sy, ""}}), S::ReadCentre, K::InvalidNumber,
     "In S y, the y of the centre S: the field is empty; write a number, as 1.5.", F::Sy},
    {"letters_in_the_window", With({{F::X1, "1.5x"}}), S::ReadWindow, K::InvalidNumber,
     "In x1, the left edge of the world window: write digits with at most one point and an exponent after an e, "
     "as 1.5 or -2e3.", F::X1},
    {"coordinate_beyond_the_double_range", With({{F::By, "1e400"}}), S::ReadTriangle, K::Overflow,
     "In B y, the y of vertex B: the number is beyond about 1.8 \u00D7 10\u00B3\u2070\u2078, the largest a "
     "coordinate holds.", F::By},
    {"angle_beyond_the_6_byte_real", With({{F::Alpha, "1e39"}}), S::ReadAngle, K::Overflow,
     "In \u03B1, the rotation angle in degrees: the angle must stay below about 1.7 \u00D7 10\u00B3\u2078 "
     "degrees, the largest a 6-byte real holds.", F::Alpha},
    // The world window: no width, no height, a scale beyond the double range.
    {"no_width", With({{F::X1, "3"}, {F::X2, "3"}, {F::Y1, "3"}, {F::Y2, "3"}}), S::ReadWindow, K::DivisionByZero,
     "x1 and x2 are both 3: the world window has no width.", F::X2},
    {"no_height", With({{F::X1, "0"}, {F::X2, "0.001"}, {F::Y1, "0"}, {F::Y2, "0"}}), S::ReadWindow,
     K::DivisionByZero,
     "y1 and y2 are both 0: the world window has no height; y2 = y1 + (x2 \u2212 x1), kept to about 12 digits "
     "and written with two decimals, comes out equal to y1.", F::X2},
    {"no_height_far_from_0",
     With({{F::X1, "1e20"}, {F::X2, "100000000000000065536"}, {F::Y1, "1e20"}, {F::Y2, "1e20"}}), S::ReadWindow,
     K::DivisionByZero,
     "y1 and y2 are both 1 \u00D7 10\u00B2\u2070: the world window has no height; y2 = y1 + (x2 \u2212 x1), kept "
     "to about 12 digits and written with two decimals, comes out equal to y1.", F::Y1},
    {"x_scale_beyond_the_double_range", With({{F::X1, "0"}, {F::X2, "1e-320"}, {F::Y1, "0"}, {F::Y2, "1"}}),
     S::ReadWindow, K::Overflow,
     "x1 and x2 lie only 9.99989 \u00D7 10\u207B\u00B3\u00B2\u00B9 apart: one unit of x would be more than "
     "about 1.8 \u00D7 10\u00B3\u2070\u2078 pixels.", F::X2},
    {"y_scale_beyond_the_double_range", With({{F::X1, "0"}, {F::X2, "1"}, {F::Y1, "0"}, {F::Y2, "1e-320"}}),
     S::ReadWindow, K::Overflow,
     "y1 and y2 lie only 9.99989 \u00D7 10\u207B\u00B3\u00B2\u00B9 apart: one unit of y would be more than "
     "about 1.8 \u00D7 10\u00B3\u2070\u2078 pixels.", F::Y1},
    // The axes: the step search, the tick numbers, the pixels of the axis lines.
    {"reversed_window", With({{F::X1, "6"}, {F::X2, "-1"}, {F::Y1, "6"}, {F::Y2, "-1"}}), S::XAxis,
     K::DivisionByZero, "x2 = -1 is less than x1 = 6: the axes need x2 greater than x1.", F::X2},
    {"y2_below_y1", With({{F::Y1, "6"}, {F::Y2, "-1"}}), S::YAxis, K::DivisionByZero,
     "y2 = -1 is less than y1 = 6: the axes need y2 greater than y1, and y2 follows x1, x2 and y1 when one of "
     "them is left.", F::Y1},
    {"too_many_ticks", With({{F::X1, "0"}, {F::X2, "1e35"}, {F::Y1, "0"}, {F::Y2, "1e35"}}), S::XAxis,
     K::TooManyTicks,
     "The x range is 1 \u00D7 10\u00B3\u2075 wide, and the tick step grows no larger than 10\u00B3\u2070: that "
     "is more than 1000 ticks.", F::X2},
    {"tick_numbers_beyond_32_bits", With({{F::X1, "1e10"}, {F::X2, "10000000007"}}), S::XAxis,
     K::TickNumberRange,
     "A tick every 1 from x = 1e10 to 10000000007 would be numbered near 1 \u00D7 10\u00B9\u2070, and the "
     "numbers must stay within about \u00B12.1 \u00D7 10\u2079.", F::X1},
    {"x_axis_row_beyond_32_bits", With({{F::Y1, "1e10"}, {F::Y2, "10000000007"}}), S::XAxis,
     K::InvalidOperation,
     "y = 0, where the x axis runs, would be 7.1 \u00D7 10\u00B9\u00B9 pixels below the surface, and a pixel "
     "must lie within about \u00B12.1 \u00D7 10\u2079.", F::Y1},
    // Tick numbers near 10^9 still fit; the column of x = 0 does not.
    {"y_axis_column_beyond_32_bits", With({{F::X1, "1e12"}, {F::X2, "1000000007000"}}), S::YAxis,
     K::InvalidOperation,
     "x = 0, where the y axis runs, would be 7.1 \u00D7 10\u00B9\u2070 pixels left of the surface, and a pixel "
     "must lie within about \u00B12.1 \u00D7 10\u2079.", F::X1},
    // The figures: a vertex by its column and by its row, the centre, a rotated vertex.
    {"vertex_column_beyond_32_bits", With({{F::Ax, "1e9"}}), S::Triangle, K::InvalidOperation,
     "A (1 \u00D7 10\u2079, 1) would be 7.1 \u00D7 10\u00B9\u2070 pixels right of the surface, and a pixel must "
     "lie within about \u00B12.1 \u00D7 10\u2079.", F::Ax},
    {"vertex_row_beyond_32_bits", With({{F::By, "1e9"}}), S::Triangle, K::InvalidOperation,
     "B (5, 1 \u00D7 10\u2079) would be 7.1 \u00D7 10\u00B9\u2070 pixels above the surface, and a pixel must "
     "lie within about \u00B12.1 \u00D7 10\u2079.", F::By},
    {"third_vertex_beyond_32_bits", With({{F::Cx, "-1e9"}}), S::Triangle, K::InvalidOperation,
     "C (-1 \u00D7 10\u2079, 0) would be 7.1 \u00D7 10\u00B9\u2070 pixels left of the surface, and a pixel must "
     "lie within about \u00B12.1 \u00D7 10\u2079.", F::Cx},
    {"centre_beyond_32_bits", With({{F::Sy, "-1e9"}}), S::Centre, K::InvalidOperation,
     "S (1, -1 \u00D7 10\u2079) would be 7.1 \u00D7 10\u00B9\u2070 pixels below the surface, and a pixel must "
     "lie within about \u00B12.1 \u00D7 10\u2079.", F::Sy},
    // A tall window keeps A's row within 32 bits; turned by 60 degrees, A's column is not.
    {"rotated_vertex_beyond_32_bits", With({{F::Ay, "2e8"}, {F::Y2, "60"}}), S::RotatedTriangle,
     K::InvalidOperation,
     "A\u2032 (-1.73205 \u00D7 10\u2078, 1 \u00D7 10\u2078) would be 1.2 \u00D7 10\u00B9\u2070 pixels left of the "
     "surface, and a pixel must lie within about \u00B12.1 \u00D7 10\u2079.", F::None},
};
// clang-format on

class StartMessagePlaceTest : public testing::TestWithParam<TPlaceCase> {};

TEST_P(StartMessagePlaceTest, NamesThePlaceAndTheField) {
    const TPlaceCase& c = GetParam();
    TPicture picture;
    picture.SetDrawSize(SurfaceWidth, SurfaceHeight);
    const TSceneRecord scene = StartScene(picture, c.texts);
    ASSERT_EQ(scene.step, c.step);
    ASSERT_EQ(scene.errorKind, c.kind);
    const TMessagePlace place = StartMessagePlace(scene);
    EXPECT_EQ(place.detail, c.detail);
    EXPECT_EQ(place.field, c.field);
}

INSTANTIATE_TEST_SUITE_P(Messages, StartMessagePlaceTest, testing::ValuesIn(PlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
