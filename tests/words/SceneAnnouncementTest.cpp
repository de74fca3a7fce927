// What a screen reader says at the end of a Start.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "Scenes.h"
#include "words/SceneAnnouncement.h"
#include "words/SceneText.h"

namespace kelvane {
namespace {

using test::DefaultScene;
using test::Record;
using test::TSceneInput;

// A(2, 1), B(6, 1), C(4, 4) turned by 90 degrees about S(4, 2), in a window from -1 to 8.
const TSceneInput Lesson{{2, 1}, {6, 1}, {4, 4}, -1, 8, -1, 8, 90, {4, 2}};

std::size_t Words(const std::string& text) {
    std::size_t words = 0;
    bool inWord = false;
    for (const char c : text) {
        const bool blank = c == ' ';
        words += !blank && !inWord;
        inWord = !blank;
    }
    return words;
}

TSceneInput With(void (*change)(TSceneInput&)) {
    TSceneInput in = DefaultScene;
    change(in);
    return in;
}

TEST(SceneAnnouncement, SaysTheResultAndWhatIsNotDrawn) {
    struct Case {
        const char* name;
        TSceneRecord scene;
        std::string said;
    };
    const Case cases[] = {
        {"before any Start", TSceneRecord{}, "Nothing is drawn yet."},
        // The ticks' rule leaves tick 5 out on both axes; the axes count as drawn whole.
        {"the default scene", Record(DefaultScene),
         "Drawn. A\u2032 (1.86603, 1.5), B\u2032 (3, 5.4641), C\u2032 (4.23205, 3.59808)."},
        // The lesson: the noise in A′'s y (-7.44e-13) and in B′'s x is 0 by the reading rule.
        {"a quarter turn, whole", Record(Lesson), "Drawn. A\u2032 (5, 0), B\u2032 (5, 4), C\u2032 (2, 2)."},
        {"a quarter turn about the origin", Record(With([](TSceneInput& in) {
             in.degrees = 90, in.s = {0, 0};
         })),
         "Drawn in part: B\u2032 is off the surface. F2 for details."},
        {"the lesson's window too small", Record(With([](TSceneInput& in) { in = Lesson, in.x2 = 5, in.y2 = 5; })),
         "Drawn in part: B, A\u2032 and B\u2032 are off the surface. F2 for details."},
        {"a cross too near the edge", Record(With([](TSceneInput& in) {
             in.s = {-0.95, 2}, in.degrees = 0;
         })),
         "Drawn in part: the centre S is not drawn. F2 for details."},
        {"an axis on the window's edge", Record(With([](TSceneInput& in) {
             in.x1 = -1, in.x2 = 6, in.y1 = 0, in.y2 = 7, in.c = {4, 1}, in.degrees = 0;
         })),
         "Drawn in part: the x axis is drawn in part. F2 for details."},
        // Beyond three figures the rest is left to the Numbers window.
        {"four figures not whole", Record(With([](TSceneInput& in) {
             in.x1 = 0.5, in.x2 = 7.5, in.y1 = 0.5, in.y2 = 7.5, in.s = {0.55, 2};
         })),
         "Drawn in part: C is off the surface; the x axis is not drawn; the y axis is not drawn, and more. F2 for "
         "details."},
        {"a window far from every figure",
         Record(With([](TSceneInput& in) { in.x1 = 20, in.x2 = 27, in.y1 = 20, in.y2 = 27; })),
         "Nothing drawn. F2 for details."},
        {"a field not a number",
         Record(DefaultScene, TSceneStep::ReadTriangle, TErrorKind::InvalidNumber, TPanelField::Cy, "1,5"),
         "Stopped: '1,5' is not a valid number."},
        {"a message at the last step", Record(DefaultScene, TSceneStep::RotatedTriangle, TErrorKind::InvalidOperation),
         "Stopped: Invalid floating point operation."},
    };
    for (const Case& c : cases) {
        const std::string said = SceneAnnouncement(c.scene);
        EXPECT_EQ(said, c.said) << c.name;
        // Short: about 25 words at most, and no e-notation for a speech engine to spell out.
        EXPECT_LE(Words(said), 25u) << c.name;
        EXPECT_EQ(said.find("e-"), std::string::npos) << c.name;
    }
}

// Everything a screen reader reads of a scene: the announcement, the picture's description and
// each part's name and description. None may hold e-notation ("7.07107e-5", "1e+20", "1e20"),
// which a speech engine spells out.
TEST(SpokenTexts, NeverHoldENotation) {
    struct Case {
        const char* name;
        TSceneInput scene;
    };
    const Case cases[] = {
        {"the lesson", Lesson},
        {"the lesson, off the surface", With([](TSceneInput& in) { in = Lesson, in.x2 = 5, in.y2 = 5; })},
        {"a window 5e-4 wide", {{1e-4, 0}, {3e-4, 1e-4}, {2e-4, -1e-4}, 0, 5e-4, -2.5e-4, 2.5e-4, 45, {2e-4, 0}}},
        {"a window 1e-300 wide",
         {{1e-301, 2e-301}, {5e-301, 3e-301}, {4e-301, 0}, -1e-301, 9e-301, -1e-301, 9e-301, 30, {1e-301, 1e-301}}},
        {"a window 3e300 wide", {{1e299, 1e299}, {5e299, 2e299}, {4e299, 0}, -1e300, 2e300, -1e300, 2e300, 60, {0, 0}}},
        {"a window of a million", {{1e6, 1e6}, {5e6, 2e6}, {4e6, 0}, -1e6, 6e6, -1e6, 6e6, 90, {1e6, 2e6}}},
        {"alpha 1e20", With([](TSceneInput& in) { in.degrees = 1e20; })},
        {"alpha 1e-20", With([](TSceneInput& in) { in.degrees = 1e-20; })},
    };
    const std::regex exponent("[0-9]e|e[-+]");
    for (const Case& c : cases) {
        const TSceneRecord scene = Record(c.scene);
        std::vector<std::string> texts = {SceneAnnouncement(scene), SceneDescription(scene)};
        const std::vector<TScenePartText> parts = SceneParts(scene);
        EXPECT_FALSE(parts.empty()) << c.name;
        for (const TScenePartText& part : parts) {
            texts.push_back(part.name);
            texts.push_back(part.description);
        }
        for (const std::string& text : texts) EXPECT_FALSE(std::regex_search(text, exponent)) << c.name << ": " << text;
    }
}

// A new y2 is said, the same value written otherwise is not.
TEST(Y2Announcement, SaysOnlyANewValue) {
    const struct {
        const char *shown, *y2, *said;
    } cases[] = {
        {"6", "6.00", ""},
        {"6.00", "6.00", ""},
        {"0", "-0.00", ""},
        {"6.00", "7.00", "y2 is now 7.00."},
        {"1e3", "1000.01", "y2 is now 1000.01."},
        {"", "5.00", "y2 is now 5.00."},  // an empty field held no value
    };
    for (const auto& c : cases) EXPECT_EQ(Y2Announcement(c.shown, c.y2), c.said) << c.shown << " to " << c.y2;
}

}  // namespace
}  // namespace kelvane
