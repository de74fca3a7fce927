// The second line of a message: where it arose, what usually causes it, and the field that
// holds the cause (the focus goes there once the box is closed).

#include <gtest/gtest.h>

#include <string>

#include "Scenes.h"
#include "words/SceneText.h"

namespace kelvane {
namespace {

using test::DefaultScene;
using test::Record;
using test::TSceneInput;

constexpr TErrorKind InvalidNumber = TErrorKind::InvalidNumber;
constexpr TErrorKind Overflow = TErrorKind::Overflow;

// The lines a Start's own records give are checked from the Start itself (picture tests).
// A turn beyond the double range is not reached by a Start: every vertex and the centre
// pass the 32-bit pixel checks first, and the axes' tick limit keeps the window narrow
// enough that such points stay far below the double range. Its words are checked here on
// records noted by hand.
struct TTurnCase {
    const char* name;
    TSceneInput in;
    TWorkNote work;
    const char* detail;
    TPanelField field;
};
void PrintTo(const TTurnCase& c, std::ostream* os) { *os << c.name; }

TSceneInput Points(THPoint a, THPoint b, THPoint s, double degrees) {
    TSceneInput in = DefaultScene;
    in.a = a, in.b = b, in.s = s, in.degrees = degrees;
    return in;
}

class TurnMessagePlaceTest : public testing::TestWithParam<TTurnCase> {};

TEST_P(TurnMessagePlaceTest, NamesThePartOfTheTurn) {
    const TTurnCase& c = GetParam();
    TSceneRecord scene = Record(c.in, TSceneStep::Rotation, Overflow);
    scene.work = c.work;
    const TMessagePlace place = StartMessagePlace(scene);
    EXPECT_EQ(place.detail, c.detail);
    EXPECT_EQ(place.field, c.field);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, TurnMessagePlaceTest, testing::Values(
    TTurnCase{"matrix_beyond_the_double_range", Points({1, 1}, {5, 2}, {1.7e308, 1.7e308}, 60),
        {TWorkPoint::None, TWorkValue::Matrix},
        "Turning about S (1.7 \u00D7 10\u00B3\u2070\u2078, 1.7 \u00D7 10\u00B3\u2070\u2078): the third row of the matrix, where S goes in, goes beyond about "
        "1.8 \u00D7 10\u00B3\u2070\u2078.", TPanelField::Sx},
    TTurnCase{"first_vertex_beyond_the_double_range", Points({-1.7e308, 1.7e308}, {5, 2}, {0, 0}, 45),
        {TWorkPoint::Vertex1, TWorkValue::Turned},
        "A\u2032, A (-1.7 \u00D7 10\u00B3\u2070\u2078, 1.7 \u00D7 10\u00B3\u2070\u2078) turned about S, would go beyond about 1.8 \u00D7 10\u00B3\u2070\u2078.",
        TPanelField::None},
    TTurnCase{"second_vertex_beyond_the_double_range", Points({1, 1}, {1.7e308, 1.7e308}, {0, 0}, -45),
        {TWorkPoint::Vertex2, TWorkValue::Turned},
        "B\u2032, B (1.7 \u00D7 10\u00B3\u2070\u2078, 1.7 \u00D7 10\u00B3\u2070\u2078) turned about S, would go beyond about 1.8 \u00D7 10\u00B3\u2070\u2078.",
        TPanelField::None},
    TTurnCase{"no_note_names_the_step", Points({1, 1}, {5, 2}, {1, 2}, 60), {},
        "While turning the triangle.", TPanelField::None}));
// clang-format on

struct TCouplingCase {
    const char* name;
    TErrorKind kind;
    TPanelField field;
    const char* text;
    const char* detail;
};
void PrintTo(const TCouplingCase& c, std::ostream* os) { *os << c.name; }

class CouplingMessagePlaceTest : public testing::TestWithParam<TCouplingCase> {};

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
