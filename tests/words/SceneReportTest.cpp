// The scene report: for each figure whether it is drawn whole, in part or not at all, and for
// each side, cross or axis that is not drawn the rule and the values. One row for every way
// of not being drawn; and the Numbers window's text, which holds the report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scenes.h"
#include "words/SceneText.h"

namespace kelvane {
namespace {

using test::DefaultScene;
using test::PixelFailed;
using test::Record;
using test::TSceneInput;

// One row of the parameterised test: the scene as Record builds it, then the figures' states in
// the order ReportFigures gives them, then the notes of what is not drawn.
struct TReportCase {
    const char* name;
    TSceneRecord scene;
    std::vector<TDrawn> drawn;         // x axis, y axis, ABC, S, A′B′C′
    std::vector<std::string> missing;  // every note of something not drawn, in drawing order
};
// GoogleTest prints a failing parameter through this PrintTo overload, found by argument lookup in
// this namespace; printing only the name keeps the failure message to the case's title rather than
// a dump of the whole record.
void PrintTo(const TReportCase& c, std::ostream* os) { *os << c.name; }

// The case lambdas capture nothing, so each converts to this function pointer; they change a copy
// of DefaultScene, never DefaultScene itself, so one case's change never reaches the next.
TSceneInput With(void (*change)(TSceneInput&)) {
    TSceneInput in = DefaultScene;
    change(in);
    return in;
}

// Short names so the expected rows read like the report: x axis, y axis, ABC, S, A′B′C′.
constexpr TDrawn Whole = TDrawn::Whole, InPart = TDrawn::InPart, None = TDrawn::None, NotReached = TDrawn::NotReached;

// The default scene's axes leave out their tick 5, inside the window.
const std::string XTick5 =
    "the ticks run from -1 to 4: a tick k is drawn while (k + 1) \u00D7 step \u2264 x2, and 6 \u00D7 "
    "1.0000000000000004 > 6, so tick 5 at x = 5 is not drawn";
// The y twin of XTick5, used by every case whose window runs from -1 to 6 on y. The step is
// 1.0000000000000004, not exactly 1, so 6 × step is just above y2 = 6 and tick 5 fails the rule.
const std::string YTick5 =
    "the ticks run from -1 to 4: a tick k is drawn while (k + 1) \u00D7 step \u2264 y2, and 6 \u00D7 "
    "1.0000000000000004 > 6, so tick 5 at y = 5 is not drawn";

// No fixture state; TestWithParam only supplies GetParam to each instance.
class SceneReportTest : public testing::TestWithParam<TReportCase> {};

// The report is flattened into two vectors and compared whole, so a figure reported in another
// order, a note missing, an extra note or a note given twice all fail the case.
TEST_P(SceneReportTest, SaysWhatIsNotDrawnAndWhy) {
    const TReportCase& c = GetParam();
    std::vector<TDrawn> drawn;
    std::vector<std::string> missing;
    // Notes whose missing flag is false are skipped, so they take no part in this comparison.
    for (const TFigureReport& report : ReportFigures(c.scene)) {
        drawn.push_back(report.drawn);
        for (const TFigureNote& note : report.notes)
            if (note.missing) missing.push_back(note.text);
    }
    // Vector equality checks both the length and the order, here the five figures in drawing
    // order.
    EXPECT_EQ(drawn, c.drawn);
    // The notes are expected in drawing order: the axes' notes first, then the sides of ABC, the
    // cross and the sides of A′B′C′.
    EXPECT_EQ(missing, c.missing);
}

// The last argument names each generated test after its case, so every name must be unique and
// made only of letters, digits and underscores, as GoogleTest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneReportTest,
    testing::Values(
        TReportCase{"default_scene", Record(DefaultScene), {Whole, Whole, Whole, Whole, Whole}, {XTick5, YTick5}},
        TReportCase{"triangle_outside_the_window",
                    Record(With([](TSceneInput& in) {
                        // B beyond x2 = 6 and C beyond y2 = 6 leave every side of ABC with an end
                        // outside, so ABC is not drawn at all; their images B′ and C′ fall outside
                        // too, so A′B′C′ is not drawn either.
                        in.b = {10, 2}, in.c = {3, 8};
                    })),
                    {Whole, Whole, None, Whole, None},
                    {XTick5, YTick5, "side AB not drawn: B (10, 2) lies outside the window, x from -1 to 6",
                     "side BC not drawn: B (10, 2) lies outside the window, x from -1 to 6, and C (3, 8) lies outside "
                     "the window, y from -1 to 6",
                     "side CA not drawn: C (3, 8) lies outside the window, y from -1 to 6",
                     "side A\u2032B\u2032 not drawn: B\u2032 (5.5, 9.79423) lies outside the window, y from -1 to 6",
                     "side B\u2032C\u2032 not drawn: B\u2032 (5.5, 9.79423) lies outside the window, y from -1 to 6, "
                     "and C\u2032 (-3.19615, 6.73205) lies outside the window, x from -1 to 6 and y from -1 to 6",
                     "side C\u2032A\u2032 not drawn: C\u2032 (-3.19615, 6.73205) lies outside the window, x from -1 to "
                     "6 and y from -1 to 6"}},
        TReportCase{
            "quarter_turn_about_the_origin_leaves_one_side",
            Record(With([](TSceneInput& in) {
                // A quarter turn about the origin sends (x, y) to (-y, x): B (5, 2) goes to (-2,
                // 5), left of x1 = -1. Only the two sides through B′ are lost, so A′B′C′ is drawn
                // in part.
                in.degrees = 90, in.s = {0, 0};
            })),
            {Whole, Whole, Whole, Whole, InPart},
            {XTick5, YTick5, "side A\u2032B\u2032 not drawn: B\u2032 (-2, 5) lies outside the window, x from -1 to 6",
             "side B\u2032C\u2032 not drawn: B\u2032 (-2, 5) lies outside the window, x from -1 to 6"}},
        // B′ x is 5.000000000001489 and A′ y -7.44e-13: read as 5 and 0 they would lie inside; the notes
        // give the values that decide.
        TReportCase{
            "vertex_just_beyond_the_edge",
            Record({{2, 1}, {6, 1}, {4, 4}, 0, 5, 0, 5, 90, {4, 2}}),
            {InPart, InPart, InPart, Whole, None},
            {"the x axis lies on the window's bottom edge, y1 = 0, and its row 500 is off the surface; only "
             "the ends of its tick marks reach onto it",
             "the x axis's labels 1 to 3 and the step's label *10 at its end are not seen: they fall off the "
             "surface",
             "the ticks run from 1 to 3: a tick k is drawn while (k + 1) \u00D7 step \u2264 x2, and 5 \u00D7 "
             "1.0000000000000004 > 5, so tick 4 at x = 4 is not drawn",
             "no tick at x = 0: the ticks of a window from 0 upwards begin at tick 1",
             "the y axis's labels 1 to 3 are not seen: they fall off the surface",
             "the ticks run from 1 to 3: a tick k is drawn while (k + 1) \u00D7 step \u2264 y2, and 5 \u00D7 "
             "1.0000000000000004 > 5, so tick 4 at y = 4 is not drawn",
             "no tick at y = 0: the ticks of a window from 0 upwards begin at tick 1",
             "side AB not drawn: B (6, 1) lies outside the window, x from 0 to 5",
             "side BC not drawn: B (6, 1) lies outside the window, x from 0 to 5",
             "side A\u2032B\u2032 not drawn: A\u2032 (5, 0) lies outside the window, y from 0 to 5: A\u2032 y = "
             "-0.0000000000007442935157087049, just below y1 = 0, and B\u2032 (5, 4) lies outside the "
             "window, x from 0 to 5: B\u2032 x = 5.000000000001489, just beyond x2 = 5",
             "side B\u2032C\u2032 not drawn: B\u2032 (5, 4) lies outside the window, x from 0 to 5: B\u2032 x = "
             "5.000000000001489, just beyond x2 = 5",
             "side C\u2032A\u2032 not drawn: A\u2032 (5, 0) lies outside the window, y from 0 to 5: A\u2032 y = "
             "-0.0000000000007442935157087049, just below y1 = 0"}},
        TReportCase{"vertex_on_the_right_edge",
                    Record(With([](TSceneInput& in) {
                        // C on x2 = 6 lies inside the window, but its column is ScaleX · 6 +
                        // OffsetX = 500/7 · 7 = 500, one past the last column 499. BC and CA are
                        // lost and AB is kept, so ABC is drawn in part.
                        in.c = {6, 0};
                    })),
                    {Whole, Whole, InPart, Whole, Whole},
                    {XTick5, YTick5,
                     "side BC not drawn: C (6, 0) lies on the window's edge, at column 500, just off the surface "
                     "(columns 0 to 499)",
                     "side CA not drawn: C (6, 0) lies on the window's edge, at column 500, just off the surface "
                     "(columns 0 to 499)"}},
        TReportCase{
            "cross_too_near_the_edge",
            Record(With([](TSceneInput& in) {
                // S at x = -0.95 maps to column 500/7 · 0.05 ≈ 3.57, rounded to 4, and to row
                // 428.571 − 142.857 ≈ 285.7, rounded to 286. A 5-pixel arm would reach column -1,
                // so the cross is not drawn. The turn about this S lifts B′ above y2, so A′B′C′ is
                // drawn in part.
                in.s = {-0.95, 2};
            })),
            {Whole, Whole, Whole, None, InPart},
            {XTick5, YTick5,
             "the cross at S is not drawn: S (-0.95, 2), at pixel (4, 286), lies too near the edge for its "
             "arms: the cross is drawn only when all four arm ends, 5 pixels from S, are on the surface",
             "side A\u2032B\u2032 not drawn: B\u2032 (2.025, 7.15285) lies outside the window, y from -1 to 6",
             "side B\u2032C\u2032 not drawn: B\u2032 (2.025, 7.15285) lies outside the window, y from -1 to 6"}},
        TReportCase{"cross_outside_the_window",
                    Record(With([](TSceneInput& in) {
                        // S lies beyond x2 = 6, so the cross is not drawn; a turn of 0 leaves
                        // A′B′C′ on ABC, which is drawn whole, so A′B′C′ is whole too.
                        in.s = {7, 2}, in.degrees = 0;
                    })),
                    {Whole, Whole, Whole, None, Whole},
                    {XTick5, YTick5, "the cross at S is not drawn: S (7, 2) lies outside the window, x from -1 to 6"}},
        TReportCase{
            "window_without_the_origin",
            Record(With([](TSceneInput& in) { in.x1 = 2, in.x2 = 9, in.y1 = 2, in.y2 = 9; })),
            {None, None, None, None, InPart},
            {"the x axis lies outside the window: y = 0 is below y1 = 2, and its row 643 is off the surface",
             "the y axis lies outside the window: x = 0 is left of x1 = 2, and its column -143 is off the "
             "surface",
             "side AB not drawn: A (1, 1) lies outside the window, x from 2 to 9 and y from 2 to 9, and B (5, 2) "
             "lies on the window's edge, at row 500, just off the surface (rows 0 to 499)",
             "side BC not drawn: B (5, 2) lies on the window's edge, at row 500, just off the surface (rows 0 to "
             "499), and C (4, 0) lies outside the window, y from 2 to 9",
             "side CA not drawn: C (4, 0) lies outside the window, y from 2 to 9, and A (1, 1) lies outside the "
             "window, x from 2 to 9 and y from 2 to 9",
             "the cross at S is not drawn: S (1, 2) lies outside the window, x from 2 to 9",
             "side A\u2032B\u2032 not drawn: A\u2032 (1.86603, 1.5) lies outside the window, x from 2 to 9 and "
             "y from 2 to 9",
             "side C\u2032A\u2032 not drawn: A\u2032 (1.86603, 1.5) lies outside the window, x from 2 to 9 and "
             "y from 2 to 9"}},
        // y1 = 0 puts the x axis on row 500: only its tick marks' ends show; no tick at 0.
        TReportCase{"axis_on_the_bottom_edge",
                    Record(With([](TSceneInput& in) {
                        // With y1 = 0 and y2 = 7, OffsetY is 500/7 · 7 = 500, so y = 0 maps to row
                        // 500, off the surface. C moves from (4, 0) to (4, 1) so it is not lost on
                        // that row, which leaves the x axis as the only figure not drawn whole.
                        in.x1 = -1, in.x2 = 6, in.y1 = 0, in.y2 = 7, in.c = {4, 1};
                    })),
                    {InPart, Whole, Whole, Whole, Whole},
                    {"the x axis lies on the window's bottom edge, y1 = 0, and its row 500 is off the surface; only "
                     "the ends of its tick marks reach onto it",
                     "the x axis's labels -1 to 4 and the step's label *10 at its end are not seen: they fall off "
                     "the surface",
                     XTick5,
                     "the ticks run from 1 to 5: a tick k is drawn while (k + 1) \u00D7 step \u2264 y2, and 7 \u00D7 "
                     "1.0000000000000004 > 7, so tick 6 at y = 6 is not drawn",
                     "no tick at y = 0: the ticks of a window from 0 upwards begin at tick 1"}},
        // Stopped: the x axis line is drawn before its step search fails; nothing after it.
        TReportCase{"stopped_at_the_x_axis",
                    Record(With([](TSceneInput& in) { in.x1 = 6, in.x2 = -1, in.y1 = 6, in.y2 = -1; }),
                           TSceneStep::XAxis, TErrorKind::DivisionByZero),
                    {InPart, NotReached, NotReached, NotReached, NotReached},
                    {"x2 = -1 is less than x1 = 6: the axes need x2 greater than x1"}},
        // C's pixel fails after the side AB is drawn.
        TReportCase{"stopped_at_the_third_vertex",
                    PixelFailed(Record(With([](TSceneInput& in) {
                                           // C at x = 1e9 would map to a column near 7.1 × 10¹⁰,
                                           // far outside the range a pixel may take. PixelFailed
                                           // marks that third vertex as failed after side AB is
                                           // drawn, so ABC is drawn in part and S and A′B′C′ are
                                           // never reached.
                                           in.c = {1e9, 0};
                                       }),
                                       TSceneStep::Triangle, TErrorKind::InvalidOperation),
                                TWorkPoint::Vertex3, {1e9, 0}, true),
                    {Whole, Whole, InPart, NotReached, NotReached},
                    {XTick5, YTick5,
                     "C (1 \u00D7 10\u2079, 0) would be 7.1 \u00D7 10\u00B9\u2070 pixels right of the surface, and a "
                     "pixel must lie "
                     "within about \u00B12.1 \u00D7 10\u2079"}}),
    [](const testing::TestParamInfo<TReportCase>& info) { return std::string(info.param.name); });

// With x from 2 to 9, ScaleX is 500/7 and OffsetX is -2 · 500/7, so tick 1 lands at column 71.43 −
// 142.86 ≈ -71, left of the surface.
TEST(SceneReport, ExplainsTheFirstTickOffTheSurface) {
    // x from 2 to 9: the first tick is 1, at column -71.
    const std::string report =
        SceneReport(Record(With([](TSceneInput& in) { in.x1 = 2, in.x2 = 9, in.y1 = -1, in.y2 = 6; })));
    // A substring search rather than a whole comparison: only this note is fixed, and the rest of
    // the report may change. On failure the whole report is printed.
    EXPECT_NE(report.find("the first tick, 1 at x = 1.0000000000000004, lies before x1 = 2, off the surface: the "
                          "ticks of a window from 0 upwards begin at the last multiple of the step at or before its "
                          "start, and never at 0"),
              std::string::npos)
        << report;
}

// A default record stands for the state before the first Start.
TEST(SceneReport, BeforeTheFirstStartNothingIsDrawn) {
    // No figures at all, not five figures marked as never reached.
    EXPECT_TRUE(ReportFigures(TSceneRecord{}).empty());
    // The report collapses to one sentence instead of a line for each figure.
    EXPECT_EQ(SceneReport(TSceneRecord{}), "Nothing is drawn yet.");
    // The Numbers window adds the hint to press Start to the same sentence.
    EXPECT_EQ(NumbersText(TSceneRecord{}), "Nothing is drawn yet. Press Start to draw the scene.");
}

// The Numbers window for the default scene, whole: every value for reading with its mark, the
// matrix both ways aligned on the decimal point, every point with its pixel, the conventions
// written out and the report.
TEST(NumbersText, DefaultScene) {
    // The whole text is compared, so any change of spacing, column alignment or rounding fails.
    // Worked: ScaleX = 500/7 ≈ 71.4286; OffsetX = 71.4286 because x1 = -1; OffsetY = ScaleY · y2 ≈
    // 428.571. A (1, 1) then gives column 142.86, rounded to 143, and row 428.571 − 71.429 ≈
    // 357.1, rounded to 357. XTick5 and YTick5 are spliced in so these lines agree with the
    // parameterised rows.
    EXPECT_EQ(
        NumbersText(Record(DefaultScene)),
        "The numbers of the last Start\n"
        "\n"
        "World window: x1 = -1, x2 = 6, y1 = -1, y2 = 6\n"
        "Pixels: column = ScaleX \u00B7 x + OffsetX, row = OffsetY \u2212 ScaleY \u00B7 y, each rounded to the "
        "nearest\n"
        "  ScaleX \u2248 71.4286, OffsetX \u2248 71.4286\n"
        "  ScaleY \u2248 71.4286, OffsetY \u2248 428.571\n"
        "  the surface: columns 0 to 499, rows 0 to 499, row 0 at the top\n"
        "Tick step: x \u2248 1 (10^0), y \u2248 1 (10^0)\n"
        "\n"
        "Triangle ABC, as typed (teal):\n"
        "  A:   x = 1,        y = 1;        pixel column 143, row 357\n"
        "  B:   x = 5,        y = 2;        pixel column 429, row 286\n"
        "  C:   x = 4,        y = 0;        pixel column 357, row 429\n"
        "Centre S (a blue cross):\n"
        "  S:   x = 1,        y = 2;        pixel column 143, row 286\n"
        "Angle: \u03B1 = 60\u00B0 \u2248 1.0472 rad\n"
        "\n"
        "cos \u03B1 \u2248 0.5, sin \u03B1 \u2248 0.866025\n"
        "As computed, points as row vectors: P\u2032 = P \u00B7 M, T(S) in the third row\n"
        "  M = T(\u2212S)\u00B7R(\u03B1)\u00B7T(S), R(\u03B1) rows (cos \u03B1, sin \u03B1), (\u2212sin \u03B1, "
        "cos \u03B1):\n"
        "  M \u2248\n"
        "   row 1:    cos \u03B1  0.5,         sin \u03B1 0.866025,  0\n"
        "   row 2:   \u2212sin \u03B1 -0.866025,    cos \u03B1 0.5,       0\n"
        "   row 3:  shift x  2.23205,   shift y 0.133975,  1\n"
        "As school books write it, points as column vectors: P\u2032 = M\u1D40 \u00B7 P, the transpose, T(S) in "
        "the third column\n"
        "  M\u1D40 = T(S)\u00B7R(\u03B1)\u00B7T(\u2212S), R(\u03B1) rows (cos \u03B1, \u2212sin \u03B1), (sin "
        "\u03B1, cos \u03B1):\n"
        "  M\u1D40 \u2248\n"
        "   row 1:  cos \u03B1 0.5,       \u2212sin \u03B1 -0.866025,  shift x 2.23205\n"
        "   row 2:  sin \u03B1 0.866025,   cos \u03B1  0.5,       shift y 0.133975\n"
        "   row 3:        0,                 0,                 1\n"
        "\n"
        "Triangle A\u2032B\u2032C\u2032 = ABC \u00B7 M, turned (purple):\n"
        "  A\u2032:  x \u2248 1.86603,  y \u2248 1.5;      pixel column 205, row 321\n"
        "  B\u2032:  x \u2248 3,        y \u2248 5.4641;   pixel column 286, row 38\n"
        "  C\u2032:  x \u2248 4.23205,  y \u2248 3.59808;  pixel column 374, row 172\n"
        "\n"
        "\u2248 marks a value rounded for reading: six significant digits, and rounding noise far below the "
        "window's size (below 1 for cos \u03B1 and sin \u03B1) written as 0. The full digits give every value "
        "exactly.\n"
        "\n"
        "What the picture shows:\n"
        "  x axis (red): drawn whole\n"
        "    - " +
            XTick5 +
            "\n"
            "  y axis (red): drawn whole\n"
            "    - " +
            YTick5 +
            "\n"
            "    - the first tick, -1 at y = -1.0000000000000004, lies before y1 = -1, off the surface: the ticks of "
            "a window that starts below 0 begin at the first multiple of the step at or after its start, and "
            "never above -1\n"
            "  triangle ABC (teal): drawn whole\n"
            "  centre S (blue): drawn whole\n"
            "  rotated triangle A\u2032B\u2032C\u2032 (purple): drawn whole");
}

// The same in full digits: the shortest text of each double, "=" throughout.
TEST(NumbersText, DefaultSceneInFullDigits) {
    // The full-digits view writes every value as the shortest text that gives its double back, so
    // both cos α = 0.49999999999937955 and the ticks' 1.0000000000000004 show.
    const std::string text = NumbersText(Record(DefaultScene), TNumbersView::FullDigits);
    // Only the text before the report is compared; the report part is left out of this check. If
    // the heading is absent, find returns npos and substr keeps the whole text, which then cannot
    // equal the expected prefix.
    EXPECT_EQ(text.substr(0, text.find("What the picture shows:")),
              "The numbers of the last Start, in full digits\n"
              "\n"
              "World window: x1 = -1, x2 = 6, y1 = -1, y2 = 6\n"
              "Pixels: column = ScaleX \u00B7 x + OffsetX, row = OffsetY \u2212 ScaleY \u00B7 y, each rounded to "
              "the nearest\n"
              "  ScaleX = 71.42857142857143, OffsetX = 71.42857142857143\n"
              "  ScaleY = 71.42857142857143, OffsetY = 428.57142857142856\n"
              "  the surface: columns 0 to 499, rows 0 to 499, row 0 at the top\n"
              "Tick step: x = 1.0000000000000004 (10^0), y = 1.0000000000000004 (10^0)\n"
              "\n"
              "Triangle ABC, as typed (teal):\n"
              "  A:   x = 1,                   y = 1;                   pixel column 143, row 357\n"
              "  B:   x = 5,                   y = 2;                   pixel column 429, row 286\n"
              "  C:   x = 4,                   y = 0;                   pixel column 357, row 429\n"
              "Centre S (a blue cross):\n"
              "  S:   x = 1,                   y = 2;                   pixel column 143, row 286\n"
              "Angle: \u03B1 = 60\u00B0 = 1.0471975511973142 rad\n"
              "\n"
              "cos \u03B1 = 0.49999999999937955, sin \u03B1 = 0.8660254037847969\n"
              "As computed, points as row vectors: P\u2032 = P \u00B7 M, T(S) in the third row\n"
              "  M = T(\u2212S)\u00B7R(\u03B1)\u00B7T(S), R(\u03B1) rows (cos \u03B1, sin \u03B1), (\u2212sin "
              "\u03B1, cos \u03B1):\n"
              "  M =\n"
              "   row 1:    cos \u03B1  0.49999999999937955,    sin \u03B1 0.8660254037847969,   0\n"
              "   row 2:   \u2212sin \u03B1 -0.8660254037847969,     cos \u03B1 0.49999999999937955,  0\n"
              "   row 3:  shift x  2.2320508075702143,   shift y 0.13397459621644403,  1\n"
              "As school books write it, points as column vectors: P\u2032 = M\u1D40 \u00B7 P, the transpose, T(S) "
              "in the third column\n"
              "  M\u1D40 = T(S)\u00B7R(\u03B1)\u00B7T(\u2212S), R(\u03B1) rows (cos \u03B1, \u2212sin \u03B1), (sin "
              "\u03B1, cos \u03B1):\n"
              "  M\u1D40 =\n"
              "   row 1:  cos \u03B1 0.49999999999937955,  \u2212sin \u03B1 -0.8660254037847969,   shift x "
              "2.2320508075702143\n"
              "   row 2:  sin \u03B1 0.8660254037847969,    cos \u03B1  0.49999999999937955,  shift y "
              "0.13397459621644403\n"
              "   row 3:        0,                            0,                            1\n"
              "\n"
              "Triangle A\u2032B\u2032C\u2032 = ABC \u00B7 M, turned (purple):\n"
              "  A\u2032:  x = 1.866025403784797,   y = 1.5000000000006204;  pixel column 205, row 321\n"
              "  B\u2032:  x = 2.9999999999975184,  y = 5.464101615139187;   pixel column 286, row 38\n"
              "  C\u2032:  x = 4.232050807567733,   y = 3.5980762113556315;  pixel column 374, row 172\n"
              "\n");
}

// A stopped Start: which message, at which step, and its second line; no pixel before the
// window is read.
TEST(NumbersText, StoppedStartSaysWhichMessageAtWhichStep) {
    // Record is given the step it stopped at, the kind of message, the field and its text; "1,5"
    // with a comma is the case the message explains.
    const std::string text =
        NumbersText(Record(DefaultScene, TSceneStep::ReadTriangle, TErrorKind::InvalidNumber, TPanelField::Ay, "1,5"));
    // The stopped text has no window, pixel or matrix lines, only the message with its step and
    // its second line, then every figure marked as not reached.
    EXPECT_EQ(text,
              "The numbers of the last Start\n"
              "Stopped at step 1 of 10, reading the triangle's vertices, by the message:\n"
              "  '1,5' is not a valid number.\n"
              "  In A y, the y of vertex A: write the number with a point, as 1.5.\n"
              "\n"
              "What the picture shows:\n"
              "  x axis (red): not drawn: the drawing stopped before it\n"
              "  y axis (red): not drawn: the drawing stopped before it\n"
              "  triangle ABC (teal): not drawn: the drawing stopped before it\n"
              "  centre S (blue): not drawn: the drawing stopped before it\n"
              "  rotated triangle A\u2032B\u2032C\u2032 (purple): not drawn: the drawing stopped before it");
}

}  // namespace
}  // namespace kelvane
