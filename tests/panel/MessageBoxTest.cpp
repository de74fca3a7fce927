// The message box that a refused field text opens: the message arrives whole, control
// characters shown as their pictures, a long text shortened so that the box stays narrow, the
// box off the field at fault.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

#include "panel/ControlPanel.h"
#include "platform/ErrorReport.h"
#include "platform/Process.h"
#include "support/PanelFixture.h"

namespace kelvane {
namespace {

struct BoxSeen {
    int boxes = 0;  // how many opened
    QString text;
    QString detail;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int width = 0;
    const QWidget* parent = nullptr;
    QRect frame;  // on the screen
};

// Does what a user does, with the default report in place, and reads and closes the boxes
// that open; then lets the events that follow run.
template <typename Action>
BoxSeen ActAndReadTheBox(Action act) {
    BoxSeen seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        seen = {seen.boxes + 1, box->text(),  box->informativeText(), box->windowTitle(),
                box->icon(),    box->width(), box->parentWidget(),    box->frameGeometry()};
        box->done(QMessageBox::Ok);
    });
    poll.start(5);
    act();
    QElapsedTimer waited;
    waited.start();
    while (seen.boxes == 0 && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GT(seen.boxes, 0) << "no message box opened";
    QTest::qWait(100);  // a second box, had one come, and the focus's return
    return seen;
}

BoxSeen StartAndReadTheBox(TControl_Panel& panel) {
    return ActAndReadTheBox([&] { QTest::mouseClick(panel.Start_Button, Qt::LeftButton, {}, QPoint(5, 5)); });
}

class MessageBoxTest : public testing::Test, protected test::PanelFixture {
protected:
    void SetUp() override {
        StartPanel();
        SetErrorReporter({});  // the real box
    }
    void TearDown() override {
        EXPECT_TRUE(endings.empty()) << "nothing here ends the process";
        StopPanel();
    }
};

TEST_F(MessageBoxTest, ShowsANulInTheFieldAsItsPicture) {
    panel->EditC1->setText(QStringLiteral("1") + QChar(0) + QStringLiteral("2"));
    const BoxSeen box = StartAndReadTheBox(*panel);
    EXPECT_EQ(box.text, QString::fromUtf8("'1\u24002' is not a valid number."));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
}

TEST_F(MessageBoxTest, BelongsToThePanelWithItsCaptionAndIcon) {
    panel->EditX1->setText(QStringLiteral("1,5"));
    const BoxSeen box = StartAndReadTheBox(*panel);
    EXPECT_EQ(box.parent, panel.get());  // transient for the panel, centred on it
    EXPECT_EQ(box.caption, QStringLiteral("Kelvane"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text, QStringLiteral("'1,5' is not a valid number."));
}

TEST_F(MessageBoxTest, SaysWhereBeneathTheMessageAndGivesTheFocusToTheFieldAtFault) {
    panel->EditX2->setText(QStringLiteral("-1"));
    panel->EditX1->setText(QStringLiteral("-1"));
    const BoxSeen box = StartAndReadTheBox(*panel);
    EXPECT_EQ(box.boxes, 1);
    EXPECT_EQ(box.text, QStringLiteral("Floating point division by zero."));
    EXPECT_EQ(box.detail, QStringLiteral("x1 and x2 are both -1: the world window has no width."));
    EXPECT_EQ(panel->focusWidget(), panel->EditX2) << "the focus stays on Start";
}

// The coupling's message while the focus moves from x2 to y1: the focus goes back to x2,
// and that return runs no second coupling (y1 is not left by the user).
TEST_F(MessageBoxTest, TheCouplingsBoxGivesTheFocusBackToTheFieldJustLeftOnce) {
    ClickInto(panel->EditX2);
    Retype(panel->EditX2, QStringLiteral("1e39"));
    const BoxSeen box = ActAndReadTheBox([&] { QTest::keyClick(panel->EditX2, Qt::Key_Tab); });
    EXPECT_EQ(box.boxes, 1);
    EXPECT_EQ(box.text, QStringLiteral("Floating point overflow."));
    EXPECT_EQ(box.detail, QString::fromUtf8("In x2, the right edge of the world window: y2 is worked out from x1, x2 "
                                            "and y1 as 6-byte reals, which hold at most about 1.7 \u00D7 "
                                            "10\u00B3\u2078."));
    EXPECT_EQ(panel->focusWidget(), panel->EditX2);
    EXPECT_EQ(panel->EditY2->text(), QStringLiteral("6")) << "y2 keeps its text";
}

TEST_F(MessageBoxTest, StandsOffTheFieldAtFaultOverThePanel) {
    for (QLineEdit* field : {panel->EditA1, panel->EditC2, panel->EditX1, panel->EditAlfa, panel->EditS2}) {
        SCOPED_TRACE(field->objectName().toStdString());
        const QString before = field->text();
        field->setText(QStringLiteral("1,5"));
        const BoxSeen box = StartAndReadTheBox(*panel);
        ASSERT_EQ(box.boxes, 1);
        const QRect fieldArea(field->mapToGlobal(QPoint(0, 0)), field->size());
        EXPECT_FALSE(box.frame.intersects(fieldArea)) << "the box covers the field";
        EXPECT_TRUE(box.frame.intersects(panel->frameGeometry())) << "the box left the panel";
        EXPECT_TRUE(panel->screen()->availableGeometry().contains(box.frame)) << "beyond the screen";
        field->setText(before);
    }
}

TEST_F(MessageBoxTest, ShowsOtherControlCharactersAsTheirPictures) {
    panel->EditAlfa->setText(QStringLiteral("6\t0\x1b") + QChar(0x7F));
    EXPECT_EQ(StartAndReadTheBox(*panel).text, QString::fromUtf8("'6\u24090\u241B\u2421' is not a valid number."));
}

TEST_F(MessageBoxTest, ShortensAPastedFieldOfTheLongestLength) {
    const QString pasted = QString(16383, u'a') + QStringLiteral("\U0001F600") + QString(16382, u'z');
    panel->EditS2->setText(pasted);
    ASSERT_EQ(panel->EditS2->text().size(), 32767);
    const BoxSeen box = StartAndReadTheBox(*panel);
    const QString expected = QStringLiteral("'") + QString(20, u'a') + QChar(0x2026) + QString(19, u'z') +
                             QStringLiteral("' is not a valid number.");
    EXPECT_EQ(box.text, expected);
    EXPECT_LT(box.width, 500) << "the box is as wide as " << box.width << " px";
}

}  // namespace
}  // namespace kelvane
