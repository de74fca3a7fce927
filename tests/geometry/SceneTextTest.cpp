// The scene of the last Start in words: the picture's description, its parts and the
// tooltip's numbers, for finished and stopped Starts, as exact texts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "geometry/SceneText.h"
#include "geometry/Transforms.h"
#include "numerics/Float48.h"
#include "numerics/Rounding.h"

namespace kelvane {
namespace {

// The values a Start reads, in the order the scene constants below list them: the vertices, the
// window edges, the angle in degrees and the centre. This struct and Record belong to this file's
// anonymous namespace.
struct TSceneInput {
    THPoint a, b, c;
    double x1, x2, y1, y2;
    double degrees;
    THPoint s;
};

// The record a Start makes of these values when it gets as far as `step`, its values worked
// out as the command works them out.
TSceneRecord Record(const TSceneInput& in, TSceneStep step = TSceneStep::Done, std::string message = {}) {
    // Every field is filled whatever the step, rotated vertices included. The text functions must
    // leave out what a stopped Start never reached. reversed_window checks this: its record holds
    // A′, B′ and C′, yet its description names no rotated triangle.
    TSceneRecord scene;
    // A value-initialized TSceneRecord{}, as in nothing_drawn_yet, stands for no Start; this flag
    // marks the record as a Start's.
    scene.started = true;
    scene.step = step;
    // Done cases leave the message empty. Stopped cases pass the program's text, which the
    // descriptions quote with a full stop added.
    scene.message = std::move(message);
    scene.a = in.a;
    scene.b = in.b;
    scene.c = in.c;
    scene.x1 = in.x1;
    scene.x2 = in.x2;
    scene.y1 = in.y1;
    scene.y2 = in.y2;
    // The angle passes through ToFloat48 first, so alphaDegrees is the 6-byte value of the input;
    // 60, −90 and 45 come through unchanged.
    const Float48 degrees = ToFloat48(Extended{in.degrees});
    scene.alphaDegrees = ToDouble(degrees.Value());
    // Radians are worked out in the extended type from the 6-byte degrees, then rounded to a
    // Float48 again before becoming a double. So 60 degrees shows as 1.0471975511973142 rad, not
    // the double nearest π/3, 1.0471975511965976. The same rounding leaves cos(−90°) as
    // 7.443547480486623e-13 in NegativeScene's matrix.
    scene.alphaRadians = ToDouble(ToFloat48(degrees.Value() * Pi * OneOver180).Value());
    scene.s = in.s;
    // The matrix has to be filled before TransformTriangle reads it. Its third row holds the
    // translation: for S (1, 2) at 60 degrees, 1 − cos + 2·sin = 2.2320508075702143 and 2 − sin −
    // 2·cos = 0.13397459621644403.
    RotationAboutPoint(in.s, scene.alphaRadians, scene.rotation);
    // A′, B′ and C′ are the vertices taken through that matrix. The numbers text prints them in
    // full, as A′ = (1.866025403784797, 1.5000000000006204). The descriptions give them to six
    // digits, as (1.86603, 1.5).
    TransformTriangle(in.a, in.b, in.c, scene.rotation, scene.rotA, scene.rotB, scene.rotC);
    return scene;
}

// The fields are A (1, 1), B (5, 2), C (4, 0), the window −1 to 6 on both axes, and 60 degrees
// about S (1, 2). Its tick step prints as 1.0000000000000004 and its labels run −1 to 4, though x2
// is 6.
const TSceneInput DefaultScene{{1, 1}, {5, 2}, {4, 0}, -1, 6, -1, 6, 60, {1, 2}};
// A window wholly left of and below 0, turned clockwise.
const TSceneInput NegativeScene{{-6, -6}, {-2, -5}, {-3, -7}, -8, -1, -8, -1, -90, {-4, -4}};
// Ticks of 10^-4 on x and y, and small coordinates.
const TSceneInput SmallScene{{1e-4, 0}, {3e-4, 1e-4}, {2e-4, -1e-4}, 0, 5e-4, -2.5e-4, 2.5e-4, 45, {2e-4, 0}};
// x2 below x1: the x axis line is drawn, then its step search divides by zero.
const TSceneInput ReversedScene{{1, 1}, {5, 2}, {4, 0}, 6, -1, 6, -1, 60, {1, 2}};
// A vertex whose pixel leaves the 32-bit range: the axes are drawn, the triangle fails.
const TSceneInput FarScene{{1e9, 1}, {5, 2}, {4, 0}, -1, 6, -1, 6, 60, {1, 2}};

using TNamedText = std::pair<std::string, std::string>;  // a part's name and description

// Keeps only each part's name and description as pairs. Vector equality then compares them, and
// gtest prints both sides on a mismatch.
std::vector<TNamedText> NamesAndDescriptions(const std::vector<TScenePartText>& parts) {
    std::vector<TNamedText> texts;
    for (const TScenePartText& part : parts) texts.emplace_back(part.name, part.description);
    return texts;
}

// One case: the record, the expected SceneDescription, the (name, description) pairs from
// SceneParts, and the SceneNumbers text.
struct TSceneCase {
    const char* name;
    TSceneRecord scene;
    const char* description;
    std::vector<TNamedText> parts;
    const char* numbers;
};

// Names a failing case in gtest's output instead of dumping its bytes.
void PrintTo(const TSceneCase& c, std::ostream* os) { *os << c.name; }

class SceneTextTest : public testing::TestWithParam<TSceneCase> {};

// All three texts come from the same record. An empty parts list is expected for no Start, for
// reversed_window stopped in the x axis, and for invalid_number stopped while reading fields.
TEST_P(SceneTextTest, DescriptionPartsAndNumbers) {
    const TSceneCase& c = GetParam();
    EXPECT_EQ(SceneDescription(c.scene), c.description);
    EXPECT_EQ(NamesAndDescriptions(SceneParts(c.scene)), c.parts);
    EXPECT_EQ(SceneNumbers(c.scene), c.numbers);
}

// The last argument names each instance after its case; gtest accepts only letters, digits and
// underscores there, and the names keep to that. Parts list only what was drawn whole before a
// stop. error_after_the_axes keeps both axes, but reversed_window has none although its x axis
// line was drawn.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneTextTest,
    testing::Values(
        TSceneCase{"nothing_drawn_yet",
                   TSceneRecord{},
                   // description
                   "Nothing is drawn yet. Press Start to draw the scene.",
                   // parts
                   {},
                   // numbers
                   "Nothing is drawn yet."},
        TSceneCase{"default_scene",
                   Record(DefaultScene),
                   // description
                   "World window: x from -1 to 6, y from -1 to 6. "
                   "A tick every 1 on both axes. "
                   "Triangle ABC: A (1, 1), B (5, 2), C (4, 0). "
                   "Centre S (1, 2), angle 60 degrees. "
                   "Rotated triangle A\u2032B\u2032C\u2032: A\u2032 (1.86603, 1.5), B\u2032 (3, 5.4641), C\u2032 "
                   "(4.23205, 3.59808).",
                   // parts
                   {{"x axis",
                     "The x axis, red, from x = -1 to 6 along y = 0: a tick every 1, labelled -1 to 4 in units of 10 "
                     "to the power 0."},
                    {"y axis",
                     "The y axis, red, from y = -1 to 6 along x = 0: a tick every 1, labelled -1 to 4 in units of 10 "
                     "to the power 0."},
                    {"triangle ABC", "The triangle ABC, teal: A (1, 1), B (5, 2), C (4, 0)."},
                    {"centre S", "The centre S, a blue cross at (1, 2), about which ABC turns by 60 degrees."},
                    {"rotated triangle A\u2032B\u2032C\u2032",
                     "The triangle ABC turned by 60 degrees about S, purple: A\u2032 (1.86603, 1.5), B\u2032 (3, "
                     "5.4641), C\u2032 (4.23205, 3.59808)."}},
                   // numbers
                   "World window: x1 = -1, x2 = 6, y1 = -1, y2 = 6\n"
                   "Tick step: x 1.0000000000000004 (10^0), y 1.0000000000000004 (10^0)\n"
                   "A = (1, 1), B = (5, 2), C = (4, 0)\n"
                   "\u03B1 = 60\u00B0 = 1.0471975511973142 rad, S = (1, 2)\n"
                   "T(\u2212S)\u00B7R(\u03B1)\u00B7T(S), row by row:\n"
                   "  0.49999999999937955   0.8660254037847969   0\n"
                   "  -0.8660254037847969   0.49999999999937955   0\n"
                   "  2.2320508075702143   0.13397459621644403   1\n"
                   "A\u2032 = (1.866025403784797, 1.5000000000006204)\n"
                   "B\u2032 = (2.9999999999975184, 5.464101615139187)\n"
                   "C\u2032 = (4.232050807567733, 3.5980762113556315)"},
        TSceneCase{"negative_window",
                   Record(NegativeScene),
                   // description
                   "World window: x from -8 to -1, y from -8 to -1. "
                   "A tick every 1 on both axes. "
                   "Triangle ABC: A (-6, -6), B (-2, -5), C (-3, -7). "
                   "Centre S (-4, -4), angle -90 degrees. "
                   "Rotated triangle A\u2032B\u2032C\u2032: A\u2032 (-6, -2), B\u2032 (-5, -6), C\u2032 (-7, -5).",
                   // parts
                   {{"x axis",
                     "The x axis, red, from x = -8 to -1 along y = 0: a tick every 1, labelled -7 to -2 in units of 10 "
                     "to the power 0."},
                    {"y axis",
                     "The y axis, red, from y = -8 to -1 along x = 0: a tick every 1, labelled -7 to -2 in units of 10 "
                     "to the power 0."},
                    {"triangle ABC", "The triangle ABC, teal: A (-6, -6), B (-2, -5), C (-3, -7)."},
                    {"centre S", "The centre S, a blue cross at (-4, -4), about which ABC turns by -90 degrees."},
                    {"rotated triangle A\u2032B\u2032C\u2032",
                     "The triangle ABC turned by -90 degrees about S, purple: A\u2032 (-6, -2), B\u2032 (-5, -6), "
                     "C\u2032 (-7, -5)."}},
                   // numbers
                   "World window: x1 = -8, x2 = -1, y1 = -8, y2 = -1\n"
                   "Tick step: x 1.0000000000000004 (10^0), y 1.0000000000000004 (10^0)\n"
                   "A = (-6, -6), B = (-2, -5), C = (-3, -7)\n"
                   "\u03B1 = -90\u00B0 = -1.5707963267941523 rad, S = (-4, -4)\n"
                   "T(\u2212S)\u00B7R(\u03B1)\u00B7T(S), row by row:\n"
                   "  7.443547480486623e-13   -1   0\n"
                   "  1   7.443547480486623e-13   0\n"
                   "  2.9771740628348198e-12   -7.999999999997023   1\n"
                   "A\u2032 = (-6.000000000001489, -2.0000000000014886)\n"
                   "B\u2032 = (-4.999999999998511, -6.000000000000744)\n"
                   "C\u2032 = (-6.999999999999256, -5.000000000002233)"},
        TSceneCase{"exponent_ticks",
                   Record(SmallScene),
                   // description
                   "World window: x from 0 to 0.0005, y from -0.00025 to 0.00025. "
                   "A tick every 0.0001 on both axes. "
                   "Triangle ABC: A (0.0001, 0), B (0.0003, 0.0001), C (0.0002, -0.0001). "
                   "Centre S (0.0002, 0), angle 45 degrees. "
                   "Rotated triangle A\u2032B\u2032C\u2032: A\u2032 (0.000129289, -7.07107e-5), B\u2032 (0.0002, "
                   "0.000141421), C\u2032 (0.000270711, -7.07107e-5).",
                   // parts
                   {{"x axis",
                     "The x axis, red, from x = 0 to 0.0005 along y = 0: a tick every 0.0001, labelled 1 to 3 in units "
                     "of 10 to the power -4."},
                    {"y axis",
                     "The y axis, red, from y = -0.00025 to 0.00025 along x = 0: a tick every 0.0001, labelled -2 to 1 "
                     "in units of 10 to the power -4."},
                    {"triangle ABC", "The triangle ABC, teal: A (0.0001, 0), B (0.0003, 0.0001), C (0.0002, -0.0001)."},
                    {"centre S", "The centre S, a blue cross at (0.0002, 0), about which ABC turns by 45 degrees."},
                    {"rotated triangle A\u2032B\u2032C\u2032",
                     "The triangle ABC turned by 45 degrees about S, purple: A\u2032 (0.000129289, -7.07107e-5), "
                     "B\u2032 (0.0002, 0.000141421), C\u2032 (0.000270711, -7.07107e-5)."}},
                   // numbers
                   "World window: x1 = 0, x2 = 5e-4, y1 = -0.00025, y2 = 0.00025\n"
                   "Tick step: x 0.00010000000000000005 (10^-4), y 0.00010000000000000005 (10^-4)\n"
                   "A = (1e-4, 0), B = (3e-4, 1e-4), C = (2e-4, -1e-4)\n"
                   "\u03B1 = 45\u00B0 = 0.7853981633970761 rad, S = (2e-4, 0)\n"
                   "T(\u2212S)\u00B7R(\u03B1)\u00B7T(S), row by row:\n"
                   "  0.7071067811868107   0.7071067811862843   0\n"
                   "  -0.7071067811862843   0.7071067811868107   0\n"
                   "  5.8578643762637864e-5   -0.00014142135623725687   1\n"
                   "A\u2032 = (0.00012928932188131895, -7.071067811862843e-5)\n"
                   "B\u2032 = (0.0002000000000000526, 0.0001414213562373095)\n"
                   "C\u2032 = (0.0002707106781186285, -7.071067811868107e-5)"},
        TSceneCase{
            "reversed_window",
            Record(ReversedScene, TSceneStep::XAxis, "Floating point division by zero"),
            // description
            "The drawing stopped with the message \"Floating point division by zero.\" while drawing the x axis. "
            "Drawn before it: the x axis line without its ticks. "
            "World window: x from 6 to -1, y from 6 to -1. "
            "Triangle ABC: A (1, 1), B (5, 2), C (4, 0). "
            "Centre S (1, 2), angle 60 degrees.",
            // parts
            {},
            // numbers
            "Stopped by the message: Floating point division by zero.\n"
            "World window: x1 = 6, x2 = -1, y1 = 6, y2 = -1\n"
            "A = (1, 1), B = (5, 2), C = (4, 0)\n"
            "\u03B1 = 60\u00B0 = 1.0471975511973142 rad, S = (1, 2)"},
        TSceneCase{"error_after_the_axes",
                   Record(FarScene, TSceneStep::Triangle, "Invalid floating point operation"),
                   // description
                   "The drawing stopped with the message \"Invalid floating point operation.\" while drawing the "
                   "triangle ABC. "
                   "Drawn before it: the x axis and the y axis. "
                   "World window: x from -1 to 6, y from -1 to 6. "
                   "A tick every 1 on both axes. "
                   "Triangle ABC: A (1e9, 1), B (5, 2), C (4, 0). "
                   "Centre S (1, 2), angle 60 degrees.",
                   // parts
                   {{"x axis",
                     "The x axis, red, from x = -1 to 6 along y = 0: a tick every 1, labelled -1 to 4 in units of 10 "
                     "to the power 0."},
                    {"y axis",
                     "The y axis, red, from y = -1 to 6 along x = 0: a tick every 1, labelled -1 to 4 in units of 10 "
                     "to the power 0."}},
                   // numbers
                   "Stopped by the message: Invalid floating point operation.\n"
                   "World window: x1 = -1, x2 = 6, y1 = -1, y2 = 6\n"
                   "Tick step: x 1.0000000000000004 (10^0), y 1.0000000000000004 (10^0)\n"
                   "A = (1e9, 1), B = (5, 2), C = (4, 0)\n"
                   "\u03B1 = 60\u00B0 = 1.0471975511973142 rad, S = (1, 2)"},
        TSceneCase{"invalid_number",
                   Record(DefaultScene, TSceneStep::ReadTriangle, "'1,5' is not a valid number"),
                   // description
                   "The drawing stopped with the message \"'1,5' is not a valid number.\" while reading the triangle's "
                   "vertices. "
                   "Nothing is drawn: the surface is white.",
                   // parts
                   {},
                   // numbers
                   "Stopped by the message: '1,5' is not a valid number."}),
    [](const testing::TestParamInfo<TSceneCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
