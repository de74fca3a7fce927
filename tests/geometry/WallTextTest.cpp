// The words beside the picture on the wall and the note that the picture is out of date.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Scenes.h"
#include "geometry/WallText.h"

namespace kelvane {
namespace {

using Texts = std::array<std::string, 13>;
// The thirteen field texts in the panel's order: A x, A y, B x, B y, C x, C y, x1, x2, y1, y2, α,
// S x, S y; these are the default scene's values.
const Texts DefaultTexts = {"1", "1", "5", "2", "4", "0", "-1", "6", "-1", "6", "60", "1", "2"};

// Copies the defaults and overwrites each listed index in turn, so a later pair for the same index
// wins.
Texts With(std::initializer_list<std::pair<int, const char*>> changes) {
    Texts texts = DefaultTexts;
    for (const auto& [i, text] : changes) texts[static_cast<std::size_t>(i)] = text;
    return texts;
}

TEST(OutOfDateNote, NamesEveryChangedFieldInThePanelsOrder) {
    struct Case {
        const char* name;
        Texts now;
        const char* changed;  // nullptr: no note
    };
    const Case cases[] = {
        {"same", DefaultTexts, nullptr},
        {"alpha", With({{10, "45"}}), "\u03B1"},
        {"a_space_counts", With({{0, "1 "}}), "A x"},
        {"window_and_centre", With({{6, "0"}, {9, "7.00"}, {12, "3"}}), "x1, y2, S y"},
        {"emptied", With({{4, ""}}), "C x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The texts are compared as text, not as numbers: "1 " and "7.00" count as changes, and so
        // does an emptied field.
        const std::string note = OutOfDateNote(DefaultTexts, c.now);
        if (!c.changed) {
            EXPECT_EQ(note, "");
            continue;
        }
        EXPECT_EQ(note, std::string("Out of date: the picture shows the last Start; changed since: ") + c.changed +
                            ". Press Start to draw them.");
    }
}

TEST(WallLines, TheAngleTheCentreAndTheTurnedVerticesAsFarAsTheStartGot) {
    // A default record was never started, so it gives no lines.
    EXPECT_TRUE(WallLines(TSceneRecord{}).empty()) << "nothing before the first Start";
    const TSceneRecord done = test::Record(test::DefaultScene);
    const std::vector<std::string> lines = WallLines(done);
    // α, S, then A′, B′ and C′, since the Start reached Done.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "\u03B1 = 60\u00B0");
    EXPECT_EQ(lines[1], "S = (1, 2)");
    EXPECT_EQ(lines[2].rfind("A\u2032 = (", 0), 0u) << lines[2];
    EXPECT_EQ(lines[4].rfind("C\u2032 = (", 0), 0u) << lines[4];

    TSceneRecord stopped = done;
    // Stopped while S was read: only the α line is left.
    stopped.step = TSceneStep::ReadCentre;  // a message while S was read
    EXPECT_EQ(WallLines(stopped), std::vector<std::string>{"\u03B1 = 60\u00B0"});
}

}  // namespace
}  // namespace kelvane
