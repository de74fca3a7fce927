// The windows of a lesson on the wall: the Numbers window's wrapping, text size and top after
// a Start, and the picture full-screen, each pixel a whole block, leaving the drawing window
// as it was.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "draw/NumbersWindow.h"
#include "draw/WallView.h"
#include "panel/ControlPanel.h"
#include "support/PanelFixture.h"
#include "words/SceneText.h"

namespace kelvane {
namespace {

// Adds helpers to PanelTest: a Start by mouse, opening the Numbers window, and waiting for
// activation.
class LessonWindowsTest : public test::PanelTest {
protected:
    void StartScene() { QTest::mouseClick(panel->Start_Button, Qt::LeftButton); }
    // F2 on the Start button opens the Numbers window. It is returned even when it failed to show
    // or activate, with a failure recorded; null comes back only when no window exists.
    TNumbersWindow* OpenNumbers() {
        QTest::keyClick(panel->Start_Button, Qt::Key_F2);
        TNumbersWindow* numbers = Draw2D->NumbersWindow();
        EXPECT_TRUE(numbers && numbers->isVisible());
        if (numbers) {
            EXPECT_TRUE(BecomesActive(numbers));
        }
        return numbers;
    }
    // Waits until the window is the active one: its keys work only then.
    static bool BecomesActive(QWidget* window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }
    // The number of lines the layout broke the block into; 0 for a block with no layout yet.
    static int Lines(const QTextBlock& block) { return block.layout() ? block.layout()->lineCount() : 0; }
};

// At 360 pixels wide, a "Pixels: column" prose line must wrap, while the B, B′ and "row" table
// lines must not. Finding neither kind is also a failure, so a change of wording cannot pass
// unnoticed.
TEST_F(LessonWindowsTest, ProseWrapsToTheWindowAndTableRowsKeepTheirColumns) {
    StartScene();
    TNumbersWindow* numbers = OpenNumbers();
    ASSERT_NE(numbers, nullptr);
    numbers->resize(360, 500);
    QApplication::processEvents();
    QTextDocument* document = numbers->Text->document();
    // Asking for the size lays the document out, which gives each block its line count.
    document->documentLayout()->documentSize();  // lays the text out
    bool prose = false, table = false;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        if (line.startsWith(QLatin1String("Pixels: column"))) {
            prose = true;
            EXPECT_GT(Lines(block), 1) << "a prose line runs off: " << line.toStdString();
        } else if (line.startsWith(QLatin1String("  B:")) || line.startsWith(QStringLiteral("  B\u2032:")) ||
                   line.startsWith(QLatin1String("   row "))) {
            table = true;
            EXPECT_EQ(Lines(block), 1) << "a table row broke: " << line.toStdString();
        }
    }
    EXPECT_TRUE(prose && table) << "the text holds no long prose line or no table row";
}

// Ctrl++ and Ctrl+= each grow the text by 2 pixels, Ctrl+- shrinks it by 2, and Ctrl+0 restores
// it. From 14, the steps give 16, 18, 16, 14, 12, 14. After 100 shrinks the size must still be 6
// or more.
TEST_F(LessonWindowsTest, CtrlPlusMinusAndZeroSizeTheText) {
    StartScene();
    TNumbersWindow* numbers = OpenNumbers();
    ASSERT_NE(numbers, nullptr);
    const int usual = numbers->Text->font().pixelSize();
    // pixelSize() is -1 for a font sized in points, which would make the steps meaningless.
    ASSERT_GT(usual, 0) << "the text's size is not in pixels";
    const struct {
        QKeyCombination key;
        int pixels;
    } steps[] = {
        {Qt::CTRL | Qt::Key_Plus, usual + 2},  {Qt::CTRL | Qt::Key_Equal, usual + 4},
        {Qt::CTRL | Qt::Key_Minus, usual + 2}, {Qt::CTRL | Qt::Key_Minus, usual},
        {Qt::CTRL | Qt::Key_Minus, usual - 2}, {Qt::CTRL | Qt::Key_0, usual},
    };
    for (const auto& step : steps) {
        QTest::keyClick(numbers->Text, step.key.key(), step.key.keyboardModifiers());
        EXPECT_EQ(numbers->Text->font().pixelSize(), step.pixels) << QKeySequence(step.key).toString().toStdString();
    }
    for (int i = 0; i < 100; ++i) QTest::keyClick(numbers->Text, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_GE(numbers->Text->font().pixelSize(), 6) << "smaller than can be read";
}

// After a new Start, the cursor and scroll bar go back to the top, whether the window stayed shown
// or was closed and reopened. A reopening with no Start between keeps the cursor's line.
TEST_F(LessonWindowsTest, AfterANewStartTheNumbersShowTheirTopShownOrReopened) {
    StartScene();
    TNumbersWindow* numbers = OpenNumbers();
    ASSERT_NE(numbers, nullptr);
    // At 200 pixels high the text scrolls. Ctrl+End must move both the cursor and the scroll bar;
    // an ASSERT here returns from the lambda only.
    const auto atTheEnd = [&] {
        numbers->resize(500, 200);
        QTest::keyClick(numbers->Text, Qt::Key_End, Qt::ControlModifier);
        ASSERT_GT(numbers->Text->textCursor().position(), 0);
        ASSERT_GT(numbers->Text->verticalScrollBar()->value(), 0);
    };
    const auto atTheTop = [&](const char* when) {
        EXPECT_EQ(numbers->Text->textCursor().position(), 0) << when;
        EXPECT_EQ(numbers->Text->verticalScrollBar()->value(), 0) << when;
        EXPECT_EQ(numbers->Text->toPlainText(), Draw2D->NumbersWindowText()) << when;
    };
    atTheEnd();
    panel->EditAlfa->setText(QStringLiteral("45"));
    StartScene();
    atTheTop("shown during the Start");

    // Left at the end and closed; a Start with a shorter text (a message stops it); reopened.
    atTheEnd();
    QTest::keyClick(numbers->Text, Qt::Key_Escape);
    ASSERT_TRUE(BecomesActive(panel.get()));
    // A comma in A x makes the Start stop with exactly one message.
    panel->EditA1->setText(QStringLiteral("1,5"));
    StartScene();
    ASSERT_EQ(messages.size(), 1);
    // Reopening shows the same window object, not a new one.
    ASSERT_EQ(OpenNumbers(), numbers);
    atTheTop("reopened after the Start");

    // Reopened with no Start between, it stands where it was left.
    QTest::keyClick(numbers->Text, Qt::Key_Down);
    // The cursor's block after one Down, which the reopening must keep.
    const int line = numbers->Text->textCursor().blockNumber();
    QTest::keyClick(numbers->Text, Qt::Key_Escape);
    ASSERT_TRUE(BecomesActive(panel.get()));
    OpenNumbers();
    EXPECT_EQ(numbers->Text->textCursor().blockNumber(), line);
}

// With α at 90, the reading and full-digit texts must differ. The reading text must lack "e-1" and
// the full one must hold it.
TEST_F(LessonWindowsTest, CtrlDShowsTheNumbersInFullDigitsAndBack) {
    // A right angle: cos α is rounding noise, written 0 for reading, in full in the full view.
    panel->EditAlfa->setText(QStringLiteral("90"));
    StartScene();
    TNumbersWindow* numbers = OpenNumbers();
    ASSERT_NE(numbers, nullptr);
    const QString reading = QString::fromStdString(NumbersText(Draw2D->Scene, TNumbersView::Reading));
    const QString full = QString::fromStdString(NumbersText(Draw2D->Scene, TNumbersView::FullDigits));
    ASSERT_NE(reading, full);
    EXPECT_EQ(numbers->Text->toPlainText(), reading);
    // The first Ctrl+D shows the full digits and checks the action; the second goes back to the
    // reading text and unchecks it.
    for (const QString* expected : {&full, &reading}) {
        QTest::keyClick(numbers->Text, Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(numbers->Text->toPlainText(), *expected);
        EXPECT_EQ(Draw2D->FullDigitsAction->isChecked(), expected == &full);
    }
    EXPECT_FALSE(reading.contains(QLatin1String("e-1")));
    EXPECT_TRUE(full.contains(QLatin1String("e-1")));
}

TEST_F(LessonWindowsTest, AFieldChangedAfterAStartIsSaidInTheNumbersTheTooltipAndTheDescription) {
    StartScene();
    TNumbersWindow* numbers = OpenNumbers();
    ASSERT_NE(numbers, nullptr);
    const QString note = QStringLiteral("Out of date: the picture shows the last Start; changed since: ");
    // In the Numbers text, the note must be a whole first line; in the description and the tooltip
    // it must be the start.
    const auto said = [&](const QString& fields) {
        const QString expected = note + fields + QStringLiteral(". Press Start to draw them.");
        EXPECT_TRUE(numbers->Text->toPlainText().startsWith(expected + QStringLiteral("\n")))
            << numbers->Text->toPlainText().left(200).toStdString();
        const TImageDescription& description = Draw2D->Image1->Description();
        EXPECT_TRUE(description.description.startsWith(expected)) << description.description.toStdString();
        EXPECT_TRUE(description.toolTip.startsWith(expected)) << description.toolTip.toStdString();
    };
    EXPECT_FALSE(numbers->Text->toPlainText().contains(note));

    ClickInto(panel->EditAlfa);
    Retype(panel->EditAlfa, QStringLiteral("45"));
    said(QString::fromUtf8("\u03B1"));
    Retype(panel->EditAlfa, QStringLiteral("60"));  // as the Start read it again
    EXPECT_FALSE(numbers->Text->toPlainText().contains(note));
    EXPECT_FALSE(Draw2D->Image1->Description().toolTip.contains(note));
    Retype(panel->EditAlfa, QStringLiteral("45"));
    panel->EditS2->setText(QStringLiteral("3"));
    // The list follows a fixed order of fields, not the order of editing: later x2 and y2 come
    // before α.
    said(QString::fromUtf8("\u03B1, S y"));
    // y2 written by the coupling is a change too, said with the field whose leaving wrote it.
    // The focus moves between the panel's fields only in the active panel.
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    ClickInto(panel->EditX2);
    Retype(panel->EditX2, QStringLiteral("10"));
    QTest::keyClick(panel->EditX2, Qt::Key_Tab);
    said(QString::fromUtf8("x2, y2, \u03B1, S y"));

    StartScene();
    EXPECT_FALSE(numbers->Text->toPlainText().contains(note)) << "the new Start shows the fields";
    EXPECT_FALSE(Draw2D->Image1->Description().description.contains(note));
    EXPECT_TRUE(messages.isEmpty()) << Messages();
}

TEST_F(LessonWindowsTest, F11ShowsThePictureFullScreenInWholeBlocksAndEscapeLeavesItAsItWas) {
    StartScene();
    const QImage before = Surface();
    QTest::keyClick(panel->Start_Button, Qt::Key_F11);
    TWallView* wall = Draw2D->WallView();
    ASSERT_TRUE(wall && wall->isVisible());
    ASSERT_TRUE(BecomesActive(wall));
    EXPECT_TRUE(wall->isFullScreen());
    const QRect screen = Draw2D->screen()->geometry();
    const int k = wall->Factor();
    // k is the whole number of times 500 fits the screen's shorter side, at least 1. A 1920×1080
    // screen gives 1080/500 = 2, so a 1000×1000 picture.
    EXPECT_EQ(k, std::max(1, std::min(screen.width(), screen.height()) / 500));

    // The picture at the left, as far from the left as from the top, each pixel a k x k block.
    const QImage shown = wall->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The spare height halved; the same margin is used from the left. With 1080 and k = 2: (1080 −
    // 1000)/2 = 40.
    const int margin = (shown.height() - 500 * k) / 2;
    // Scaling with FastTransformation repeats each pixel into a k×k block with no smoothing, so
    // equality checks whole blocks.
    const QImage expected = before.convertToFormat(QImage::Format_RGB32)
                                .scaled(500 * k, 500 * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(shown.copy(margin, margin, 500 * k, 500 * k), expected);
    // Four newlines mean five lines in the description.
    EXPECT_EQ(wall->accessibleDescription().count(QLatin1Char('\n')), 4) << "α, S and three vertices";

    QTest::keyClick(wall, Qt::Key_Escape);
    EXPECT_FALSE(wall->isVisible());
    // Escape hides the wall view and leaves the drawing's surface and its 500×500 window
    // unchanged.
    EXPECT_EQ(Surface(), before);
    EXPECT_EQ(Draw2D->size(), QSize(500, 500));
    EXPECT_TRUE(messages.isEmpty()) << Messages();
}

}  // namespace
}  // namespace kelvane
