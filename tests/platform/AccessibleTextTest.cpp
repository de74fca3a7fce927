// Fields and windows for assistive technology, through Qt's accessibility interfaces: a
// field is read whole, its text one run without attributes, with its selection and the
// places of its characters; a window of its own is a frame named by its caption.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <memory>

#include "platform/Accessibility.h"

namespace kelvane {
namespace {

class AccessibleText : public testing::Test {
protected:
    void SetUp() override {
        InstallAccessibility();
        window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("Control panel"));
        window->resize(200, 60);
        field = new QLineEdit(window.get());
        field->setGeometry(10, 10, 120, 21);
        field->setAccessibleName(QStringLiteral("x1"));
        window->show();
    }
    void TearDown() override { window.reset(); }

    QAccessibleTextInterface* Text() const {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(field);
        return node ? node->textInterface() : nullptr;
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* field = nullptr;
};

// What a screen reader reads of a field's text: the whole text, in one run of attributes
// from its first character to its end, from any offset in it.
TEST_F(AccessibleText, TextIsOneRunOverTheWholeField) {
    for (const char* value : {"60", "-1", "1", "1.5e-3", ""}) {
        SCOPED_TRACE(value);
        field->setText(QString::fromUtf8(value));
        QAccessibleTextInterface* text = Text();
        ASSERT_NE(text, nullptr);
        const int length = static_cast<int>(field->text().size());
        EXPECT_EQ(text->characterCount(), length);
        EXPECT_EQ(text->text(0, -1), field->text());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Value), field->text());
        for (int offset = 0; offset <= length; ++offset) {
            int start = -2, end = -2;
            EXPECT_EQ(text->attributes(offset, &start, &end), QString());
            EXPECT_EQ(start, 0) << offset;
            EXPECT_EQ(end, length) << offset;
        }
        int start = -2, end = -2;
        EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), field->text());
        EXPECT_EQ(end - start, length);
    }
}

TEST_F(AccessibleText, SelectionAndCursorAreTheFields) {
    field->setText(QStringLiteral("-1.25"));
    QAccessibleTextInterface* text = Text();
    ASSERT_NE(text, nullptr);
    field->selectAll();
    ASSERT_EQ(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    text->setSelection(0, 1, 3);
    EXPECT_EQ(field->selectedText(), QStringLiteral("1."));
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setCursorPosition(2);
    EXPECT_EQ(field->cursorPosition(), 2);
    EXPECT_EQ(text->cursorPosition(), 2);
    // Out of range offsets are held to the text.
    text->setCursorPosition(99);
    EXPECT_EQ(field->cursorPosition(), 5);
}

// Each character stands right of the one before it, on the field, and a point on a
// character gives back an offset next to it.
TEST_F(AccessibleText, CharactersStandInOrderOnTheField) {
    field->setText(QStringLiteral("123"));
    QAccessibleTextInterface* text = Text();
    ASSERT_NE(text, nullptr);
    const QRect onScreen(field->mapToGlobal(QPoint(0, 0)), field->size());
    QRect previous;
    for (int offset = 0; offset < 3; ++offset) {
        const QRect box = text->characterRect(offset);
        ASSERT_FALSE(box.isEmpty()) << offset;
        EXPECT_TRUE(onScreen.contains(box.center())) << offset;
        if (offset > 0) {
            EXPECT_GE(box.left(), previous.right()) << offset;
        }
        const int back = text->offsetAtPoint(box.center());
        EXPECT_TRUE(back == offset || back == offset + 1) << offset << " gave " << back;
        previous = box;
    }
    EXPECT_TRUE(text->characterRect(3).isEmpty());
    EXPECT_EQ(text->offsetAtPoint(onScreen.topLeft() - QPoint(5, 5)), -1);
}

TEST_F(AccessibleText, EditingGoesThroughTheField) {
    field->setText(QStringLiteral("6"));
    auto* editable = QAccessible::queryAccessibleInterface(field)->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->insertText(0, QStringLiteral("-"));
    EXPECT_EQ(field->text(), QStringLiteral("-6"));
    editable->replaceText(1, 2, QStringLiteral("1.5"));
    EXPECT_EQ(field->text(), QStringLiteral("-1.5"));
    editable->deleteText(0, 1);
    EXPECT_EQ(field->text(), QStringLiteral("1.5"));
    field->setReadOnly(true);
    editable->deleteText(0, 3);
    EXPECT_EQ(field->text(), QStringLiteral("1.5"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(field)->state().readOnly);
}

// A plain widget shown as a window is a frame with its caption as name; inside a window it
// is not.
TEST_F(AccessibleText, WindowsAreFramesNamedByTheirCaptions) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Window);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Control panel"));
    QWidget inner(window.get());
    EXPECT_NE(QAccessible::queryAccessibleInterface(&inner)->role(), QAccessible::Window);
}

// With no assistive technology listening, an announcement costs nothing: its text is not made.
TEST_F(AccessibleText, AnnouncementIsMadeOnlyForAListener) {
    ASSERT_FALSE(QAccessible::isActive());
    bool made = false;
    Announce(*window, [&made] {
        made = true;
        return QStringLiteral("Drawn.");
    });
    EXPECT_FALSE(made);
}

// Controls under a heading are a group for assistive technology: the window's children are
// its other controls and the group, once, where its first control stood; the group, named by
// the heading, holds the controls, and a field's parent is its group. The widgets stay put.
TEST_F(AccessibleText, GroupedControlsHaveTheirGroupAsParent) {
    auto* between = new QLineEdit(window.get());
    auto* second = new QLineEdit(window.get());
    auto* after = new QLineEdit(window.get());
    GroupControls(*window, QStringLiteral("Scale"), {field, second});
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->childCount(), 3);
    QAccessibleInterface* group = frame->child(0);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral("Scale"));
    EXPECT_EQ(group->parent(), frame);
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_EQ(group->child(0)->object(), field);
    EXPECT_EQ(group->child(1)->object(), second);
    EXPECT_EQ(group->indexOfChild(group->child(1)), 1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(second)->parent(), group);
    EXPECT_EQ(frame->indexOfChild(group), 0);
    EXPECT_EQ(frame->child(1)->object(), between);
    EXPECT_EQ(frame->child(2)->object(), after);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(after)->parent(), frame);
    EXPECT_EQ(field->parentWidget(), window.get());
}

}  // namespace
}  // namespace kelvane
