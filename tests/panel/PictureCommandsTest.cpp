// The picture's commands as a user meets them: its focus without a frame, its context menu
// from the mouse and the keyboard, copying through the clipboard, the Numbers window (F2,
// Escape, kept up to date by Start), the control panel back after it was closed, and Return
// on a focused button.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <functional>

#include "draw/NumbersWindow.h"
#include "lesson/PictureFile.h"
#include "panel/ControlPanel.h"
#include "support/PanelFixture.h"
#include "support/Pixels.h"

namespace kelvane {
namespace {

using test::EveryPixelIsOneOf;
using test::WhiteRgb;

class PictureCommandsTest : public test::PanelTest {
protected:
    void TearDown() override {
        QGuiApplication::clipboard()->clear();
        test::PanelTest::TearDown();
    }

    void ActivateDrawingWindow() {
        Draw2D->activateWindow();
        ASSERT_TRUE(BecomesActive(Draw2D));
    }

    // Waits until the window is the active one (Qt's own wait also takes a window whose
    // transient parent is active).
    static bool BecomesActive(QWidget* window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }

    // The menu that is open now, if any.
    static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    static void CloseMenu() {
        if (QMenu* menu = OpenMenu()) menu->close();
    }

    // Chooses an item of the picture's menu as a user does: opened with the right button.
    void ChooseFromMenu(const QString& item) {
        RightClick(QPoint(250, 250));
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr) << "the right button opened no menu";
        for (QAction* action : menu->actions()) {
            if (action->text() == item) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
        FAIL() << "no item " << item.toStdString();
    }

    // A right click as the window system delivers it, which makes the context menu event.
    static void RightClick(QPoint at) {
        QTest::mouseClick(Draw2D->windowHandle(), Qt::RightButton, {}, Draw2D->Image1->mapTo(Draw2D, at));
    }

