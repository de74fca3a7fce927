// The y2 coupling, driven as a user drives it: the focus really leaves x1, x2 or y1 (Tab,
// Shift+Tab, a click into another field, a click on Start), and nothing else runs it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "panel/ControlPanel.h"
#include "platform/ErrorReport.h"
#include "platform/Process.h"
#include "support/PanelFixture.h"
#include "support/Pixels.h"

namespace kelvane {
namespace {

using test::PixelsOf;
using test::TealRgb;
using test::WhiteRgb;

// A fresh panel, shown, with errors and the ending of the process recorded; the teal pixels
// of the surface count what the Start drew.
class CouplingFixture : protected test::PanelFixture {
protected:
    static std::size_t TealPixels() { return PixelsOf(Surface(), TealRgb).size(); }
};

class ScaleCouplingTest : public testing::Test, protected CouplingFixture {
protected:
    void SetUp() override { StartPanel(); }
    void TearDown() override { StopPanel(); }
};

// Written into EditY2 before the focus leaves; no run of the coupling can produce it.
const QString y2Before = QStringLiteral("y2 before");

struct CouplingRow {
    const char* name;
    const char* x1;
    const char* x2;
    const char* y1;
    const char* y2Text;  // what EditY2 shows afterwards; nullptr: it keeps y2Before
    const char* error;   // the one message reported; nullptr: none
};

// clang-format off
const CouplingRow couplingRows[] = {
    {"initial_window",    "-1",    "6",       "-1",     "6.00",       nullptr},
    {"ten_wide",          "0",     "10",      "-2.5",   "7.50",       nullptr},
    {"two_decimals",      "0",     "123.456", "0",      "123.46",     nullptr},
    {"negative",          "0",     "1",       "-3",     "-2.00",      nullptr},
    {"minus_zero",        "0",     "0.001",   "-0.005", "-0.00",      nullptr},
    {"tie_rounds_up",     "0",     "0.125",   "0",      "0.13",       nullptr},
    {"carry_new_digit",   "0",     "9.999",   "0",      "10.00",      nullptr},
    {"scientific",        "0",     "1.5e37",  "0",      " 1.5E+0037", nullptr},
    {"comma",             "0",     "1,5",     "0",      nullptr,      "'1,5' is not a valid number"},
    {"trailing_letter",   "-1",    "6x",      "-1",     nullptr,      "'6x' is not a valid number"},
    {"overflow_read",     "0",     "1e39",    "0",      nullptr,      "Floating point overflow"},
    {"overflow_computed", "-1e38", "1e38",    "0",      nullptr,      "Floating point overflow"},
};
// clang-format on

// How the focus leaves one of the three coupled fields.
struct Leave {
    const char* name;
    QLineEdit* TControl_Panel::*field;
    void (*move)(TControl_Panel& panel);
};

const Leave leaves[] = {
    {"x1_by_tab", &TControl_Panel::EditX1, [](TControl_Panel& p) { QTest::keyClick(p.EditX1, Qt::Key_Tab); }},
    {"x2_by_click_into_alfa", &TControl_Panel::EditX2,
     [](TControl_Panel& p) { QTest::mouseClick(p.EditAlfa, Qt::LeftButton, {}, QPoint(5, 5)); }},
    {"y1_by_shift_tab", &TControl_Panel::EditY1,
     [](TControl_Panel& p) { QTest::keyClick(p.EditY1, Qt::Key_Tab, Qt::ShiftModifier); }},
};

// Readable rows in failure messages.
void PrintTo(const CouplingRow& row, std::ostream* out) {
    *out << row.name << " (x1 '" << row.x1 << "', x2 '" << row.x2 << "', y1 '" << row.y1 << "')";
}
void PrintTo(const Leave& leave, std::ostream* out) { *out << leave.name; }

class LeavingACoupledField : public testing::TestWithParam<std::tuple<CouplingRow, Leave>>, protected CouplingFixture {
protected:
    void SetUp() override { StartPanel(); }
    void TearDown() override { StopPanel(); }
};

TEST_P(LeavingACoupledField, WritesY2OrReportsTheError) {
    const auto& [row, leave] = GetParam();
    QLineEdit* field = panel.get()->*leave.field;
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(field->hasFocus());
    panel->EditX1->setText(QString::fromUtf8(row.x1));
    panel->EditX2->setText(QString::fromUtf8(row.x2));
    panel->EditY1->setText(QString::fromUtf8(row.y1));
    panel->EditY2->setText(y2Before);
    messages.clear();

    leave.move(*panel);

    ASSERT_FALSE(field->hasFocus()) << "the focus did not leave the field";
    EXPECT_EQ(panel->EditY2->text(), row.y2Text ? QString::fromUtf8(row.y2Text) : y2Before);
    EXPECT_EQ(messages, row.error ? QStringList{QString::fromUtf8(row.error)} : QStringList{});
    EXPECT_TRUE(endings.empty());
}

INSTANTIATE_TEST_SUITE_P(Coupling, LeavingACoupledField,
                         testing::Combine(testing::ValuesIn(couplingRows), testing::ValuesIn(leaves)),
                         [](const testing::TestParamInfo<LeavingACoupledField::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "__" + std::get<1>(info.param).name;
                         });

TEST_F(ScaleCouplingTest, TypingAloneDoesNotRunItLeavingDoes) {
    ClickInto(panel->EditX2);
    Retype(panel->EditX2, QStringLiteral("10"));
    EXPECT_EQ(panel->EditY2->text(), QStringLiteral("6"));

    QTest::keyClick(panel->EditX2, Qt::Key_Tab);
    EXPECT_EQ(panel->EditY2->text(), QStringLiteral("10.00"));
    EXPECT_TRUE(messages.isEmpty()) << Messages();
}

TEST_F(ScaleCouplingTest, LeavingAnyOtherFieldLeavesY2) {
    // Were the coupling to run, EditY2 would become "10.00". Tab from EditC1 lands in EditX1,
    // so EditY2 is set back after the focus has come into the field under test.
    panel->EditX2->setText(QStringLiteral("10"));
    for (QLineEdit* field : {panel->EditA1, panel->EditA2, panel->EditB1, panel->EditB2, panel->EditC1, panel->EditC2,
                             panel->EditAlfa, panel->EditS1, panel->EditS2}) {
        SCOPED_TRACE(field->objectName().toStdString());
        ClickInto(field);
        ASSERT_TRUE(field->hasFocus());
        panel->EditY2->setText(QStringLiteral("6"));
        QTest::keyClick(field, Qt::Key_Tab);
        ASSERT_FALSE(field->hasFocus());
        EXPECT_EQ(panel->EditY2->text(), QStringLiteral("6")) << "left by Tab";

        ClickInto(field);
        panel->EditY2->setText(QStringLiteral("6"));
        ClickInto(field == panel->EditA1 ? panel->EditA2 : panel->EditA1);
        ASSERT_FALSE(field->hasFocus());
        EXPECT_EQ(panel->EditY2->text(), QStringLiteral("6")) << "left by a click into another field";
    }
    EXPECT_TRUE(messages.isEmpty()) << Messages();
}

TEST_F(ScaleCouplingTest, TheWindowLosingActivationDoesNotRunIt) {
    ClickInto(panel->EditX2);
    Retype(panel->EditX2, QStringLiteral("10"));

    Draw2D->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Draw2D));
    ASSERT_FALSE(panel->EditX2->hasFocus()) << "the field never lost the focus";
    EXPECT_EQ(panel->EditY2->text(), QStringLiteral("6"));

    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    ASSERT_TRUE(panel->EditX2->hasFocus()) << "the field did not get the focus back";
    EXPECT_EQ(panel->EditY2->text(), QStringLiteral("6"));

