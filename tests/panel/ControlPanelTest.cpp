// The control panel as a user meets it: the two windows at start-up, the form's controls,
// the Tab order, keys that must press nothing, Exit, and closing either window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QtMath>
#include <functional>
#include <memory>
#include <vector>

#include "panel/ControlPanel.h"
#include "platform/ErrorReport.h"
#include "platform/Process.h"
#include "support/PanelFixture.h"
#include "support/Pixels.h"

namespace kelvane {
namespace {

using test::EveryPixelIsOneOf;
using test::WhiteRgb;

// A fresh, shown panel for every test.
class ControlPanelTest : public test::PanelTest {};

// Runs the application's message loop, does `action` inside it and returns the loop's exit
// code, or `timedOut` when nothing ended the loop within `timeoutMs`.
constexpr int timedOut = -4711;

int RunMessageLoop(const std::function<void()>& action, int timeoutMs) {
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [] { QCoreApplication::exit(timedOut); });
    timeout.start(timeoutMs);
    QTimer::singleShot(0, qApp, action);
    return QCoreApplication::exec();
}

TEST_F(ControlPanelTest, StartsWithBothWindowsPlacedAndAWhiteSurface) {
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Control panel"));
    EXPECT_EQ(panel->pos(), QPoint(79, 92));
    EXPECT_TRUE(panel->isVisible());

    ASSERT_NE(Draw2D, nullptr);
    EXPECT_EQ(Draw2D->windowTitle(), QStringLiteral("Kelvane"));
    EXPECT_EQ(Draw2D->pos(), QPoint(370, 90));
    EXPECT_TRUE(Draw2D->isVisible());
    EXPECT_EQ(Draw2D->Image1->size(), QSize(500, 500));

    const QImage surface = Surface();
    EXPECT_EQ(surface.format(), QImage::Format_BGR888);
    EXPECT_EQ(surface.depth(), 24);
    EXPECT_EQ(surface.size(), QSize(500, 500));
    EXPECT_TRUE(EveryPixelIsOneOf(Surface(), {WhiteRgb}));
}

QString TextOf(const QWidget* control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (const auto* button = qobject_cast<const QPushButton*>(control)) return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    return QStringLiteral("<not a control of the form>");
}

TEST_F(ControlPanelTest, HoldsTheControlsInDeclarationOrderWithTheirTextsAndPlaces) {
    struct Row {
        QWidget* control;
        const char* name;
        const char* kind;
        const char* text;
        QRect geometry;  // a label's width is its text's: see LabelsAreAsWideAsTheirText
    };
    const TControl_Panel& p = *panel;
    // clang-format off
    const Row rows[] = {
        {p.Start_Button, "Start_Button", "QPushButton", "Start",    {  7,  13, 59, 27}},
        {p.EditA1,       "EditA1",       "QLineEdit",   "1",        {169,  52, 40, 21}},
        {p.EditA2,       "EditA2",       "QLineEdit",   "1",        {221,  52, 40, 21}},
        {p.EditB1,       "EditB1",       "QLineEdit",   "5",        {169,  78, 40, 21}},
        {p.EditB2,       "EditB2",       "QLineEdit",   "2",        {221,  78, 40, 21}},
        {p.EditC2,       "EditC2",       "QLineEdit",   "0",        {221, 104, 40, 21}},
        {p.Button1,      "Button1",      "QPushButton", "Exit",     { 72,  13, 59, 27}},
        {p.StaticText1,  "StaticText1",  "QLabel",      "A=",       {143,  52,  0, 20}},
        {p.StaticText3,  "StaticText3",  "QLabel",      "C=",       {143, 104,  0, 20}},
        {p.StaticText4,  "StaticText4",  "QLabel",      "Triangle", {176,  26,  0, 20}},
        {p.StaticText5,  "StaticText5",  "QLabel",      "Scale",    { 39,  52,  0, 20}},
        {p.EditC1,       "EditC1",       "QLineEdit",   "4",        {169, 104, 40, 21}},
        {p.EditX1,       "EditX1",       "QLineEdit",   "-1",       { 33,  78, 39, 21}},
        {p.StaticText6,  "StaticText6",  "QLabel",      "B=",       {143,  78,  0, 20}},
        {p.EditX2,       "EditX2",       "QLineEdit",   "6",        { 85,  78, 39, 21}},
        {p.EditY1,       "EditY1",       "QLineEdit",   "-1",       { 33, 104, 39, 21}},
        {p.EditY2,       "EditY2",       "QLineEdit",   "6",        { 85, 104, 39, 21}},
        {p.StaticText2,  "StaticText2",  "QLabel",      "x",        { 13,  78,  0, 20}},
        {p.StaticText7,  "StaticText7",  "QLabel",      "y",        { 13, 104,  0, 20}},
        {p.StaticText8,  "StaticText8",  "QLabel",      "Rotation", { 33, 137,  0, 20}},
        {p.StaticText9,  "StaticText9",  "QLabel",      "\u03B1=",  { 52, 163,  0, 24}},
        {p.StaticText10, "StaticText10", "QLabel",      "S =",      {137, 163,  0, 20}},
        {p.EditAlfa,     "EditAlfa",     "QLineEdit",   "60",       { 85, 163, 39, 21}},
        {p.EditS1,       "EditS1",       "QLineEdit",   "1",        {169, 163, 40, 21}},
        {p.EditS2,       "EditS2",       "QLineEdit",   "2",        {221, 163, 40, 21}},
    };
    // clang-format on

    const QList<QWidget*> children = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.size(), static_cast<qsizetype>(std::size(rows)));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.control, nullptr);
        EXPECT_EQ(children[static_cast<qsizetype>(i)], row.control) << "declaration order";
        EXPECT_EQ(row.control->objectName(), QLatin1String(row.name));
        EXPECT_STREQ(row.control->metaObject()->className(), row.kind);
        EXPECT_EQ(TextOf(row.control), QString::fromUtf8(row.text));
        if (qobject_cast<const QLabel*>(row.control)) {
            EXPECT_EQ(row.control->pos(), row.geometry.topLeft());
            EXPECT_EQ(row.control->height(), row.geometry.height());
        } else {
            EXPECT_EQ(row.control->geometry(), row.geometry);
        }
        EXPECT_TRUE(row.control->isVisible());
        EXPECT_EQ(row.control->isEnabled(), row.control != p.EditY2);
    }
}

