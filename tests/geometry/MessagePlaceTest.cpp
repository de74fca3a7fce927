// The second line of every message the program gives: where it arose, what usually causes
// it, and the field that holds the cause (the focus goes there once the box is closed).

#include <gtest/gtest.h>

#include <string>

#include "Scenes.h"
#include "geometry/SceneText.h"

namespace kelvane {
namespace {

using test::DefaultScene;
using test::Record;
using test::TSceneInput;

// The records carry the error's kind; the message's text is the program's own (Scenes.h).
constexpr TErrorKind InvalidNumber = TErrorKind::InvalidNumber;
// These are short names for the kinds the records below raise. Each Record call pairs one kind
// with the scene step where it arises.
constexpr TErrorKind Invalid = TErrorKind::InvalidOperation;
constexpr TErrorKind ByZero = TErrorKind::DivisionByZero;
constexpr TErrorKind Overflow = TErrorKind::Overflow;

// One case: a record stopped at some step with some kind, the second line StartMessagePlace must
// give for it, and the field that then gets the focus.
struct TPlaceCase {
    const char* name;
    TSceneRecord scene;
    const char* detail;
    TPanelField field;
};
// gtest prints a failing parameter through PrintTo, so a case shows as its name rather than as raw
// bytes.
void PrintTo(const TPlaceCase& c, std::ostream* os) { *os << c.name; }

// Returns a copy of the given scene, DefaultScene unless another is passed, with the edges
// replaced in the order x1, x2, y1, y2. In no_height, Window(0, 0.001, 0, 0) makes y2 = y1 + (x2 −
// x1) = 0.001, which written with two decimals is 0.00, equal to y1. In
// one_unit_beyond_the_double_range, 1e-320 is a subnormal double, which the expected text gives as
// 9.99989 × 10^-321.
TSceneInput Window(double x1, double x2, double y1, double y2, TSceneInput in = DefaultScene) {
    in.x1 = x1, in.x2 = x2, in.y1 = y1, in.y2 = y2;
    return in;
}
// Returns a copy with vertex A and centre S replaced; B, C and the default 60 degrees stay. In
// vertex_beyond_32_bits, x = 1e9 at about 71 pixels per unit of the default window is 7.1 × 10^10
// pixels. In rotated_vertex_beyond_32_bits, A (1, 4.4e7) turned 60 degrees about S (1, 2) gives x′
// = 1 − (4.4e7 − 2)·sin 60° ≈ −3.81 × 10^7.
TSceneInput Points(THPoint a, THPoint s, TSceneInput in = DefaultScene) {
    in.a = a, in.s = s;
    return in;
}

// Takes the scene by value and sets the angle to 45 degrees, so it wraps a Points(...) result.
// Turning A (−1.7e308, 1.7e308) by 45 degrees about the origin scales the sum or difference of the
// coordinates by about 0.707. One coordinate of A′ thus comes to about 2.4 × 10^308 in size, past
// the largest double.
TSceneInput Turned45(TSceneInput in) {
    in.degrees = 45;
    return in;
}

// A parameterized fixture with no state of its own; each TPlaceCase below becomes one test.
class StartMessagePlaceTest : public testing::TestWithParam<TPlaceCase> {};

// The assert stops a case whose record carries no message text, before StartMessagePlace is asked
// for a place. The expected focus need not be the field the detail names. no_height expects X2
// while no_height_far_from_0 expects Y1. The rotated vertex cases, which have no field, expect
// None.
TEST_P(StartMessagePlaceTest, NamesThePlaceAndTheField) {
    const TPlaceCase& c = GetParam();
    ASSERT_FALSE(c.scene.message.empty()) << "the record's kind has no message of the program here";
    const TMessagePlace place = StartMessagePlace(c.scene);
    EXPECT_EQ(place.detail, c.detail);
    EXPECT_EQ(place.field, c.field);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, StartMessagePlaceTest, testing::Values(
    // A field's text that is not a number, in each of its usual forms, and a value too large.
    TPlaceCase{"comma_in_a_vertex",
        Record(DefaultScene, TSceneStep::ReadTriangle, InvalidNumber, TPanelField::Ax, "1,5"),
        "In A x, the x of vertex A: write the number with a point, as 1.5.", TPanelField::Ax},
    TPlaceCase{"empty_centre",
        Record(DefaultScene, TSceneStep::ReadCentre, InvalidNumber, TPanelField::Sy, ""),
        "In S y, the y of the centre S: the field is empty; write a number, as 1.5.", TPanelField::Sy},
    TPlaceCase{"letters_in_the_window",
        Record(DefaultScene, TSceneStep::ReadWindow, InvalidNumber, TPanelField::X1, "1.5x"),
        "In x1, the left edge of the world window: write digits with at most one point and an exponent after an e, "
        "as 1.5 or -2e3.", TPanelField::X1},
    TPlaceCase{"coordinate_beyond_the_double_range",
        Record(DefaultScene, TSceneStep::ReadTriangle, Overflow, TPanelField::By, "1e400"),
        "In B y, the y of vertex B: the number is beyond about 1.8 \u00D7 10\u00B3\u2070\u2078, the largest a "
        "coordinate holds.", TPanelField::By},
    TPlaceCase{"angle_beyond_the_6_byte_real",
        Record(DefaultScene, TSceneStep::ReadAngle, Overflow, TPanelField::Alpha, "1e39"),
        "In \u03B1, the rotation angle in degrees: the angle must stay below about 1.7 \u00D7 10\u00B3\u2078 "
        "degrees, the largest a 6-byte real holds.", TPanelField::Alpha},
    // The world window.
    TPlaceCase{"no_width", Record(Window(3, 3, 3, 3), TSceneStep::ReadWindow, ByZero),
        "x1 and x2 are both 3: the world window has no width.", TPanelField::X2},
    TPlaceCase{"no_height", Record(Window(0, 0.001, 0, 0), TSceneStep::ReadWindow, ByZero),
        "y1 and y2 are both 0: the world window has no height; y2 = y1 + (x2 \u2212 x1), kept to about 12 digits "
        "and written with two decimals, comes out equal to y1.", TPanelField::X2},
    TPlaceCase{"no_height_far_from_0", Record(Window(1e20, 1e20 + 65536, 1e20, 1e20), TSceneStep::ReadWindow, ByZero),
        "y1 and y2 are both 1 \u00D7 10\u00B2\u2070: the world window has no height; y2 = y1 + (x2 \u2212 x1), kept "
        "to about 12 digits and written with two decimals, comes out equal to y1.", TPanelField::Y1},
    TPlaceCase{"one_unit_beyond_the_double_range", Record(Window(0, 1e-320, 0, 1), TSceneStep::ReadWindow, Overflow),
        "x1 and x2 lie only 9.99989 \u00D7 10\u207B\u00B3\u00B2\u00B9 apart: one unit of x would be more than "
        "about 1.8 \u00D7 10\u00B3\u2070\u2078 pixels.", TPanelField::X2},
    // The axes: the step search, the tick numbers, the pixels of the axis lines.
    TPlaceCase{"reversed_window", Record(Window(6, -1, 6, -1), TSceneStep::XAxis, ByZero),
        "x2 = -1 is less than x1 = 6: the axes need x2 greater than x1.", TPanelField::X2},
    TPlaceCase{"y2_below_y1", Record(Window(-1, 6, 6, -1), TSceneStep::YAxis, ByZero),
        "y2 = -1 is less than y1 = 6: the axes need y2 greater than y1, and y2 follows x1, x2 and y1 when one of "
        "them is left.", TPanelField::Y1},
    TPlaceCase{"too_many_ticks",
        Record(Window(0, 1e35, 0, 1e35), TSceneStep::XAxis, TErrorKind::TooManyTicks),
        "The x range is 1 \u00D7 10\u00B3\u2075 wide, and the tick step grows no larger than 10\u00B3\u2070: that "
        "is more than 1000 ticks.", TPanelField::X2},
    TPlaceCase{"tick_numbers_beyond_32_bits",
        Record(Window(1e10, 1e10 + 7, -1, 6), TSceneStep::XAxis, TErrorKind::TickNumberRange),
        "A tick every 1 from x = 1e10 to 10000000007 would be numbered near 1 \u00D7 10\u00B9\u2070, and the "
        "numbers must stay within about \u00B12.1 \u00D7 10\u2079.", TPanelField::X1},
    TPlaceCase{"x_axis_row_beyond_32_bits", Record(Window(-1, 6, 1e10, 1e10 + 7), TSceneStep::XAxis, Invalid),
        "y = 0, where the x axis runs, would be 7.1 \u00D7 10\u00B9\u00B9 pixels below the surface, and a pixel "
        "must lie within about \u00B12.1 \u00D7 10\u2079.", TPanelField::Y1},
    TPlaceCase{"y_axis_column_beyond_32_bits", Record(Window(1e10, 1e10 + 7, -1, 6), TSceneStep::YAxis, Invalid),
        "x = 0, where the y axis runs, would be 7.1 \u00D7 10\u00B9\u00B9 pixels left of the surface, and a pixel "
        "must lie within about \u00B12.1 \u00D7 10\u2079.", TPanelField::X1},
    // The figures: a vertex, the centre, a rotated vertex and the rotation itself.
    TPlaceCase{"vertex_beyond_32_bits", Record(Points({1e9, 1}, {1, 2}), TSceneStep::Triangle, Invalid),
        "A (1 \u00D7 10\u2079, 1) would be 7.1 \u00D7 10\u00B9\u2070 pixels right of the surface, and a pixel must lie within "
        "about \u00B12.1 \u00D7 10\u2079.", TPanelField::Ax},
    TPlaceCase{"centre_beyond_32_bits", Record(Points({1, 1}, {1, -1e9}), TSceneStep::Centre, Invalid),
        "S (1, -1 \u00D7 10\u2079) would be 7.1 \u00D7 10\u00B9\u2070 pixels below the surface, and a pixel must lie within "
        "about \u00B12.1 \u00D7 10\u2079.", TPanelField::Sy},
    TPlaceCase{"rotated_vertex_beyond_32_bits", Record(Points({1, 4.4e7}, {1, 2}), TSceneStep::RotatedTriangle, Invalid),
        "A\u2032 (-3.81051 \u00D7 10\u2077, 2.2 \u00D7 10\u2077) would be 2.7 \u00D7 10\u2079 pixels left of the surface, and a pixel must lie "
        "within about \u00B12.1 \u00D7 10\u2079.", TPanelField::None},
    TPlaceCase{"matrix_beyond_the_double_range",
        Record(Points({1, 1}, {1.7e308, 1.7e308}), TSceneStep::Rotation, Overflow),
        "Turning about S (1.7 \u00D7 10\u00B3\u2070\u2078, 1.7 \u00D7 10\u00B3\u2070\u2078): the third row of the matrix, where S goes in, goes beyond about "
        "1.8 \u00D7 10\u00B3\u2070\u2078.", TPanelField::Sx},
    TPlaceCase{"rotated_vertex_beyond_the_double_range",
        Record(Turned45(Points({-1.7e308, 1.7e308}, {0, 0})), TSceneStep::Rotation, Overflow),
        "A\u2032, A (-1.7 \u00D7 10\u00B3\u2070\u2078, 1.7 \u00D7 10\u00B3\u2070\u2078) turned about S, would go beyond about 1.8 \u00D7 10\u00B3\u2070\u2078.",
        TPanelField::None}));
// clang-format on

struct TCouplingCase {
    // The kind raised when the value is read or worked out, given by the case.
    const char* name;
    // The field being read when the kind was raised. It is None when the value is worked out, as
    // y2 is from x1, x2 and y1.
    TErrorKind kind;
    TPanelField field;
    // The field's text as typed; it is empty when no field is involved.
    const char* text;
    // The exact second line expected.
    const char* detail;
};
// Names the case in gtest's output in place of its bytes.
void PrintTo(const TCouplingCase& c, std::ostream* os) { *os << c.name; }

class CouplingMessagePlaceTest : public testing::TestWithParam<TCouplingCase> {};

// CouplingMessagePlace works from kind, field and text alone, with no scene record. The test
// expects the focus on the very field passed in. The comma case gives the same advice as
// comma_in_a_vertex, naming x2 instead.
TEST_P(CouplingMessagePlaceTest, NamesTheFieldItWasReading) {
    const TCouplingCase& c = GetParam();
    const TMessagePlace place = CouplingMessagePlace(c.kind, c.field, c.text);
    EXPECT_EQ(place.detail, c.detail);
    EXPECT_EQ(place.field, c.field);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, CouplingMessagePlaceTest, testing::Values(
    TCouplingCase{"comma", InvalidNumber, TPanelField::X2, "2,5",
        "In x2, the right edge of the world window: write the number with a point, as 1.5."},
    TCouplingCase{"edge_beyond_the_6_byte_real", Overflow, TPanelField::Y1, "1e39",
        "In y1, the bottom edge of the world window: y2 is worked out from x1, x2 and y1 as 6-byte reals, which hold "
        "at most about 1.7 \u00D7 10\u00B3\u2078."},
    TCouplingCase{"y2_beyond_the_6_byte_real", Overflow, TPanelField::None, "",
        "y2 = y1 + (x2 \u2212 x1) would be beyond about 1.7 \u00D7 10\u00B3\u2078, the largest a 6-byte real "
        "holds."}));
// clang-format on

}  // namespace
}  // namespace kelvane
