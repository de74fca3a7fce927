// The Start and the y2 coupling as functions of the field texts: the record a Start keeps
// (how far it got, the error's kind, the field being read, the texts), the picture as far as
// it was drawn, and y2 from x1, x2 and y1.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "picture/Coupling.h"
#include "picture/Picture.h"
#include "picture/Start.h"
#include "support/SurfacePixels.h"

namespace kelvane {
namespace {

using test::BlueRgb;
using test::PixelAt;
using test::PixelsOf;
using test::PurpleRgb;
using test::RedRgb;
using test::TealRgb;
using test::WhiteRgb;

// The thirteen texts of the default scene. Here x1 and y1 are -1 and x2 and y2 are 6, the values
// the "default" coupling case uses.
const TFieldTexts DefaultTexts = {"1", "1", "5", "2", "4", "0", "-1", "6", "-1", "6", "60", "1", "2"};

// Copies the defaults and replaces the text of one field through the reference FieldText returns,
// so a case differs from the default scene in that field only.
TFieldTexts With(TPanelField field, const std::string& text) {
    TFieldTexts texts = DefaultTexts;
    FieldText(texts, field) = text;
    return texts;
}

class StartTest : public testing::Test {
protected:
    // The same 500 x 500 size that is passed to CoupleY2 and expected in the scene's width and
    // height.
    void SetUp() override { picture.SetDrawSize(500, 500); }
    TPicture picture;
};

TEST_F(StartTest, DefaultSceneCompletesAndKeepsItsTextsAndValues) {
    const TSceneRecord scene = StartScene(picture, DefaultTexts);
    EXPECT_TRUE(scene.started);
    EXPECT_EQ(scene.step, TSceneStep::Done);
    EXPECT_EQ(scene.errorKind, TErrorKind::None);
    EXPECT_EQ(scene.message, "");
    EXPECT_EQ(scene.field, TPanelField::None);
    EXPECT_EQ(scene.texts, DefaultTexts);
    EXPECT_EQ(scene.width, 500);
    EXPECT_EQ(scene.height, 500);
    EXPECT_EQ(scene.c.x, 4.0);
    // y2 is read from its field as 6.
    EXPECT_EQ(scene.y2, 6.0);
    EXPECT_EQ(scene.mapping.offsetY, picture.OffsetY);
    EXPECT_EQ(scene.rotA.x, 1.866025403784797);  // the worked example's A', to the bit
    EXPECT_EQ(picture.Canvas().Pen.Width, 2);    // as the command has always left it
    // The vertices where the worked example puts them, S's cross, the axes through (71, 429).
    for (const auto& [x, y] : {std::pair{143, 357}, {429, 286}, {357, 429}})
        EXPECT_EQ(PixelAt(picture.Surface(), x, y), TealRgb);
    // These checks name fixed pixels, so they only hold for the 500 x 500 size set in SetUp.
    EXPECT_EQ(PixelAt(picture.Surface(), 138, 286), BlueRgb);
    EXPECT_EQ(PixelAt(picture.Surface(), 1, 429), RedRgb);
    EXPECT_EQ(PixelAt(picture.Surface(), 71, 1), RedRgb);
    EXPECT_FALSE(PixelsOf(picture.Surface(), PurpleRgb).empty());
}

// The default picture drawn in between would stay in the result unless a Start clears the surface
// first.
TEST_F(StartTest, ASecondStartClearsAndDrawsTheSamePicture) {
    StartScene(picture, With(TPanelField::Alpha, "10"));
    TSurface first;
    test::CopySurface(picture.Surface(), first);
    StartScene(picture, DefaultTexts);
    StartScene(picture, With(TPanelField::Alpha, "10"));
    EXPECT_TRUE(test::SamePicture(picture.Surface(), first));
}

struct StopCase {
    const char* name;
    TPanelField field;
    const char* text;
    TSceneStep step;  // where the Start stopped
    TErrorKind kind;
    const char* message;
    TPanelField fieldAtFault;  // the field being read, None once the readings are over
    bool axesDrawn, triangleDrawn;
};
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const StopCase StopCases[] = {
    {"comma_in_a_x",     TPanelField::Ax,    "1,5",   TSceneStep::ReadTriangle, TErrorKind::InvalidNumber,
     "'1,5' is not a valid number", TPanelField::Ax, false, false},
    {"empty_s_y",        TPanelField::Sy,    "",      TSceneStep::ReadCentre, TErrorKind::InvalidNumber,
     "'' is not a valid number", TPanelField::Sy, false, false},
    {"huge_b_y",         TPanelField::By,    "1e400", TSceneStep::ReadTriangle, TErrorKind::Overflow,
     "Floating point overflow", TPanelField::By, false, false},
    {"no_width",         TPanelField::X2,    "-1",    TSceneStep::ReadWindow, TErrorKind::DivisionByZero,
     "Floating point division by zero", TPanelField::None, false, false},
    {"too_many_ticks",   TPanelField::X2,    "1e40",  TSceneStep::XAxis, TErrorKind::TooManyTicks,
     "The x axis would need more than 1000 ticks: its window is too wide", TPanelField::None, true, false},
    {"reversed_y",       TPanelField::Y2,    "-2",    TSceneStep::YAxis, TErrorKind::DivisionByZero,
     "Floating point division by zero", TPanelField::None, true, false},
    {"far_centre",       TPanelField::Sx,    "1e308", TSceneStep::Centre, TErrorKind::InvalidOperation,
     "Invalid floating point operation", TPanelField::None, true, true},
};
// clang-format on

class StartStop : public StartTest, public testing::WithParamInterface<StopCase> {};

// Each case changes one field and is compared with the record of where the Start stopped and what
// it had drawn by then.
TEST_P(StartStop, KeepsTheKindTheFieldAndThePictureSoFar) {
    const StopCase& c = GetParam();
    const TFieldTexts texts = With(c.field, c.text);
    const TSceneRecord scene = StartScene(picture, texts);
    EXPECT_EQ(scene.step, c.step);
    EXPECT_EQ(scene.errorKind, c.kind);
    EXPECT_EQ(scene.message, c.message);
    EXPECT_EQ(scene.field, c.fieldAtFault);
    // The field's text is kept only while a field is at fault; once the readings are over it is
    // empty.
    EXPECT_EQ(scene.fieldText, c.fieldAtFault == TPanelField::None ? "" : c.text);
    EXPECT_EQ(scene.texts, texts);
    const TSurface& surface = picture.Surface();
    // None of the stopped cases leaves a purple pixel.
    EXPECT_EQ(PixelsOf(surface, PurpleRgb).empty(), true);
    EXPECT_EQ(!PixelsOf(surface, TealRgb).empty(), c.triangleDrawn);
    if (c.axesDrawn) {
        EXPECT_FALSE(PixelsOf(surface, RedRgb).empty());
    }
    // The comparison follows the declaration order of the steps, so steps declared before XAxis
    // must leave all 250000 pixels white.
    if (c.step < TSceneStep::XAxis) {
        EXPECT_EQ(PixelsOf(surface, WhiteRgb).size(), 500u * 500u);
    }
}

INSTANTIATE_TEST_SUITE_P(Start, StartStop, testing::ValuesIn(StopCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CouplingCase {
    const char* name;
    const char *x1, *x2, *y1;
    const char* y2;  // the text, or empty for an error
    TErrorKind kind;
    TPanelField field;
    const char* fieldText;
};
void PrintTo(const CouplingCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const CouplingCase CouplingCases[] = {
    {"default",            "-1",  "6",    "-1",   "6.00",  TErrorKind::None,          TPanelField::None, ""},
    {"edited",             "-3",  "4",    "-3",   "4.00",  TErrorKind::None,          TPanelField::None, ""},
    {"comma_in_x2",        "-1",  "2,5",  "-1",   "",      TErrorKind::InvalidNumber, TPanelField::X2,   "2,5"},
    {"empty_y1",           "-1",  "6",    "",     "",      TErrorKind::InvalidNumber, TPanelField::Y1,   ""},
    {"x1_beyond_6_bytes",  "1e39", "6",   "-1",   "",      TErrorKind::Overflow,      TPanelField::X1,   "1e39"},
    {"y2_beyond_6_bytes",  "-1.5e38", "1.5e38", "1e38", "", TErrorKind::Overflow,     TPanelField::None, ""},
};
// clang-format on

class CoupleY2Test : public testing::TestWithParam<CouplingCase> {};

TEST_P(CoupleY2Test, GivesTheY2TextOrTheError) {
    const CouplingCase& c = GetParam();
    // In both successful cases, y2 - y1 equals x2 - x1: -1 + 7 gives 6, written with two decimals.
    const TCouplingResult result = CoupleY2(c.x1, c.x2, c.y1, 500, 500);
    // done holds exactly when there is no error, and the message is empty in just that case.
    EXPECT_EQ(result.done, c.kind == TErrorKind::None);
    EXPECT_EQ(result.y2Text, c.y2);
    EXPECT_EQ(result.errorKind, c.kind);
    EXPECT_EQ(result.field, c.field);
    EXPECT_EQ(result.fieldText, c.fieldText);
    EXPECT_EQ(result.message.empty(), c.kind == TErrorKind::None);
}

INSTANTIATE_TEST_SUITE_P(Coupling, CoupleY2Test, testing::ValuesIn(CouplingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
