// The lesson's decisions as a front end meets them: which focus moves couple y2 and what
// follows, where the focus goes after each kind of message, the out-of-date note, the words
// said again (F4) and the copy's formats. Each case starts from the panel's initial texts.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "lesson/Lesson.h"
#include "lesson/PictureFile.h"
#include "words/SceneAnnouncement.h"
#include "words/SceneText.h"

namespace kelvane {
namespace {

using F = TPanelField;
using R = TFocusReason;
using TEdits = std::initializer_list<std::pair<TPanelField, const char*>>;

const TFieldTexts InitialTexts = {"1", "1", "5", "2", "4", "0", "-1", "6", "-1", "6", "60", "1", "2"};

class LessonTest : public testing::Test {
protected:
    void Edit(TEdits edits) {
        for (const auto& [field, text] : edits) lesson.SetFieldText(field, text);
    }
    TLesson lesson;
};

// ---------------------------------------------------------------------------------------
// Focus moves: with x2 = 10, a move that couples gives y2 = 10.00.

struct TMoveCase {
    const char* name;
    const char* from;
    const char* to;
    TFocusReason reason;
    bool couples;
};
void PrintTo(const TMoveCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const TMoveCase MoveCases[] = {
    {"x1_tab_to_x2",           "EditX1",   "EditX2",       R::Tab,              true},
    {"x2_click_into_alfa",     "EditX2",   "EditAlfa",     R::Mouse,            true},
    {"y1_backtab_to_x2",       "EditY1",   "EditX2",       R::Backtab,          true},
    {"x2_click_on_start",      "EditX2",   "Start_Button", R::Mouse,            true},
    {"y1_other_to_exit",       "EditY1",   "Button1",      R::Other,            true},
    {"x2_window_deactivated",  "EditX2",   "EditAlfa",     R::WindowActivation, false},
    {"x2_to_the_picture",      "EditX2",   "Image1",       R::Mouse,            false},
    {"x2_to_itself",           "EditX2",   "EditX2",       R::Mouse,            false},
    {"x2_to_no_control",       "EditX2",   "",             R::Other,            false},
    {"c1_tab_to_x1",           "EditC1",   "EditX1",       R::Tab,              false},
    {"alfa_click_on_start",    "EditAlfa", "Start_Button", R::Mouse,            false},
    {"start_tab_to_a1",        "Start_Button", "EditA1",   R::Tab,              false},
};
// clang-format on

class FocusMove : public LessonTest, public testing::WithParamInterface<TMoveCase> {};

TEST_P(FocusMove, CouplesOnlyLeavingX1X2OrY1ForAnotherControlOfThePanel) {
    const TMoveCase& c = GetParam();
    Edit({{F::X2, "10"}});
    const TFocusOutcome outcome = lesson.FocusMoved({c.from, c.to, c.reason});
    EXPECT_EQ(outcome.coupled, c.couples);
    EXPECT_FALSE(outcome.message.has_value());
    if (c.couples) {
        EXPECT_EQ(outcome.y2Text, std::optional<std::string>("10.00"));
        EXPECT_EQ(outcome.announcement, "y2 is now 10.00.");
        EXPECT_EQ(lesson.FieldText(F::Y2), "10.00") << "the lesson keeps y2 as the field's text";
    } else {
        EXPECT_EQ(outcome.y2Text, std::nullopt);
        EXPECT_EQ(outcome.announcement, "");
        EXPECT_EQ(lesson.FieldText(F::Y2), "6");
    }
}

INSTANTIATE_TEST_SUITE_P(Lesson, FocusMove, testing::ValuesIn(MoveCases),
                         [](const testing::TestParamInfo<TMoveCase>& info) { return std::string(info.param.name); });

TEST_F(LessonTest, ACouplingToTheSameValueRewritesY2AndSaysNothing) {
    const TFocusOutcome outcome = lesson.FocusMoved({"EditX1", "EditX2", R::Tab});
    EXPECT_EQ(outcome.y2Text, std::optional<std::string>("6.00"));
    EXPECT_EQ(outcome.announcement, "") << "6 and 6.00 are the same y2";
}

// The coupling's message: y2 keeps its text and the box keeps clear of the field left. After a
// click the focus stays on the control clicked; after a key it goes back to the field left.
TEST_F(LessonTest, TheCouplingsMessageLeavesAClickWhereItLandedAndSendsAKeyBack) {
    Edit({{F::X2, "6x"}});
    for (const TFocusReason reason : {R::Mouse, R::Tab, R::Backtab, R::Other}) {
        const TFocusOutcome outcome = lesson.FocusMoved({"EditX2", "Start_Button", reason});
        ASSERT_TRUE(outcome.message.has_value());
        EXPECT_EQ(outcome.message->message, "'6x' is not a valid number");
        EXPECT_EQ(outcome.message->boxText, "'6x' is not a valid number.");
        EXPECT_EQ(outcome.message->secondLine,
                  "In x2, the right edge of the world window: write digits with at most one point and an exponent "
                  "after an e, as 1.5 or -2e3.");
        EXPECT_EQ(outcome.message->focusAfter, reason == R::Mouse ? "" : "EditX2");
        EXPECT_EQ(outcome.message->cause, "EditX2");
        EXPECT_EQ(outcome.y2Text, std::nullopt);
        EXPECT_EQ(lesson.FieldText(F::Y2), "6");
    }
    // The focus's return after the box is no move: nothing runs again.
    EXPECT_FALSE(lesson.FocusMoved({"Start_Button", "EditX2", R::WindowActivation}).coupled);
}

TEST_F(LessonTest, TheCouplingReadsTheFieldsAsTheyStandNow) {
    // Typed and left at once: the edit told before the move is what the coupling reads.
    lesson.SetFieldText(F::Y1, "0");
    lesson.SetFieldText(F::X2, "1.5e37");
    EXPECT_EQ(lesson.FocusMoved({"EditX2", "EditY1", R::Tab}).y2Text, std::optional<std::string>(" 1.5E+0037"));
    EXPECT_EQ(lesson.Start().completed, false) << "a window 1.5e37 wide cannot be ticked";
    EXPECT_EQ(lesson.Scene().y2, 1.5e37) << "the Start read the y2 the coupling wrote";
}

// ---------------------------------------------------------------------------------------
// The Start's messages and the focus after them.

struct TStartCase {
    const char* name;
    TEdits edits;
    const char* focusAfter;  // nullptr: no message
};
void PrintTo(const TStartCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const TStartCase StartCases[] = {
    {"whole_scene",        {},                                         nullptr},
    {"comma_in_b_y",       {{F::By, "1,5"}},                           "EditB2"},
    {"empty_angle",        {{F::Alpha, ""}},                           "EditAlfa"},
    {"no_width",           {{F::X1, "3"}, {F::X2, "3"}},               "EditX2"},
    {"far_vertex",         {{F::Cx, "1e9"}},                           "EditC1"},
    // The field at fault is the greyed y2, which takes no focus: the focus stays.
    {"y2_no_number",       {{F::Y2, "abc"}},                           ""},
    // A turned by 180 degrees about a far S: no one field holds the cause.
    {"far_rotated_vertex", {{F::Ax, "-1.1e7"}, {F::Sx, "1e7"}, {F::Alpha, "180"}}, ""},
};
// clang-format on

class StartMessage : public LessonTest, public testing::WithParamInterface<TStartCase> {};

TEST_P(StartMessage, NamesTheFieldAtFaultToFocusButNeverTheGreyedY2) {
    const TStartCase& c = GetParam();
    Edit(c.edits);
    const TStartOutcome outcome = lesson.Start();
    ASSERT_EQ(outcome.completed, c.focusAfter == nullptr);
    ASSERT_EQ(outcome.message.has_value(), c.focusAfter != nullptr);
    if (!outcome.message) return;
    EXPECT_EQ(outcome.message->focusAfter, c.focusAfter);
    EXPECT_EQ(outcome.message->message, lesson.Scene().message);
    EXPECT_EQ(outcome.message->boxText, lesson.Scene().message + ".");
    EXPECT_EQ(outcome.message->secondLine, StartMessagePlace(lesson.Scene()).detail);
}

INSTANTIATE_TEST_SUITE_P(Lesson, StartMessage, testing::ValuesIn(StartCases),
                         [](const testing::TestParamInfo<TStartCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Out of date, the words and F4.

TEST_F(LessonTest, NoNoteBeforeTheFirstStart) {
    EXPECT_EQ(lesson.FieldTexts(), InitialTexts) << "the lesson starts with the form's texts";
    EXPECT_FALSE(lesson.SetFieldText(F::Alpha, "45"));
    EXPECT_EQ(lesson.OutOfDateNote(), "");
    EXPECT_TRUE(lesson.ChangedFields().empty());
    EXPECT_EQ(lesson.Announcement(), "Nothing is drawn yet.");
}

TEST_F(LessonTest, TheNoteNamesTheFieldsChangedSinceTheStartAndComesFirst) {
    ASSERT_TRUE(lesson.Start().completed);
    EXPECT_FALSE(lesson.SetFieldText(F::Alpha, "60")) << "the same text is no change";
    EXPECT_TRUE(lesson.SetFieldText(F::Alpha, "45"));
    EXPECT_FALSE(lesson.SetFieldText(F::Alpha, "45"));
    const std::string note =
        "Out of date: the picture shows the last Start; changed since: \u03B1. Press Start to draw them.";
    EXPECT_EQ(lesson.OutOfDateNote(), note);
    EXPECT_EQ(lesson.ChangedFields(), std::vector<TPanelField>{F::Alpha});
    EXPECT_EQ(lesson.Description(), note + "\n" + SceneDescription(lesson.Scene()));
    EXPECT_EQ(lesson.Tooltip(), note + "\n" + SceneNumbers(lesson.Scene()));
    EXPECT_EQ(lesson.NumbersText(TNumbersView::Reading), note + "\n\n" + NumbersText(lesson.Scene()));
    EXPECT_EQ(lesson.NumbersText(TNumbersView::FullDigits),
              note + "\n\n" + NumbersText(lesson.Scene(), TNumbersView::FullDigits));

    // y2 written by the coupling is a change too.
    lesson.SetFieldText(F::X2, "10");
    const TFocusOutcome coupled = lesson.FocusMoved({"EditX2", "EditY1", R::Tab});
    EXPECT_TRUE(coupled.noteChanged);
    EXPECT_EQ(lesson.ChangedFields(), (std::vector<TPanelField>{F::X2, F::Y2, F::Alpha}));

    // Typed back as the Start read them: the picture shows the fields again.
    lesson.SetFieldText(F::X2, "6");
    lesson.SetFieldText(F::Y2, "6");
    EXPECT_TRUE(lesson.SetFieldText(F::Alpha, "60"));
    EXPECT_EQ(lesson.OutOfDateNote(), "");
    EXPECT_EQ(lesson.Description(), SceneDescription(lesson.Scene()));
}

TEST_F(LessonTest, TheWordsAreMadeOncePerStartAndSaidAgainAsTheyWere) {
    lesson.Start();
    const TPictureWords* words = &lesson.Words();
    EXPECT_EQ(lesson.Announcement(), SceneAnnouncement(lesson.Scene()));
    lesson.SetFieldText(F::Alpha, "0");
    EXPECT_EQ(&lesson.Words(), words);
    EXPECT_EQ(lesson.Words().description, SceneDescription(lesson.Scene())) << "an edit keeps the last Start's words";

    lesson.Start();
    EXPECT_EQ(lesson.Announcement(), SceneAnnouncement(lesson.Scene()));
    EXPECT_EQ(lesson.Announcement(), "Drawn. A\u2032 (1, 1), B\u2032 (5, 2), C\u2032 (4, 0).");

    lesson.SetFieldText(F::X1, "6");
    lesson.Start();
    EXPECT_EQ(lesson.Announcement(), "Stopped: Floating point division by zero.");
}

// The parts' boxes on the default scene: the axes with their ticks' reach, the triangles'
// vertices, the cross's arms, cut to the surface.
TEST_F(LessonTest, ThePartsStandWhereTheyWereDrawn) {
    lesson.Start();
    const std::vector<TPicturePart> parts = lesson.Parts();
    const std::vector<TScenePartText> words = SceneParts(lesson.Scene());
    ASSERT_EQ(parts.size(), 5u);
    struct TBox {
        TScenePartKind kind;
        std::int32_t left, top, right, bottom;
    };
    // clang-format off
    const TBox boxes[] = {
        {TScenePartKind::XAxis,           0,   426, 499, 432},  // row 429, x from -1 to 6 (column 500 is off)
        {TScenePartKind::YAxis,           68,  0,   74,  499},  // column 71
        {TScenePartKind::Triangle,        143, 286, 429, 429},  // A (143, 357), B (429, 286), C (357, 429)
        {TScenePartKind::Centre,          138, 281, 148, 291},  // S (143, 286), arms of 5
        {TScenePartKind::RotatedTriangle, 205, 38,  374, 321},  // A′ (205, 321), B′ (286, 38), C′ (374, 172)
    };
    // clang-format on
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i].name);
        EXPECT_EQ(parts[i].kind, boxes[i].kind);
        EXPECT_EQ(parts[i].name, words[i].name);
        EXPECT_EQ(parts[i].description, words[i].description);
        EXPECT_EQ((std::vector<std::int32_t>{parts[i].area.left, parts[i].area.top, parts[i].area.right,
                                             parts[i].area.bottom}),
                  (std::vector<std::int32_t>{boxes[i].left, boxes[i].top, boxes[i].right, boxes[i].bottom}));
    }
}

TEST_F(LessonTest, ACrossOffTheSurfaceHasNoBox) {
    Edit({{F::Sx, "-0.95"}});  // S at column 4: an arm of 5 leaves the surface
    lesson.Start();
    for (const TPicturePart& part : lesson.Parts())
        EXPECT_EQ(part.area.Empty(), part.kind == TScenePartKind::Centre) << part.name;
}

// ---------------------------------------------------------------------------------------
// The copy.

TEST_F(LessonTest, CopyingThePictureBringsTheNumbersInBothFormats) {
    lesson.Start();
    lesson.SetFieldText(F::Alpha, "45");  // the copy is of the last Start, note or none
    const TCopy picture = lesson.CopyPicture();
    const TCopy numbers = lesson.CopyNumbers();
    const TCopy print = lesson.CopyPrintPicture();
    EXPECT_EQ(picture.surface, &lesson.Picture().Surface());
    EXPECT_EQ(picture.pixelsPerMetre, PicturePixelsPerMetre);
    EXPECT_EQ(numbers.surface, nullptr);
    // The print form: the same picture in blocks, at the same physical size.
    ASSERT_NE(print.surface, nullptr);
    EXPECT_EQ(print.surface->Width(), 500 * PrintBlock);
    EXPECT_EQ(print.pixelsPerMetre * 500, picture.pixelsPerMetre * print.surface->Width());
    for (const TCopy* copy : {&picture, &numbers, &print}) {
        EXPECT_EQ(copy->text, CopiedNumbersText(lesson.Scene()));
        EXPECT_EQ(copy->html, NumbersHtml(lesson.Scene()));
        EXPECT_FALSE(copy->html.empty());
    }
    EXPECT_EQ(picture.announcement, "Picture copied.");
    EXPECT_EQ(numbers.announcement, "Numbers copied.");
    EXPECT_EQ(print.announcement, "Picture for print copied.");
}

TEST_F(LessonTest, BeforeTheTriangleIsReadTheCopyHasNoHtml) {
    const TCopy before = lesson.CopyPicture();
    EXPECT_NE(before.surface, nullptr);
    EXPECT_EQ(before.html, "");
    EXPECT_EQ(before.text, CopiedNumbersText(lesson.Scene()));
}

// ---------------------------------------------------------------------------------------
// The control ids.

TEST(ControlIds, EachFieldHasItsIdAndBack) {
    for (const TPanelFieldWords& words : PanelFieldWords) {
        const std::string_view id = FieldControlId(words.field);
        EXPECT_EQ(FieldOfControl(id), words.field) << id;
        EXPECT_TRUE(IsPanelControl(id)) << id;
    }
    EXPECT_EQ(FieldControlId(F::Alpha), "EditAlfa");
    EXPECT_EQ(FieldControlId(F::None), "");
    for (const char* id : {"Start_Button", "Button1"}) EXPECT_TRUE(IsPanelControl(id)) << id;
    for (const char* id : {"Image1", "", "StaticText1", "EditZ9"}) EXPECT_FALSE(IsPanelControl(id)) << id;
}

}  // namespace
}  // namespace kelvane
