// The words beside the picture on the wall and the note that the picture is out of date.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Scenes.h"
#include "words/WallText.h"

namespace kelvane {
namespace {

using Texts = TFieldTexts;
const Texts DefaultTexts = {"1", "1", "5", "2", "4", "0", "-1", "6", "-1", "6", "60", "1", "2"};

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
        {"y2_the_same_value", With({{9, "6.00"}}), nullptr},  // the coupling's text of the same y2
        {"y2_no_number", With({{9, "6x"}}), "y2"},
        {"emptied", With({{4, ""}}), "C x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string note = OutOfDateNote(DefaultTexts, c.now);
        if (!c.changed) {
            EXPECT_EQ(note, "");
            continue;
        }
        EXPECT_EQ(note, std::string("Out of date: the picture shows the last Start; changed since: ") + c.changed +
                            ". Press Start to draw them.");
    }
}

TEST(WallLines, TheAngleTheCentreAndTheTurnedVerticesAsFarAsTheStartGotAsTheyAreRead) {
    EXPECT_TRUE(WallLines(TSceneRecord{}).empty()) << "nothing before the first Start";
    // A right angle: the turned vertices hold rounding noise, read as whole numbers.
    const test::TSceneInput right{{2, 1}, {6, 1}, {4, 4}, -1, 6, -1, 6, 90, {4, 2}};
    const TSceneRecord done = test::Record(right);
    EXPECT_EQ(WallLines(done), (std::vector<std::string>{"\u03B1 = 90\u00B0", "S = (4, 2)", "A\u2032 \u2248 (5, 0)",
                                                         "B\u2032 \u2248 (5, 4)", "C\u2032 \u2248 (2, 2)"}));
    TSceneRecord stopped = done;
    stopped.step = TSceneStep::ReadCentre;  // a message while S was read
    EXPECT_EQ(WallLines(stopped), std::vector<std::string>{"\u03B1 = 90\u00B0"});
}

}  // namespace
}  // namespace kelvane
