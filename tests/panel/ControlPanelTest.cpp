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
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "lesson/Form.h"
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

// The panel is the form table made into widgets: each control in declaration order, of its
// kind, with its text, place, font and enabled state, and the member of its name pointing at it.
TEST_F(ControlPanelTest, HoldsTheFormsControlsInDeclarationOrderWithTheirTextsPlacesAndFonts) {
    const TControl_Panel& p = *panel;
    // clang-format off
    const std::map<std::string, QWidget*> members = {
        {"Start_Button", p.Start_Button}, {"EditA1", p.EditA1}, {"EditA2", p.EditA2}, {"EditB1", p.EditB1},
        {"EditB2", p.EditB2}, {"EditC2", p.EditC2}, {"Button1", p.Button1}, {"StaticText1", p.StaticText1},
        {"StaticText3", p.StaticText3}, {"StaticText4", p.StaticText4}, {"StaticText5", p.StaticText5},
        {"EditC1", p.EditC1}, {"EditX1", p.EditX1}, {"StaticText6", p.StaticText6}, {"EditX2", p.EditX2},
        {"EditY1", p.EditY1}, {"EditY2", p.EditY2}, {"StaticText2", p.StaticText2}, {"StaticText7", p.StaticText7},
        {"StaticText8", p.StaticText8}, {"StaticText9", p.StaticText9}, {"StaticText10", p.StaticText10},
        {"EditAlfa", p.EditAlfa}, {"EditS1", p.EditS1}, {"EditS2", p.EditS2},
    };
    // clang-format on
    const std::map<TControlKind, const char*> classes = {{TControlKind::Button, "QPushButton"},
                                                         {TControlKind::Field, "QLineEdit"},
                                                         {TControlKind::StaticText, "QLabel"}};

    const QList<QWidget*> children = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const std::span<const TFormControl> form = FormControls();
    ASSERT_EQ(children.size(), static_cast<qsizetype>(form.size()));
    ASSERT_EQ(members.size(), form.size());
    EXPECT_EQ(panel->font().family(), QString::fromUtf8(WindowFont.family));
    EXPECT_EQ(panel->font().pixelSize(), WindowFont.pixelSize);
    for (std::size_t i = 0; i < form.size(); ++i) {
        const TFormControl& row = form[i];
        SCOPED_TRACE(row.id);
        QWidget* control = children[static_cast<qsizetype>(i)];
        ASSERT_EQ(members.count(row.id), 1u) << "no member of that name";
        EXPECT_EQ(members.at(row.id), control) << "declaration order, or the member points elsewhere";
        EXPECT_EQ(control->objectName(), QLatin1String(row.id));
        EXPECT_STREQ(control->metaObject()->className(), classes.at(row.kind));
        EXPECT_EQ(TextOf(control), QString::fromUtf8(row.text));
        EXPECT_EQ(control->pos(), QPoint(row.rect.left, row.rect.top));
        EXPECT_EQ(control->height(), row.rect.height);
        // A label's width is its text's: see LabelsAreAsWideAsTheirText.
        if (row.kind != TControlKind::StaticText) {
            EXPECT_EQ(control->width(), row.rect.width);
        }
        EXPECT_EQ(control->font().family(), QString::fromUtf8(row.font.family));
        EXPECT_EQ(control->font().pixelSize(), row.font.pixelSize);
        EXPECT_EQ(control->font().bold(), row.font.bold);
        EXPECT_TRUE(control->isVisible());
        EXPECT_EQ(control->isEnabled(), row.enabled);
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

    // The form's Tab order from the first control on, and round to the first again.
    QStringList expected;
    for (const TFormControl* control : TabChain()) expected.push_back(QLatin1String(control->id));
    ASSERT_EQ(expected.front(), QStringLiteral("Start_Button"));
    expected.push_back(expected.takeFirst());

    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(visited, expected);
    for (const QWidget* skipped : {static_cast<QWidget*>(panel->EditY2), static_cast<QWidget*>(panel->StaticText1)})
        EXPECT_FALSE(visited.contains(skipped->objectName()));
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
