// The control panel: its form, start-up of the drawing window, Exit and the event wiring.

#include "panel/ControlPanel.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QTimer>

#include "platform/Accessibility.h"
#include "platform/ErrorReport.h"
#include "platform/Process.h"
#include "platform/Windows.h"

namespace kelvane {

TControl_Panel* Control_Panel = nullptr;

namespace {

// Where the two windows stand: the panel's client area and position, and the drawing
// window's position once start-up has placed it beside the panel.
constexpr int PanelWidth = 282, PanelHeight = 203;  // the outer 290 x 230 of a window with the usual frame
constexpr int PanelLeft = KELVANE_PANEL_LEFT, PanelTop = KELVANE_PANEL_TOP;  // from CMakeLists.txt
constexpr int DrawWindowLeft = KELVANE_DRAWING_LEFT, DrawWindowTop = KELVANE_DRAWING_TOP;
constexpr int FrameWidth = 8, FrameHeight = 27;  // the usual frame: borders of 4, a title bar of 23

QFont WindowFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    return font;
}

QFont StaticTextFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(15);
    return font;
}

QFont AlphaFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

template <typename Control>
Control* Place(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height) {
    auto* control = new Control(text, parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// A label sizes itself to its text: it keeps its left and top, and its width is the text's
// in the label's font, its advance or the ink's right edge, whichever reaches further (a
// glyph may draw past its advance).
QLabel* Label(QWidget* parent, const char* name, const QString& text, int left, int top, int height,
              const QFont& font = StaticTextFont()) {
    const QFontMetricsF metrics(font);
    const qreal right = std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right());
    QLabel* label = Place<QLabel>(parent, name, text, left, top, static_cast<int>(std::ceil(right)), height);
    label->setFont(font);
    return label;
}

}  // namespace

std::array<QRect, 2> StartUpFrames() {
    return {QRect(PanelLeft, PanelTop, PanelWidth + FrameWidth, PanelHeight + FrameHeight),
            QRect(DrawWindowLeft, DrawWindowTop, SurfaceWidth + FrameWidth, SurfaceHeight + FrameHeight)};
}

