// The message box that a refused field text opens: the message arrives whole, control
// characters shown as their pictures, a long text shortened so that the box stays narrow.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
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
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int width = 0;
    const QWidget* parent = nullptr;
};

// Presses Start with the default report in place, and reads and closes the box it opens.
BoxSeen StartAndReadTheBox(TControl_Panel& panel) {
    BoxSeen seen;
    bool closed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        seen = {box->text(), box->windowTitle(), box->icon(), box->width(), box->parentWidget()};
        box->done(QMessageBox::Ok);
        closed = true;
        poll.stop();
    });
    poll.start(5);
    QTest::mouseClick(panel.Start_Button, Qt::LeftButton, {}, QPoint(5, 5));
    QElapsedTimer waited;
    waited.start();
    while (!closed && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(closed) << "no message box opened";
    return seen;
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
    EXPECT_EQ(box.caption, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text, QStringLiteral("'1,5' is not a valid number."));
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
