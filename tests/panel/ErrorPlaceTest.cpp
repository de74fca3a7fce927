// Each message comes with its place: the second line names the field as the panel's
// accessible names do, and the focus goes to the field at fault (for the y2 coupling, the
// field just left). The texts themselves are the geometry's table; here the panel's wiring.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "geometry/PanelFields.h"
#include "panel/ControlPanel.h"
#include "support/PanelFixture.h"

namespace kelvane {
namespace {

using TFieldText = std::pair<QLineEdit * TControl_Panel::*, const char*>;

using test::PanelTest;

struct TPlaceCase {
    const char* name;
    std::vector<TFieldText> texts;  // the fields changed, with their new texts
    const char* detailStart;
    QLineEdit* TControl_Panel::*focus;  // the field that holds the cause, if any
};
void PrintTo(const TPlaceCase& c, std::ostream* os) { *os << c.name; }

class StartErrorPlace : public testing::TestWithParam<TPlaceCase>, protected test::PanelFixture {
protected:
    void SetUp() override { StartPanel(); }
    void TearDown() override { StopPanel(); }
};

TEST_P(StartErrorPlace, GivesTheSecondLineAndTheFieldAtFault) {
    const TPlaceCase& c = GetParam();
    for (const auto& [field, text] : c.texts) (panel.get()->*field)->setText(QString::fromUtf8(text));
    ClickInto(panel->Start_Button);
    ASSERT_EQ(reports.size(), 1u) << Messages();
    EXPECT_TRUE(reports[0].detail.startsWith(QString::fromUtf8(c.detailStart))) << reports[0].detail.toStdString();
    EXPECT_EQ(reports[0].focusAfter.data(), c.focus ? panel.get()->*c.focus : nullptr);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Start, StartErrorPlace, testing::Values(
    TPlaceCase{"comma_in_b_y",    {{&TControl_Panel::EditB2, "1,5"}},
               "In B y, the y of vertex B: write the number with a point", &TControl_Panel::EditB2},
    TPlaceCase{"empty_angle",     {{&TControl_Panel::EditAlfa, ""}},
               "In \u03B1, the rotation angle in degrees: the field is empty", &TControl_Panel::EditAlfa},
    TPlaceCase{"centre_overflow", {{&TControl_Panel::EditS1, "1e400"}},
               "In S x, the x of the centre S: the number is beyond", &TControl_Panel::EditS1},
    TPlaceCase{"far_vertex",      {{&TControl_Panel::EditC1, "1e9"}},
               "C (1 \u00D7 10\u2079, 0) would be 7.1 \u00D7 10\u00B9\u2070 pixels right", &TControl_Panel::EditC1},
    // A turned by 180 degrees about a far S: no one field holds the cause, the focus stays.
    TPlaceCase{"far_rotated_vertex",
               {{&TControl_Panel::EditA1, "-1.1e7"}, {&TControl_Panel::EditS1, "1e7"}, {&TControl_Panel::EditAlfa, "180"}},
               "A\u2032 (3.1 \u00D7 10\u2077, 2.99997) would be 2.2 \u00D7 10\u2079 pixels right of the surface", nullptr}));
// clang-format on

// Each field in turn left empty: the Start's message names the field as its accessible name
// says, and the focus goes to that very field (the greyed y2 takes none). So the panel hands
// the Start its texts in the Start's order and maps the field at fault back to its control.
TEST_F(PanelTest, SecondLinesNameTheFieldsAsTheirAccessibleNames) {
    for (const TPanelFieldWords& words : PanelFieldWords) {
        QLineEdit* field = nullptr;
        for (QLineEdit* edit : panel->findChildren<QLineEdit*>())
            if (edit->accessibleName() == QString::fromUtf8(words.name)) field = edit;
        ASSERT_NE(field, nullptr) << "no field is named " << words.name;
        const QString text = field->text();
        field->setText(QString());
        reports.clear();
        panel->Start_Button->click();
        QApplication::processEvents();
        field->setText(text);
        ASSERT_EQ(reports.size(), 1u) << words.name << ": " << Messages();
        EXPECT_TRUE(
            reports[0].detail.startsWith(QStringLiteral("In ") + field->accessibleName() + QStringLiteral(", ")))
            << words.name << ": " << reports[0].detail.toStdString();
        EXPECT_EQ(reports[0].focusAfter.data(), field->isEnabled() ? field : nullptr) << words.name;
    }
}

TEST_F(PanelTest, TheCouplingsPlaceNamesTheFieldReadAndFocusesTheFieldJustLeft) {
    ClickInto(panel->EditX1);
    panel->EditX2->setText(QStringLiteral("2,5"));
    QTest::keyClick(panel->EditX1, Qt::Key_Tab);  // x1 left: the coupling reads x1, then x2
    QApplication::processEvents();
    ASSERT_EQ(reports.size(), 1u) << Messages();
    EXPECT_EQ(reports[0].detail,
              QStringLiteral("In x2, the right edge of the world window: write the number with a point, as 1.5."));
    EXPECT_EQ(reports[0].focusAfter.data(), panel->EditX1);
    EXPECT_EQ(reports[0].cause.data(), panel->EditX1);
}

// Left by a click, the focus stays on the control clicked and the click still presses it: a
// Start clicked out of a failing x2 runs, after the coupling's message.
TEST_F(PanelTest, ACouplingsMessageLeavesTheClickWhereItLandedAndTheClickStillPresses) {
    ClickInto(panel->EditX2);
    panel->EditX2->setText(QStringLiteral("2e38"));
    QTest::mouseClick(panel->Start_Button, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(reports.size(), 2u) << Messages();
    EXPECT_EQ(reports[0].message, QStringLiteral("Floating point overflow"));
    EXPECT_EQ(reports[0].focusAfter.data(), nullptr);
    EXPECT_EQ(reports[0].cause.data(), panel->EditX2);
    EXPECT_NE(reports[1].message, QStringLiteral("Floating point overflow")) << "the Start's own message";
    EXPECT_EQ(panel->focusWidget(), panel->Start_Button);
    EXPECT_EQ(panel->EditY2->text(), QStringLiteral("6")) << "y2 keeps its text";
}

}  // namespace
}  // namespace kelvane