    TNumbersWindow* Numbers() const { return Draw2D->NumbersWindow(); }
    bool NumbersShown() const { return Numbers() && Numbers()->isVisible(); }
};

// The picture as it stands on the screen, and the surface as the screen shows it: 32-bit
// pixels, each a block of whole device pixels at a scale factor.
QImage OnScreen(QWidget* picture) { return picture->grab().toImage().convertToFormat(QImage::Format_RGB32); }
QImage AsScreen(const QImage& surface, QSize deviceSize) {
    return surface.convertToFormat(QImage::Format_RGB32)
        .scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

TEST_F(PictureCommandsTest, ThePictureTakesTheFocusInItsWindowWithoutAFocusFrame) {
    // At start-up the panel is the active window, with the focus on Start; the drawing window
    // stays inactive.
    EXPECT_EQ(QApplication::activeWindow(), panel.get());
    EXPECT_EQ(QApplication::focusWidget(), panel->Start_Button);

    QTest::mouseClick(panel->Start_Button, Qt::LeftButton);
    ActivateDrawingWindow();
    EXPECT_EQ(QApplication::focusWidget(), Draw2D->Image1);
    EXPECT_TRUE(Draw2D->Image1->hasFocus());
    const QImage shown = OnScreen(Draw2D->Image1);
    EXPECT_EQ(shown, AsScreen(Surface(), shown.size())) << "something is drawn over the surface";
}

TEST_F(PictureCommandsTest, TheMenuHoldsItsItemsWithTheirKeys) {
    struct Item {
        QAction* action;
        const char* text;
        QKeySequence key;
    };
    const Item items[] = {
        {Draw2D->CopyPictureAction, "Copy picture", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {Draw2D->CopyNumbersAction, "Copy numbers", QKeySequence()},
        {Draw2D->CopyPrintPictureAction, "Copy picture for print", QKeySequence()},
        {Draw2D->NumbersAction, "Numbers", QKeySequence(Qt::Key_F2)},
        {Draw2D->FullDigitsAction, "Numbers in full digits", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {Draw2D->WallViewAction, "Picture full-screen", QKeySequence(Qt::Key_F11)},
        {Draw2D->ShowPanelAction, "Show control panel", QKeySequence(Qt::Key_F3)},
    };
    const QList<QAction*> actions = Draw2D->PictureMenu->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(items)));
    for (std::size_t i = 0; i < std::size(items); ++i) {
        SCOPED_TRACE(items[i].text);
        EXPECT_EQ(actions[static_cast<qsizetype>(i)], items[i].action);
        EXPECT_EQ(items[i].action->text(), QString::fromUtf8(items[i].text));
        EXPECT_EQ(items[i].action->shortcut(), items[i].key);
    }
}

TEST_F(PictureCommandsTest, TheMenuOpensWithTheRightButtonTheMenuKeyAndShiftF10) {
    ActivateDrawingWindow();
    QWidget* const picture = Draw2D->Image1;
    struct Way {
        const char* name;
        std::function<void()> open;
    };
    const Way ways[] = {
        {"right button", [&] { RightClick(QPoint(100, 120)); }},
        // The X11 window system turns the Menu key into a context menu event for the focused picture.
        {"Menu key as a context menu event",
         [&] {
             QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), picture->mapToGlobal(QPoint()));
             QApplication::sendEvent(picture, &request);
         }},
        {"Menu key as a key", [&] { QTest::keyClick(picture, Qt::Key_Menu); }},
        {"Shift+F10", [&] { QTest::keyClick(picture, Qt::Key_F10, Qt::ShiftModifier); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_EQ(OpenMenu(), nullptr);
        way.open();
        EXPECT_EQ(OpenMenu(), Draw2D->PictureMenu);
        // From the keyboard the first item is selected, so that a screen reader has an item to
        // speak; from the mouse none is, as on the desktop.
        const bool byMouse = way.name == ways[0].name;
        EXPECT_EQ(Draw2D->PictureMenu->activeAction(), byMouse ? nullptr : Draw2D->CopyPictureAction);
        const QRect atPointer(picture->mapToGlobal(QPoint(100, 120)), Draw2D->PictureMenu->size());
        if (byMouse && picture->screen()->geometry().contains(atPointer)) {
            EXPECT_EQ(Draw2D->PictureMenu->pos(), atPointer.topLeft()) << "not at the pointer";
        }
        CloseMenu();
        ActivateDrawingWindow();
    }
}

TEST_F(PictureCommandsTest, CopyPicturePutsTheSurfaceAndItsNumbersOnTheClipboard) {
    QTest::mouseClick(panel->Start_Button, Qt::LeftButton);
    ASSERT_FALSE(EveryPixelIsOneOf(Surface(), {WhiteRgb}));
    const QImage drawn = Surface();
    const QString numbers = QString::fromStdString(CopiedNumbersText(Draw2D->Scene));
    // The Numbers window's text first, with the copy's one minus sign.
    ASSERT_TRUE(numbers.startsWith(Draw2D->NumbersText().replace(QChar(0x2212), QLatin1Char('-'))));

    struct Way {
        const char* name;
        std::function<void()> copy;
    };
    const Way ways[] = {
        {"Ctrl+C", [&] { QTest::keyClick(Draw2D->Image1, Qt::Key_C, Qt::ControlModifier); }},
        {"the menu", [&] { ChooseFromMenu(QStringLiteral("Copy picture")); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        ActivateDrawingWindow();
        way.copy();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(data->hasImage());
        const QImage copied = qvariant_cast<QImage>(data->imageData());
        EXPECT_EQ(copied.size(), QSize(500, 500));
        EXPECT_EQ(copied.convertToFormat(QImage::Format_BGR888), drawn) << "not the surface pixel for pixel";
        EXPECT_EQ(copied.dotsPerMeterX(), PicturePixelsPerMetre);
        EXPECT_EQ(copied.dotsPerMeterY(), PicturePixelsPerMetre);
        EXPECT_EQ(data->text(), numbers);
        EXPECT_EQ(data->html(), QString::fromStdString(NumbersHtml(Draw2D->Scene)));
        EXPECT_TRUE(data->html().contains(QLatin1String("<table"))) << "no table for a word processor";
    }

    // The copy is the picture at the time of copying: the next Start leaves it alone.
    panel->EditAlfa->setText(QStringLiteral("10"));
    QTest::mouseClick(panel->Start_Button, Qt::LeftButton);
    ASSERT_NE(Surface(), drawn);
    const QImage kept = qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
    EXPECT_EQ(kept.convertToFormat(QImage::Format_BGR888), drawn);
    EXPECT_TRUE(messages.isEmpty()) << Messages();
}

// The print form: each pixel of the surface a block of PrintBlock x PrintBlock, at the same
// physical size as the picture, in the PNG that Qt writes of it (pHYs) too.
TEST_F(PictureCommandsTest, CopyPictureForPrintPutsThePictureInBlocks) {
    QTest::mouseClick(panel->Start_Button, Qt::LeftButton);
    const QImage drawn = Surface();
    ActivateDrawingWindow();
    ChooseFromMenu(QStringLiteral("Copy picture for print"));

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QImage print = qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_BGR888);
    ASSERT_EQ(print.size(), QSize(500 * PrintBlock, 500 * PrintBlock));
    EXPECT_EQ(print.scaled(500, 500, Qt::IgnoreAspectRatio, Qt::FastTransformation), drawn);
    int unlike = 0;  // pixels unlike the first of their block
    for (int y = 0; y < print.height(); ++y)
        for (int x = 0; x < print.width(); ++x)
            unlike += print.pixel(x, y) != drawn.pixel(x / PrintBlock, y / PrintBlock);
    EXPECT_EQ(unlike, 0);
    EXPECT_EQ(print.dotsPerMeterX(), PrintPixelsPerMetre);
    EXPECT_EQ(data->text(), QString::fromStdString(CopiedNumbersText(Draw2D->Scene)));
    EXPECT_EQ(data->html(), QString::fromStdString(NumbersHtml(Draw2D->Scene)));

    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(qvariant_cast<QImage>(data->imageData()).save(&buffer, "PNG"));
    // pHYs: 23622 (0x5C46) pixels per metre across and down, the unit the metre.
    EXPECT_TRUE(png.contains(QByteArray("pHYs\0\0\x5C\x46\0\0\x5C\x46\x01", 13)));
}

TEST_F(PictureCommandsTest, CopyNumbersPutsTheTextAndItsTablesWithoutThePicture) {
    QTest::mouseClick(panel->Start_Button, Qt::LeftButton);
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    ActivateDrawingWindow();

    ChooseFromMenu(QStringLiteral("Copy numbers"));

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->hasImage());
    EXPECT_EQ(data->text(), QString::fromStdString(CopiedNumbersText(Draw2D->Scene)));
    EXPECT_EQ(data->html(), QString::fromStdString(NumbersHtml(Draw2D->Scene)));
    EXPECT_TRUE(data->html().contains(QLatin1String("<table"))) << "no table for a word processor";
}

TEST_F(PictureCommandsTest, TheNumbersWindowIsNotThereAtStartUp) {
    EXPECT_FALSE(NumbersShown());
    int shown = 0;
    for (const QWidget* window : QApplication::topLevelWidgets()) shown += window->isVisible();
    EXPECT_EQ(shown, 2);
}

TEST_F(PictureCommandsTest, F2OpensTheNumbersWindowAndEscapeOrF2ClosesItBackToWhereTheFocusWas) {
    struct Row {
        const char* name;
        bool fromPanel;
        Qt::Key closeKey;
    };
    const Row rows[] = {
        {"from a field of the panel, closed with Escape", true, Qt::Key_Escape},
        {"from a field of the panel, closed with F2", true, Qt::Key_F2},
        {"from the picture, closed with Escape", false, Qt::Key_Escape},
        {"from the picture, closed with F2", false, Qt::Key_F2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* origin = Draw2D->Image1;
        if (row.fromPanel) {
            panel->activateWindow();
            ASSERT_TRUE(BecomesActive(panel.get()));
            ClickInto(panel->EditX2);
            origin = panel->EditX2;
        } else {
            ActivateDrawingWindow();
        }
        ASSERT_EQ(QApplication::focusWidget(), origin);

        QTest::keyClick(origin, Qt::Key_F2);
        ASSERT_TRUE(NumbersShown());
        ASSERT_TRUE(BecomesActive(Numbers()));
        EXPECT_EQ(QApplication::focusWidget(), Numbers()->Text);
        EXPECT_EQ(Numbers()->Text->toPlainText(), Draw2D->NumbersText());
        EXPECT_EQ(Numbers()->Text->textCursor().position(), 0) << "a reader starts at the top";

        QTest::keyClick(Numbers()->Text, row.closeKey);
        EXPECT_FALSE(NumbersShown());
        ASSERT_TRUE(BecomesActive(origin->window()));
        EXPECT_EQ(QApplication::focusWidget(), origin);
    }
    EXPECT_TRUE(messages.isEmpty()) << Messages();
}

TEST_F(PictureCommandsTest, TheNumbersWindowIsAReadOnlySelectableMonospacedTextWithItsOwnCaption) {
    QTest::keyClick(panel->Start_Button, Qt::Key_F2);
    ASSERT_TRUE(NumbersShown());
    const TNumbersWindow& window = *Numbers();
    EXPECT_NE(window.windowTitle(), QStringLiteral("Control panel"));
    EXPECT_NE(window.windowTitle(), QStringLiteral("Kelvane"));
    EXPECT_FALSE(window.windowTitle().isEmpty());
    EXPECT_TRUE(window.isWindow());
    EXPECT_TRUE(window.Text->isReadOnly());
    EXPECT_EQ(window.Text->textInteractionFlags(), Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    EXPECT_NE(window.Text->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_TRUE(QFontInfo(window.Text->font()).fixedPitch());
    EXPECT_EQ(window.Text->lineWrapMode(), QTextEdit::WidgetWidth);
    // Where the window manager is told to put it: on the screen, whole where the screen is
    // large enough.
    const QRect room = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(room.contains(frame.topLeft())) << "outside the screen";
    if (frame.width() <= room.width() && frame.height() <= room.height()) {
        EXPECT_TRUE(room.contains(frame)) << "partly outside the screen";
    }

    // Typing changes nothing; a selection is copied as the text it is, without the picture.
    const QString before = window.Text->toPlainText();
    QTest::keyClicks(window.Text, QStringLiteral("x1"));
    EXPECT_EQ(window.Text->toPlainText(), before);
    QTest::keyClick(window.Text, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(window.Text, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(window.Text, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->hasImage());
    EXPECT_EQ(data->text(), before.section(QLatin1Char('\n'), 0, 0));
}

TEST_F(PictureCommandsTest, EveryStartBringsTheShownNumbersUpToDateAlsoWhenAMessageStopsIt) {
    QTest::keyClick(panel->Start_Button, Qt::Key_F2);
    ASSERT_TRUE(NumbersShown());
    const QString beforeStart = Numbers()->Text->toPlainText();

    QTest::mouseClick(panel->Start_Button, Qt::LeftButton);
    const QString drawn = Numbers()->Text->toPlainText();
    EXPECT_NE(drawn, beforeStart);
    EXPECT_EQ(drawn, Draw2D->NumbersText());

    panel->EditB1->setText(QStringLiteral("1,5"));
    QTest::mouseClick(panel->Start_Button, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    const QString stopped = Numbers()->Text->toPlainText();
    EXPECT_NE(stopped, drawn);
    EXPECT_EQ(stopped, Draw2D->NumbersText());
}

TEST_F(PictureCommandsTest, TheClosedPanelComesBackAsItWasWithF3OrTheMenu) {
    struct Way {
        const char* name;
        std::function<void()> bringBack;
    };
    const Way ways[] = {
        {"F3", [] { QTest::keyClick(Draw2D->Image1, Qt::Key_F3); }},
        {"the menu", [this] { ChooseFromMenu(QStringLiteral("Show control panel")); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        panel->EditAlfa->setText(QStringLiteral("-45"));
        const QPoint place = panel->pos();
        ASSERT_TRUE(panel->close());
        ASSERT_FALSE(panel->isVisible());
        ActivateDrawingWindow();

        way.bringBack();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(BecomesActive(panel.get()));
        EXPECT_EQ(panel->pos(), place);
        EXPECT_EQ(panel->EditAlfa->text(), QStringLiteral("-45"));
        EXPECT_EQ(panel->EditY2->text(), QStringLiteral("6"));
    }
    EXPECT_TRUE(endings.empty());
}

TEST_F(PictureCommandsTest, ReturnOnAFocusedButtonPressesItAsSpaceDoes) {
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Row rows[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Draw2D->ClearImage(255, 255, 255);
        panel->Start_Button->setFocus(Qt::TabFocusReason);
        // Down while the key is held, pressed when it is let go.
        QTest::keyPress(panel->Start_Button, row.key, row.modifiers);
        EXPECT_TRUE(panel->Start_Button->isDown());
        EXPECT_TRUE(EveryPixelIsOneOf(Surface(), {WhiteRgb})) << "Start ran on the key's press";
        QTest::keyRelease(panel->Start_Button, row.key, row.modifiers);
        EXPECT_FALSE(panel->Start_Button->isDown());
        EXPECT_FALSE(EveryPixelIsOneOf(Surface(), {WhiteRgb})) << "Start did not run";
        EXPECT_TRUE(messages.isEmpty()) << Messages();
    }

    panel->Button1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel->Button1, Qt::Key_Return);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0].exitCode, 0);
}

}  // namespace
}  // namespace kelvane