// The right edge, in device pixels, of the ink that `label`'s text leaves when nothing
// clips it: a twin label with the same text and font, far wider, drawn on white at the
// device pixel ratio of the screen.
int InkRightEdge(const QLabel& label) {
    QLabel twin(label.text());
    twin.setFont(label.font());
    twin.resize(label.width() + 40, label.height());
    const qreal ratio = label.devicePixelRatioF();
    QImage image((QSizeF(twin.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    twin.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());  // the glyphs alone, no background
    int edge = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = edge; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) edge = x + 1;
    return edge;
}

// Each label is as wide as its text: the text's advance in the label's font, and every
// pixel of its glyphs inside the label. Run with QT_SCALE_FACTOR=2 to check a doubled screen.
TEST_F(ControlPanelTest, LabelsAreAsWideAsTheirText) {
    const QList<QLabel*> labels = panel->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 10);
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->text().toStdString());
        const QFontMetricsF metrics(label->font());
        EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text()));
        const int inkEdge = InkRightEdge(*label);
        EXPECT_GT(inkEdge, 0) << "the text leaves no ink";
        EXPECT_LE(inkEdge, qCeil(label->width() * label->devicePixelRatioF())) << "glyphs cut off at the right";
    }
}

TEST_F(ControlPanelTest, TabVisitsTheFieldsAndButtonsButNeverLabelsOrY2) {
    panel->Start_Button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(panel->Start_Button->hasFocus());

    QStringList visited;
    for (int i = 0; i < 14; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName());
    }
    const QStringList expected{"EditA1", "EditA2", "EditB1", "EditB2",   "EditC2", "Button1", "EditC1",
                               "EditX1", "EditX2", "EditY1", "EditAlfa", "EditS1", "EditS2",  "Start_Button"};
    EXPECT_EQ(visited, expected);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_TRUE(endings.empty());
}

TEST_F(ControlPanelTest, EnterAndEscapeInAFieldPressNoButton) {
    for (QLineEdit* field :
         {panel->EditA1, panel->EditA2, panel->EditB1, panel->EditB2, panel->EditC1, panel->EditC2, panel->EditX1,
          panel->EditX2, panel->EditY1, panel->EditAlfa, panel->EditS1, panel->EditS2}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(field->hasFocus());
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(field, key);
        EXPECT_TRUE(field->hasFocus());
    }
    EXPECT_TRUE(EveryPixelIsOneOf(Surface(), {WhiteRgb})) << "Start ran";
    EXPECT_TRUE(endings.empty()) << "Exit ran";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

TEST_F(ControlPanelTest, ExitHidesTheDrawingWindowThenEndsWithCodeZero) {
    QTest::mouseClick(panel->Button1, Qt::LeftButton);

    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0].exitCode, 0);
    EXPECT_FALSE(endings[0].drawWindowVisible) << "the drawing window was still shown when the process ended";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

TEST_F(ControlPanelTest, ClosingThePanelOnlyHidesIt) {
    const int loopResult = RunMessageLoop([this] { EXPECT_TRUE(panel->close()); }, 300);

    EXPECT_EQ(loopResult, timedOut) << "closing the panel ended the message loop";
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(Draw2D->isVisible());
    EXPECT_TRUE(endings.empty());
}

TEST_F(ControlPanelTest, ClosingTheDrawingWindowEndsTheApplication) {
    const int loopResult = RunMessageLoop([] { Draw2D->close(); }, 5000);

    EXPECT_EQ(loopResult, 0) << "the message loop did not end (timed out: " << timedOut << ")";
    EXPECT_FALSE(Draw2D->isVisible());
    EXPECT_TRUE(endings.empty()) << "the application ended through Exit, not through its main window";
}

}  // namespace
}  // namespace kelvane
