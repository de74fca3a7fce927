// What assistive technology reads of the panel and the picture, through Qt's accessibility
// interfaces (on the offscreen platform): the fields' names, descriptions and labels, the
// picture's description, parts and places after a Start, and the scene record that a Start
// that stops leaves behind.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <string>
#include <vector>

#include "panel/ControlPanel.h"
#include "platform/Accessibility.h"
#include "support/PanelFixture.h"
#include "words/SceneText.h"

namespace kelvane {
namespace {

class Accessibility : public testing::Test, protected test::PanelFixture {
protected:
    void SetUp() override {
        InstallAccessibility();
        StartPanel(false);
    }
    void TearDown() override { StopPanel(); }

    static QAccessibleInterface* Picture() { return QAccessible::queryAccessibleInterface(Draw2D->Image1); }
    static std::string Text(QAccessibleInterface* node, QAccessible::Text t) { return node->text(t).toStdString(); }
};

TEST_F(Accessibility, FieldsAreNamedDescribedAndReadWhole) {
    struct Field {
        QLineEdit* field;
        const char* name;
        const char* description;
    };
    const TControl_Panel& p = *panel;
    const Field fields[] = {
        {p.EditA1, "A x", "the x coordinate of vertex A"},
        {p.EditA2, "A y", "the y coordinate of vertex A"},
        {p.EditB1, "B x", "the x coordinate of vertex B"},
        {p.EditB2, "B y", "the y coordinate of vertex B"},
        {p.EditC1, "C x", "the x coordinate of vertex C"},
        {p.EditC2, "C y", "the y coordinate of vertex C"},
        {p.EditX1, "x1", "the left edge of the world window"},
        {p.EditX2, "x2", "the right edge of the world window"},
        {p.EditY1, "y1", "the bottom edge of the world window"},
        {p.EditY2, "y2", "the top edge of the world window, computed from x1, x2 and y1"},
        {p.EditAlfa, "\u03B1", "the rotation angle in degrees, counter-clockwise"},
        {p.EditS1, "S x", "the x coordinate of the rotation centre S"},
        {p.EditS2, "S y", "the y coordinate of the rotation centre S"},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(f.field);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::EditableText);
        EXPECT_EQ(Text(node, QAccessible::Name), f.name);
        EXPECT_EQ(Text(node, QAccessible::Description), f.description);
        EXPECT_EQ(node->text(QAccessible::Value), f.field->text());
        // No label speaks for the field: a screen reader says the label in place of the name.
        EXPECT_TRUE(node->relations(QAccessible::Label).empty());
        EXPECT_EQ(node->state().disabled, f.field == p.EditY2);
    }
}

TEST_F(Accessibility, PictureTellsTheSceneOfTheLastStart) {
    QAccessibleInterface* picture = Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(Text(picture, QAccessible::Name), "Drawing");
    EXPECT_EQ(Text(picture, QAccessible::Description), "Nothing is drawn yet. Press Start to draw the scene.");
    EXPECT_EQ(picture->childCount(), 0);

    panel->Start_Button->click();
    ASSERT_TRUE(messages.empty()) << Messages();
    EXPECT_EQ(Text(picture, QAccessible::Description), SceneDescription(Draw2D->Scene));
    // The tooltip is made when a pointer asks for it.
    QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), Draw2D->Image1->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(Draw2D->Image1, &help);
    EXPECT_EQ(Draw2D->Image1->toolTip().toStdString(), SceneNumbers(Draw2D->Scene));
    QToolTip::hideText();
    // The parts, in drawing order, each at its pixels on the screen: the axes with their tick
    // marks, the triangles' vertex pixels, the cross's arms.
    struct Part {
        const char* name;
        QRect area;
    };
    const Part parts[] = {
        {"x axis", {0, 426, 500, 7}},
        {"y axis", {68, 0, 7, 500}},
        {"triangle ABC", {143, 286, 287, 144}},
        {"centre S", {138, 281, 11, 11}},
        {"rotated triangle A\u2032B\u2032C\u2032", {205, 38, 170, 284}},
    };
    ASSERT_EQ(picture->childCount(), static_cast<int>(std::size(parts)));
    const QPoint origin = Draw2D->Image1->mapToGlobal(QPoint(0, 0));
    for (int i = 0; i < picture->childCount(); ++i) {
        QAccessibleInterface* part = picture->child(i);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(Text(part, QAccessible::Name), parts[i].name);
        EXPECT_EQ(Text(part, QAccessible::Description), SceneParts(Draw2D->Scene)[i].description);
        EXPECT_EQ(part->rect(), parts[i].area.translated(origin)) << parts[i].name;
        EXPECT_EQ(part->parent(), picture);
        EXPECT_EQ(picture->indexOfChild(part), i);
    }
    // The point of the cross at S lies in the triangle ABC's box too: the part drawn later wins.
    QAccessibleInterface* atS = picture->childAt(origin.x() + 143, origin.y() + 286);
    ASSERT_NE(atS, nullptr);
    EXPECT_EQ(Text(atS, QAccessible::Name), "centre S");
}