    QTest::keyClick(panel->EditX2, Qt::Key_Tab);
    EXPECT_EQ(panel->EditY2->text(), QStringLiteral("10.00"));
    EXPECT_TRUE(messages.isEmpty()) << Messages();
}

TEST_F(ScaleCouplingTest, ClickingStartRunsItBeforeTheStartCommand) {
    ClickInto(panel->EditX2);
    Retype(panel->EditX2, QStringLiteral("10"));

    ClickInto(panel->Start_Button);

    EXPECT_EQ(panel->EditY2->text(), QStringLiteral("10.00"));
    EXPECT_EQ(Draw2D->Scene.y2, 10.0) << "Start read y2 before the coupling wrote it";
    EXPECT_GT(TealPixels(), 0u) << "Start did not draw";
    EXPECT_TRUE(messages.isEmpty()) << Messages();
}

// The coupling's message ends the coupling, not the click: the Start still runs, reads the
// same x2 and says so too, and the button is not left down.
TEST_F(ScaleCouplingTest, AnErrorWhenStartTakesTheFocusStillLetsTheClickStart) {
    ClickInto(panel->EditX2);
    Retype(panel->EditX2, QStringLiteral("6x"));

    ClickInto(panel->Start_Button);

    const QString invalid = QStringLiteral("'6x' is not a valid number");
    EXPECT_EQ(messages, (QStringList{invalid, invalid})) << "the coupling's message, then the Start's";
    EXPECT_EQ(panel->EditY2->text(), QStringLiteral("6"));
    EXPECT_FALSE(panel->Start_Button->isDown()) << "the button was left pressed";
    EXPECT_EQ(panel->focusWidget(), panel->Start_Button) << "the focus left where the click put it";

    // The panel carries on: mend x2 and press Start again.
    QCoreApplication::processEvents();
    ClickInto(panel->EditX2);
    Retype(panel->EditX2, QStringLiteral("6"));
    ClickInto(panel->Start_Button);

    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(panel->EditY2->text(), QStringLiteral("6.00"));
    EXPECT_GT(TealPixels(), 0u) << "Start did not draw";
    EXPECT_FALSE(panel->Start_Button->isDown());
}

}  // namespace
}  // namespace kelvane