TControl_Panel::TControl_Panel(QWidget* parent) : QWidget(parent) {
    Control_Panel = this;
    setObjectName(QStringLiteral("Control_Panel"));
    setWindowTitle(QStringLiteral("Control panel"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(WindowFont());
    resize(PanelWidth, PanelHeight);
    move(PanelLeft, PanelTop);

    // clang-format off
    Start_Button = Place<QPushButton>(this, "Start_Button", QStringLiteral("Start"), 7, 13, 59, 27);
    EditA1       = Place<QLineEdit>(this, "EditA1", QStringLiteral("1"), 169, 52, 40, 21);
    EditA2       = Place<QLineEdit>(this, "EditA2", QStringLiteral("1"), 221, 52, 40, 21);
    EditB1       = Place<QLineEdit>(this, "EditB1", QStringLiteral("5"), 169, 78, 40, 21);
    EditB2       = Place<QLineEdit>(this, "EditB2", QStringLiteral("2"), 221, 78, 40, 21);
    EditC2       = Place<QLineEdit>(this, "EditC2", QStringLiteral("0"), 221, 104, 40, 21);
    Button1      = Place<QPushButton>(this, "Button1", QStringLiteral("Exit"), 72, 13, 59, 27);
    StaticText1  = Label(this, "StaticText1", QStringLiteral("A="), 143, 52, 20);
    StaticText3  = Label(this, "StaticText3", QStringLiteral("C="), 143, 104, 20);
    StaticText4  = Label(this, "StaticText4", QStringLiteral("Triangle"), 176, 26, 20);
    StaticText5  = Label(this, "StaticText5", QStringLiteral("Scale"), 39, 52, 20);
    EditC1       = Place<QLineEdit>(this, "EditC1", QStringLiteral("4"), 169, 104, 40, 21);
    EditX1       = Place<QLineEdit>(this, "EditX1", QStringLiteral("-1"), 33, 78, 39, 21);
    StaticText6  = Label(this, "StaticText6", QStringLiteral("B="), 143, 78, 20);
    EditX2       = Place<QLineEdit>(this, "EditX2", QStringLiteral("6"), 85, 78, 39, 21);
    EditY1       = Place<QLineEdit>(this, "EditY1", QStringLiteral("-1"), 33, 104, 39, 21);
    EditY2       = Place<QLineEdit>(this, "EditY2", QStringLiteral("6"), 85, 104, 39, 21);
    StaticText2  = Label(this, "StaticText2", QStringLiteral("x"), 13, 78, 20);
    StaticText7  = Label(this, "StaticText7", QStringLiteral("y"), 13, 104, 20);
    StaticText8  = Label(this, "StaticText8", QStringLiteral("Rotation"), 33, 137, 20);
    StaticText9  = Label(this, "StaticText9", QStringLiteral("\u03B1="), 52, 163, 24, AlphaFont());
    StaticText10 = Label(this, "StaticText10", QStringLiteral("S ="), 137, 163, 20);
    EditAlfa     = Place<QLineEdit>(this, "EditAlfa", QStringLiteral("60"), 85, 163, 39, 21);
    EditS1       = Place<QLineEdit>(this, "EditS1", QStringLiteral("1"), 169, 163, 40, 21);
    EditS2       = Place<QLineEdit>(this, "EditS2", QStringLiteral("2"), 221, 163, 40, 21);
    // clang-format on
    EditY2->setEnabled(false);
    // For a screen reader the fields under each heading are a group named by it, spoken once
    // as the focus enters the group.
    GroupControls(*this, StaticText4->text(), {EditA1, EditA2, EditB1, EditB2, EditC1, EditC2});
    GroupControls(*this, StaticText5->text(), {EditX1, EditX2, EditY1, EditY2});
    GroupControls(*this, StaticText8->text(), {EditAlfa, EditS1, EditS2});

    // Tab order: the declaration order, labels and the disabled y2 left out.
    QWidget* const tabOrder[] = {Start_Button, EditA1, EditA2, EditB1, EditB2,   EditC2, Button1, EditC1,
                                 EditX1,       EditX2, EditY1, EditY2, EditAlfa, EditS1, EditS2};
    for (std::size_t i = 0; i + 1 < std::size(tabOrder); ++i) setTabOrder(tabOrder[i], tabOrder[i + 1]);
    DescribeControls();

    connect(Start_Button, &QPushButton::clicked, this, [this] { RunHandler([this] { Triangle(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { RunHandler([this] { Exit(); }); });
    for (QLineEdit* field : {EditX1, EditX2, EditY1}) field->installEventFilter(this);
    for (QPushButton* button : {Start_Button, Button1}) button->installEventFilter(this);

    SetErrorBoxOwner(this);  // every handler runs from the panel: its errors belong to it
    RunHandler([this] { SetDrawCaption(); });
}

TControl_Panel::~TControl_Panel() {
    drawWindow_.reset();
    Draw2D = nullptr;
    if (Control_Panel == this) Control_Panel = nullptr;
}

bool TControl_Panel::eventFilter(QObject* watched, QEvent* event) {
    if (PressButtonOnReturn(watched, event)) return true;
    if (event->type() == QEvent::FocusOut) {
        auto* left = static_cast<QWidget*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        bool pressGoesOn = true;
        RunHandler([&] { pressGoesOn = SetY2(left, reason); });
        if (!pressGoesOn) {
            // The press that moved the focus must not go on to press a button: its release
            // would be lost to the error box and leave the button down.
            swallowNextPress_ = true;
            QTimer::singleShot(0, this, [this] { swallowNextPress_ = false; });
        }
    } else if (event->type() == QEvent::MouseButtonPress && swallowNextPress_) {
        swallowNextPress_ = false;
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TControl_Panel::PressButtonOnReturn(QObject* watched, QEvent* event) {
    if (watched != Start_Button && watched != Button1) return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // The button goes down on the press and is clicked on the release, as with Space.
    QKeyEvent space(key->type(), Qt::Key_Space, key->modifiers() & ~Qt::KeypadModifier, QStringLiteral(" "),
                    key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(watched, &space);
    return true;
}

void TControl_Panel::closeEvent(QCloseEvent* event) {
    // Said before the drawing window becomes active: a screen reader speaks that window after it.
    if (drawWindow_)
        Announce(*drawWindow_, [] { return QStringLiteral("The control panel is closed. F3 brings it back."); });
    QWidget::closeEvent(event);
}

void TControl_Panel::ShowAgain() {
    // Closing only hid the panel: its fields, texts and place are as they were.
    show();
    raise();
    activateWindow();
}

void TControl_Panel::SetDrawCaption() {
    drawWindow_ = std::make_unique<TDraw2D>();
    Draw2D = drawWindow_.get();
    TDraw2D& draw = *drawWindow_;
    // Shown before the panel, the drawing window must not take the activation: the panel
    // is the active window at start-up, whatever the window manager's focus rules.
    draw.setAttribute(Qt::WA_ShowWithoutActivating);
    draw.show();
    draw.setWindowTitle(QStringLiteral("Kelvane"));
    draw.SetDrawSize(SurfaceWidth, SurfaceHeight);
    draw.SetPanelShower([this] { ShowAgain(); });
    // The lesson follows every edit of the fields' texts.
    draw.Lesson.SetFieldTexts(FieldTexts());
    for (const TPanelFieldWords& words : PanelFieldWords) {
        const TPanelField field = words.field;
        connect(FieldOf(field), &QLineEdit::textChanged, &draw,
                [this, field](const QString& text) { drawWindow_->SetFieldText(field, text); });
    }
    // Top and Left in one request: two would each race with the window manager's placing.
    MoveOuterFrame(draw, {DrawWindowLeft, DrawWindowTop});
}

QLineEdit* TControl_Panel::FieldOf(TPanelField field) const {
    const std::string_view id = FieldControlId(field);
    return id.empty() ? nullptr
                      : findChild<QLineEdit*>(QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size())));
}

QWidget* TControl_Panel::ControlOf(const std::string& id) const {
    return id.empty() ? nullptr : findChild<QWidget*>(QString::fromStdString(id));
}

void TControl_Panel::Exit() {
    drawWindow_->hide();
    EndProcess(0);
}

}  // namespace kelvane
