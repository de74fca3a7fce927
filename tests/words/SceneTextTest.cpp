// The scene of the last Start in words: the picture's description, its parts and the
// tooltip's numbers, for finished and stopped Starts, as exact texts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Scenes.h"
#include "words/SceneAnnouncement.h"
#include "words/SceneText.h"

namespace kelvane {
namespace {

using test::PixelFailed;
using test::Record;
using test::TSceneInput;

using test::DefaultScene;
// A window wholly left of and below 0, turned clockwise.
const TSceneInput NegativeScene{{-6, -6}, {-2, -5}, {-3, -7}, -8, -1, -8, -1, -90, {-4, -4}};
// Ticks of 10^-4 on x and y, and small coordinates.
const TSceneInput SmallScene{{1e-4, 0}, {3e-4, 1e-4}, {2e-4, -1e-4}, 0, 5e-4, -2.5e-4, 2.5e-4, 45, {2e-4, 0}};
// x2 below x1: the x axis line is drawn, then its step search divides by zero.
const TSceneInput ReversedScene{{1, 1}, {5, 2}, {4, 0}, 6, -1, 6, -1, 60, {1, 2}};
// A vertex whose pixel leaves the 32-bit range: the axes are drawn, the triangle fails.
const TSceneInput FarScene{{1e9, 1}, {5, 2}, {4, 0}, -1, 6, -1, 6, 60, {1, 2}};

// What the default window leaves out: each axis's tick 5, inside the window; the y axis's
// first tick lies on row 500.
#define X_TICK_5                                                                                       \
    "The ticks run from -1 to 4: a tick k is drawn while (k + 1) \u00D7 step \u2264 x2, and 6 \u00D7 " \
    "1.0000000000000004 > 6, so tick 5 at x = 5 is not drawn."
// The y axis's twin of X_TICK_5, with y2 and y in place of x2 and x. For the default window the
// step is 1.0000000000000004, so tick 4 passes with 5 × step ≈ 5.000000000000002 ≤ 6, while tick 5
// fails because 6 × step > 6.
#define Y_TICK_5                                                                                       \
    "The ticks run from -1 to 4: a tick k is drawn while (k + 1) \u00D7 step \u2264 y2, and 6 \u00D7 " \
    "1.0000000000000004 > 6, so tick 5 at y = 5 is not drawn."
// Appended only to the y axis's description, after Y_TICK_5 and a space, and absent from every
// numbers text. Its figure is tick -1 times the step, -1 × 1.0000000000000004, which falls just
// below y1 = -1.
#define Y_FIRST_TICK                                                                                                   \
    "The first tick, -1 at y = -1.0000000000000004, lies before y1 = -1, off the surface: the ticks of a window that " \
    "starts below 0 begin at the first multiple of the step at or after its start, and never above -1."

// The same in the tooltip, broken into lines of at most 68 characters.
#define X_TICK_5_LINES                                                                     \
    "The ticks run from -1 to 4: a tick k is drawn while\n"                                \
    "  (k + 1) \u00D7 step \u2264 x2, and 6 \u00D7 1.0000000000000004 > 6, so tick 5 at\n" \
    "  x = 5 is not drawn."
// The same words as Y_TICK_5, broken after "drawn while" and after "so tick 5 at", with each
// continuation line indented by two spaces. The numbers texts join it to X_TICK_5_LINES with a
// "\n" between, and neither ends in a newline.
#define Y_TICK_5_LINES                                                                     \
    "The ticks run from -1 to 4: a tick k is drawn while\n"                                \
    "  (k + 1) \u00D7 step \u2264 y2, and 6 \u00D7 1.0000000000000004 > 6, so tick 5 at\n" \
    "  y = 5 is not drawn."

using TNamedText = std::pair<std::string, std::string>;  // a part's name and description

// Reduces each part to its name and description, in the given order, so that one EXPECT_EQ
// compares the whole list and fails on a part that is missing, extra or out of order. An empty
// list gives an empty vector, which is what the stopped cases expect with {}.
std::vector<TNamedText> NamesAndDescriptions(const std::vector<TScenePartText>& parts) {
    std::vector<TNamedText> texts;
    for (const TScenePartText& part : parts) texts.emplace_back(part.name, part.description);
    return texts;
}

// One row of the table: the record a Start would leave and the three texts expected from it. The
// name is also the test's name through the generator at the instantiation, so it may hold only
// letters, digits and underscores, and it must differ from every other case's name.
struct TSceneCase {
    const char* name;
    // Built by the helpers of Scenes.h: Record alone for a finished Start, Record with a step and
    // an error kind for a stopped one, and PixelFailed on top of that for a pixel out of the
    // 32-bit range. The value-initialised TSceneRecord is the case where nothing is drawn yet.
    TSceneRecord scene;
    const char* description;
    // The expected parts, in drawing order. A Start stopped before the axes expects none, and one
    // stopped at the triangle keeps only the two axes, as in error_after_the_axes.
    std::vector<TNamedText> parts;
    // The tooltip's lines, separated by "\n" with no final newline. For a stopped Start they begin
    // with the message and its detail and leave out whatever the Start never reached, such as the
    // tick step or the matrix and the turned vertices.
    const char* numbers;
};

// gtest calls this to print the parameter in failure output. Without it, a struct with no
// operator<< is printed as a dump of its bytes, so printing only the name keeps reports readable.
void PrintTo(const TSceneCase& c, std::ostream* os) { *os << c.name; }

// Holds no state; each case of the table runs the one test below with a fresh fixture.
class SceneTextTest : public testing::TestWithParam<TSceneCase> {};

// Checks the texts twice: once from the separate functions, and once from PictureWords, which
// builds them together from the same record. This way the two routes cannot drift apart unnoticed.
TEST_P(SceneTextTest, DescriptionPartsAndNumbers) {
    const TSceneCase& c = GetParam();
    // EXPECT rather than ASSERT, so one case reports every text that differs instead of stopping
    // at the first.
    EXPECT_EQ(SceneDescription(c.scene), c.description);
    EXPECT_EQ(NamesAndDescriptions(SceneParts(c.scene)), c.parts);
    // Traced for negative_window: α = -90° turns a row vector (x, y) into (y, -x). The third row
    // of M is S − S·R = (-4, -4) − (-4, 4) = (0, -8), which matches the printed "0   -8   1". A
    // (-6, -6) then goes to (-6, 6) + (0, -8) = (-6, -2).
    EXPECT_EQ(SceneNumbers(c.scene), c.numbers);
    // The same words made at once from one report, as the browser's core makes them.
    const TPictureWords words = PictureWords(c.scene);
    // Compared with the table's literals rather than with the results above, so a failure here
    // points at PictureWords alone.
    EXPECT_EQ(words.description, c.description);
    EXPECT_EQ(NamesAndDescriptions(words.parts), c.parts);
    // No literal is kept for the announcement. This line pins only that PictureWords and
    // SceneAnnouncement give the same text for each record, not what that text says.
    EXPECT_EQ(words.announcement, SceneAnnouncement(c.scene));
}

// Seven scenes: nothing drawn, a finished Start in three windows, and stopped Starts at the x
// axis, at the triangle and while reading a field. The pixel figures follow the 500-pixel surface
// over a window 7 wide, about 71.4 pixels a unit. In negative_window, y = 0 lies one unit above y2
// = -1, matching row -71, and x = 0 lies eight units right of x1 = -8, matching column 571. In
// error_after_the_axes, A's x of 10^9 gives about 7.1 × 10^10.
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
                   "Drawn: triangle ABC turned 60 degrees about S (1, 2) to A\u2032 (1.86603, 1.5), B\u2032 (3, "
                   "5.4641), C\u2032 (4.23205, 3.59808).",
                   // parts
                   {{"x axis",
                     "The x axis, red, from x = -1 to 6 along y = 0: a tick every 1, labelled -1 to 4 in units of 10 "
                     "to the power 0. " X_TICK_5},
                    {"y axis",
                     "The y axis, red, from y = -1 to 6 along x = 0: a tick every 1, labelled -1 to 4 in units of 10 "
                     "to the power 0. " Y_TICK_5 " " Y_FIRST_TICK},
                    {"triangle ABC", "The triangle ABC, teal: A (1, 1), B (5, 2), C (4, 0)."},
                    {"centre S", "The centre S, a blue cross at (1, 2), about which ABC turns by 60 degrees."},
                    {"rotated triangle A\u2032B\u2032C\u2032",
                     "The triangle ABC turned by 60 degrees about S, purple: A\u2032 (1.86603, 1.5), B\u2032 (3, "
                     "5.4641), C\u2032 (4.23205, 3.59808)."}},
                   // numbers
                   "World window: x1 = -1, x2 = 6, y1 = -1, y2 = 6\n"
                   "Tick step: x \u2248 1 (10^0), y \u2248 1 (10^0)\n"
                   "A = (1, 1), B = (5, 2), C = (4, 0)\n"
                   "\u03B1 = 60\u00B0 \u2248 1.0472 rad, S = (1, 2)\n"
                   "M = T(\u2212S)\u00B7R(\u03B1)\u00B7T(S) for row vectors (P\u2032 = P \u00B7 M), row by row, "
                   "rounded:\n"
                   "  0.5   0.866025   0\n"
                   "  -0.866025   0.5   0\n"
                   "  2.23205   0.133975   1\n"
                   "A\u2032 \u2248 (1.86603, 1.5)\n"
                   "B\u2032 \u2248 (3, 5.4641)\n"
                   "C\u2032 \u2248 (4.23205, 3.59808)\n" X_TICK_5_LINES "\n" Y_TICK_5_LINES},
        TSceneCase{
            "negative_window",
            Record(NegativeScene),
            // description
            "Drawn in part, F2 for details: triangle ABC turned -90 degrees about S (-4, -4) to A\u2032 (-6, -2), "
            "B\u2032 (-5, -6), C\u2032 (-7, -5).",
            // parts
            {{"x axis",
              "The x axis, red, from x = -8 to -1 along y = 0: a tick every 1, its labels not seen."
              " "
              "The x axis lies outside the window: y = 0 is above y2 = -1, and its row -71 is off the surface."},
             {"y axis",
              "The y axis, red, from y = -8 to -1 along x = 0: a tick every 1, its labels not seen."
              " "
              "The y axis lies outside the window: x = 0 is right of x2 = -1, and its column 571 is off the surface."},
             {"triangle ABC", "The triangle ABC, teal: A (-6, -6), B (-2, -5), C (-3, -7)."},
             {"centre S", "The centre S, a blue cross at (-4, -4), about which ABC turns by -90 degrees."},
             {"rotated triangle A\u2032B\u2032C\u2032",
              "The triangle ABC turned by -90 degrees about S, purple: A\u2032 (-6, -2), B\u2032 (-5, -6), "
              "C\u2032 (-7, -5)."}},
            // numbers
            "World window: x1 = -8, x2 = -1, y1 = -8, y2 = -1\n"
            "Tick step: x \u2248 1 (10^0), y \u2248 1 (10^0)\n"
            "A = (-6, -6), B = (-2, -5), C = (-3, -7)\n"
            "\u03B1 = -90\u00B0 \u2248 -1.5708 rad, S = (-4, -4)\n"
            "M = T(\u2212S)\u00B7R(\u03B1)\u00B7T(S) for row vectors (P\u2032 = P \u00B7 M), row by row, rounded:\n"
            "  0   -1   0\n"
            "  1   0   0\n"
            "  0   -8   1\n"
            "A\u2032 \u2248 (-6, -2)\n"
            "B\u2032 \u2248 (-5, -6)\n"
            "C\u2032 \u2248 (-7, -5)\n"
            "The x axis lies outside the window: y = 0 is above y2 = -1, and its\n"
            "  row -71 is off the surface.\n"
            "The y axis lies outside the window: x = 0 is right of x2 = -1, and\n"
            "  its column 571 is off the surface."},
        TSceneCase{"exponent_ticks",
                   Record(SmallScene),
                   // description
                   // Spoken: a power of ten in words, never "e-5". The y axis's labels fall off the surface.
                   "Drawn in part, F2 for details: triangle ABC turned 45 degrees about S (0.0002, 0) to A\u2032 "
                   "(0.000129289, -7.07107 times "
                   "10 to the power of -5), B\u2032 (0.0002, 0.000141421), C\u2032 (0.000270711, -7.07107 times 10 "
                   "to the power of -5).",
                   // parts
                   {{"x axis",
                     "The x axis, red, from x = 0 to 0.0005 along y = 0: a tick every 0.0001, labelled 1 to 3 in units "
                     "of 10 to the power -4. "
                     "The ticks run from 1 to 3: a tick k is drawn while (k + 1) \u00D7 step \u2264 x2, and 5 \u00D7 "
                     "0.00010000000000000005 > 0.0005, so tick 4 at x = 0.0004 is not drawn."
                     " "
                     "No tick at x = 0: the ticks of a window from 0 upwards begin at tick 1."},
                    {"y axis",
                     "The y axis, red, from y = -0.00025 to 0.00025 along x = 0: a tick every 0.0001, its labels not "
                     "seen. The y axis's labels -2 to 1 are not seen: they fall off the surface. "
                     "The ticks run from -2 to 1: a tick k is drawn while (k + 1) \u00D7 step \u2264 y2, and 3 \u00D7 "
                     "0.00010000000000000005 > 0.00025, so tick 2 at y = 0.0002 is not drawn."},
                    {"triangle ABC", "The triangle ABC, teal: A (0.0001, 0), B (0.0003, 0.0001), C (0.0002, -0.0001)."},
                    {"centre S", "The centre S, a blue cross at (0.0002, 0), about which ABC turns by 45 degrees."},
                    {"rotated triangle A\u2032B\u2032C\u2032",
                     "The triangle ABC turned by 45 degrees about S, purple: A\u2032 (0.000129289, -7.07107 times 10 "
                     "to the power of -5), B\u2032 (0.0002, 0.000141421), C\u2032 (0.000270711, -7.07107 times 10 "
                     "to the power of -5)."}},
                   // numbers
                   "World window: x1 = 0, x2 = 0.0005, y1 = -0.00025, y2 = 0.00025\n"
                   "Tick step: x \u2248 0.0001 (10^-4), y \u2248 0.0001 (10^-4)\n"
                   "A = (0.0001, 0), B = (0.0003, 0.0001), C = (0.0002, -0.0001)\n"
                   "\u03B1 = 45\u00B0 \u2248 0.785398 rad, S = (0.0002, 0)\n"
                   "M = T(\u2212S)\u00B7R(\u03B1)\u00B7T(S) for row vectors (P\u2032 = P \u00B7 M), row by row, "
                   "rounded:\n"
                   "  0.707107   0.707107   0\n"
                   "  -0.707107   0.707107   0\n"
                   "  5.85786 \u00D7 10\u207B\u2075   -0.000141421   1\n"
                   "A\u2032 \u2248 (0.000129289, -7.07107 \u00D7 10\u207B\u2075)\n"
                   "B\u2032 \u2248 (0.0002, 0.000141421)\n"
                   "C\u2032 \u2248 (0.000270711, -7.07107 \u00D7 10\u207B\u2075)\n"
                   "The ticks run from 1 to 3: a tick k is drawn while\n"
                   "  (k + 1) \u00D7 step \u2264 x2, and 5 \u00D7 0.00010000000000000005 > 0.0005, so\n"
                   "  tick 4 at x = 0.0004 is not drawn.\n"
                   "No tick at x = 0: the ticks of a window from 0 upwards begin at tick\n"
                   "  1.\n"
                   "The y axis's labels -2 to 1 are not seen: they fall off the surface.\n"
                   "The ticks run from -2 to 1: a tick k is drawn while\n"
                   "  (k + 1) \u00D7 step \u2264 y2, and 3 \u00D7 0.00010000000000000005 > 0.00025, so\n"
                   "  tick 2 at y = 0.0002 is not drawn."},
        TSceneCase{"reversed_window",
                   Record(ReversedScene, TSceneStep::XAxis, TErrorKind::DivisionByZero),
                   // description
                   "The last Start stopped while drawing the x axis: Floating point division by zero.",
                   // parts
                   {},
                   // numbers
                   "Stopped by the message: Floating point division by zero.\n"
                   "x2 = -1 is less than x1 = 6: the axes need x2 greater than x1.\n"
                   "World window: x1 = 6, x2 = -1, y1 = 6, y2 = -1\n"
                   "A = (1, 1), B = (5, 2), C = (4, 0)\n"
                   "\u03B1 = 60\u00B0 \u2248 1.0472 rad, S = (1, 2)"},
        TSceneCase{"error_after_the_axes",
                   PixelFailed(Record(FarScene, TSceneStep::Triangle, TErrorKind::InvalidOperation),
                               TWorkPoint::Vertex1, FarScene.a, true),
                   // description
                   "The last Start stopped while drawing the triangle ABC: Invalid floating point operation.",
                   // parts
                   {{"x axis",
                     "The x axis, red, from x = -1 to 6 along y = 0: a tick every 1, labelled -1 to 4 in units of 10 "
                     "to the power 0. " X_TICK_5},
                    {"y axis",
                     "The y axis, red, from y = -1 to 6 along x = 0: a tick every 1, labelled -1 to 4 in units of 10 "
                     "to the power 0. " Y_TICK_5 " " Y_FIRST_TICK}},
                   // numbers
                   "Stopped by the message: Invalid floating point operation.\n"
                   "A (1 \u00D7 10\u2079, 1) would be 7.1 \u00D7 10\u00B9\u2070 pixels right of the surface, and\n"
                   "  a pixel must lie within about \u00B12.1 \u00D7 10\u2079.\n"
                   "World window: x1 = -1, x2 = 6, y1 = -1, y2 = 6\n"
                   "Tick step: x \u2248 1 (10^0), y \u2248 1 (10^0)\n"
                   "A = (1 \u00D7 10\u2079, 1), B = (5, 2), C = (4, 0)\n"
                   "\u03B1 = 60\u00B0 \u2248 1.0472 rad, S = (1, 2)\n" X_TICK_5_LINES "\n" Y_TICK_5_LINES},
        TSceneCase{"invalid_number",
                   Record(DefaultScene, TSceneStep::ReadTriangle, TErrorKind::InvalidNumber, TPanelField::Ax, "1,5"),
                   // description
                   "The last Start stopped while reading the triangle's vertices: '1,5' is not a valid number.",
                   // parts
                   {},
                   // numbers
                   "Stopped by the message: '1,5' is not a valid number.\n"
                   "In A x, the x of vertex A: write the number with a point, as 1.5."}),
    [](const testing::TestParamInfo<TSceneCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
