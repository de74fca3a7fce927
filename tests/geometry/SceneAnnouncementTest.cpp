// What a screen reader says at the end of a Start.

#include <gtest/gtest.h>

#include <string>

#include "Scenes.h"
#include "geometry/SceneAnnouncement.h"

namespace kelvane {
namespace {

using test::DefaultScene;
using test::Record;
using test::TSceneInput;

// Copies DefaultScene and lets a function change it. The cases pass capture-free lambdas, which
// convert to this function pointer.
TSceneInput With(void (*change)(TSceneInput&)) {
    TSceneInput in = DefaultScene;
    change(in);
    return in;
}

// A finished Start says Drawn, or Drawn in part or Nothing drawn with each part left out and its
// reason, then the rotated vertices. A stopped Start says only Stopped and the message.
TEST(SceneAnnouncement, SaysTheResultAndWhatIsNotDrawn) {
    // A label streamed on failure, the record, and the exact text expected.
    struct Case {
        const char* name;
        TSceneRecord scene;
        std::string said;
    };
    // TSceneRecord{} stands for no Start. The others come from test::Record, with a step and
    // message for the two stopped ones.
    const Case cases[] = {
        {"before any Start", TSceneRecord{}, "Nothing is drawn yet."},
        // The ticks' rule leaves tick 5 out on both axes; the axes count as drawn whole.
        {"the default scene", Record(DefaultScene),
         "Drawn. A\u2032 (1.86603, 1.5), B\u2032 (3, 5.4641), C\u2032 (4.23205, 3.59808)."},
        // Two sides with B′ off the surface; C′'s x, which should be 0, to six digits.
        {"a quarter turn about the origin", Record(With([](TSceneInput& in) {
             // Turning B (5, 2) by 90 degrees about the origin gives B′ (−2, 5), left of x1 = −1.
             // Both sides through B′ are then left out.
             in.degrees = 90, in.s = {0, 0};
         })),
         "Drawn in part. Side A\u2032B\u2032 not drawn: B\u2032 (-2, 5) lies outside the window, x from -1 to 6. "
         "Side B\u2032C\u2032 not drawn: B\u2032 (-2, 5) lies outside the window, x from -1 to 6. "
         "A\u2032 (-1, 1), B\u2032 (-2, 5), C\u2032 (2.97742e-12, 4)."},
        {"a cross too near the edge", Record(With([](TSceneInput& in) {
             // S at x = −0.95 maps to pixel column 4, so its left arm, 5 pixels out, would fall at
             // column −1.
             in.s = {-0.95, 2}, in.degrees = 0;
         })),
         "Drawn in part. The cross at S is not drawn: S (-0.95, 2), at pixel (4, 286), lies too near the edge for "
         "its arms: the cross is drawn only when all four arm ends, 5 pixels from S, are on the surface. "
         "A\u2032 (1, 1), B\u2032 (5, 2), C\u2032 (4, 0)."},
        {"an axis on the window's edge", Record(With([](TSceneInput& in) {
             // y1 = 0 puts y = 0, the x axis, on the window's bottom edge, whose row 500 is off
             // the surface.
             in.x1 = -1, in.x2 = 6, in.y1 = 0, in.y2 = 7, in.c = {4, 1}, in.degrees = 0;
         })),
         "Drawn in part. The x axis lies on the window's bottom edge, y1 = 0, and its row 500 is off the surface; "
         "only the ends of its tick marks reach onto it. The x axis's labels -1 to 4 and the step's label *10 at its "
         "end are not seen: they fall off the surface. The ticks run from -1 to 4: a tick k is drawn while "
         "(k + 1) \u00D7 step \u2264 x2, and 6 \u00D7 1.0000000000000004 > 6, so tick 5 at x = 5 is not drawn. "
         "A\u2032 (1, 1), B\u2032 (5, 2), C\u2032 (4, 1)."},
        {"a window far from every figure",
         Record(With([](TSceneInput& in) { in.x1 = 20, in.x2 = 27, in.y1 = 20, in.y2 = 27; })),
         "Nothing drawn. The x axis lies outside the window: y = 0 is below y1 = 20, and its row 1929 is off the "
         "surface. The y axis lies outside the window: x = 0 is left of x1 = 20, and its column -1429 is off the "
         "surface. Triangle ABC is not drawn: none of its sides has both ends on the surface. The cross at S is not "
         "drawn: S (1, 2) lies outside the window, x from 20 to 27 and y from 20 to 27. Rotated triangle "
         "A\u2032B\u2032C\u2032 is not drawn: none of its sides has both ends on the surface. "
         "A\u2032 (1.86603, 1.5), B\u2032 (3, 5.4641), C\u2032 (4.23205, 3.59808)."},
        {"a field not a number",
         Record(DefaultScene, TSceneStep::ReadTriangle, "'1,5' is not a valid number", TPanelField::Cy, "1,5"),
         "Stopped: '1,5' is not a valid number."},
        {"a message at the last step",
         Record(DefaultScene, TSceneStep::RotatedTriangle, "Invalid floating point operation"),
         "Stopped: Invalid floating point operation."},
    };
    // The loop names no case itself, so each case's name is streamed into its failure message.
    for (const Case& c : cases) EXPECT_EQ(SceneAnnouncement(c.scene), c.said) << c.name;
}

}  // namespace
}  // namespace kelvane