TEST_F(Accessibility, PartsOffTheSurfaceSayTheyAreNotDrawn) {
    panel->EditA1->setText(QStringLiteral("-3"));     // A off the left edge: two sides are not drawn
    panel->EditS1->setText(QStringLiteral("-0.95"));  // S on column 4: the cross does not fit
    panel->Start_Button->click();
    ASSERT_TRUE(messages.empty()) << Messages();
    QAccessibleInterface* picture = Picture();
    ASSERT_EQ(picture->childCount(), 5);
    EXPECT_EQ(Text(picture->child(2), QAccessible::Description),
              "The triangle ABC, teal: A (-3, 1), B (5, 2), C (4, 0). Side AB not drawn: A (-3, 1) lies outside the "
              "window, x from -1 to 6. Side CA not drawn: A (-3, 1) lies outside the window, x from -1 to 6. A side "
              "is drawn only when both its ends are on the surface; it is never cut at the edge.");
    EXPECT_EQ(Text(picture->child(3), QAccessible::Description),
              "The centre S, a blue cross at (-0.95, 2), about which ABC turns by 60 degrees. The cross at S is not "
              "drawn: S (-0.95, 2), at pixel (4, 286), lies too near the edge for its arms: the cross is drawn only "
              "when all four arm ends, 5 pixels from S, are on the surface.");
    EXPECT_TRUE(picture->child(3)->rect().isEmpty());
}

// Where a Start that stops leaves its record, and what the picture then says.
struct StoppedCase {
    const char* name;
    const char* field;  // objectName of the field changed
    const char* text;
    TSceneStep step;
    const char* message;
    int parts;
};

class StoppedStart : public Accessibility, public testing::WithParamInterface<StoppedCase> {};

TEST_P(StoppedStart, RecordAndDescriptionTellTheMessage) {
    const StoppedCase& c = GetParam();
    panel->Start_Button->click();  // a whole scene first: its parts must go
    panel->findChild<QLineEdit*>(QLatin1String(c.field))->setText(QString::fromUtf8(c.text));
    panel->Start_Button->click();
    ASSERT_EQ(messages.size(), 1) << Messages();
    EXPECT_EQ(messages[0].toStdString(), c.message);
    EXPECT_EQ(Draw2D->Scene.step, c.step);
    EXPECT_EQ(Draw2D->Scene.message, c.message);
    const std::string description = Text(Picture(), QAccessible::Description);
    // One sentence: where the Start stopped, and the message.
    const std::string ending = std::string(": ") + c.message + ".";
    EXPECT_EQ(description.rfind("The last Start stopped while ", 0), 0u) << description;
    EXPECT_TRUE(description.size() > ending.size() &&
                description.compare(description.size() - ending.size(), ending.size(), ending) == 0)
        << description;
    EXPECT_EQ(Picture()->childCount(), c.parts);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, StoppedStart, testing::Values(
    StoppedCase{"invalid_vertex", "EditB2", "1,5", TSceneStep::ReadTriangle, "'1,5' is not a valid number", 0},
    StoppedCase{"empty_window", "EditX2", "-1", TSceneStep::ReadWindow, "Floating point division by zero", 0},
    StoppedCase{"huge_angle", "EditAlfa", "1e39", TSceneStep::ReadAngle, "Floating point overflow", 0},
    StoppedCase{"far_vertex", "EditC1", "1e9", TSceneStep::Triangle, "Invalid floating point operation", 2},
    StoppedCase{"far_centre", "EditS2", "1e9", TSceneStep::Centre, "Invalid floating point operation", 3}),
    [](const testing::TestParamInfo<StoppedCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace kelvane
