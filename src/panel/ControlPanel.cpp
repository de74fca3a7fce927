// The control panel: its form, start-up of the drawing window, Exit and the event wiring.

#include "panel/ControlPanel.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>

#include "lesson/Form.h"
#include "platform/Accessibility.h"
#include "platform/ErrorReport.h"
#include "platform/Process.h"
#include "platform/Windows.h"

namespace kelvane {

TControl_Panel* Control_Panel = nullptr;

namespace {

// Where the two windows stand: the panel's position, and the drawing window's once start-up
// has placed it beside the panel.
constexpr int PanelLeft = KELVANE_PANEL_LEFT, PanelTop = KELVANE_PANEL_TOP;  // from CMakeLists.txt
constexpr int DrawWindowLeft = KELVANE_DRAWING_LEFT, DrawWindowTop = KELVANE_DRAWING_TOP;
constexpr int FrameWidth = 8, FrameHeight = 27;  // the usual frame: borders of 4, a title bar of 23

QFont FontOf(const TControlFont& of) {
    QFont font(QString::fromUtf8(of.family));
    font.setPixelSize(of.pixelSize);
    font.setBold(of.bold);
    return font;
}

bool SameFont(const TControlFont& a, const TControlFont& b) {
    return std::string_view(a.family) == b.family && a.pixelSize == b.pixelSize && a.bold == b.bold;
}

// One control of the form, at its place, with its text and, where it is not the window's,
// its font. A label sizes itself to its text: it keeps its left, top and height, and its
// width is the text's in the label's font, its advance or the ink's right edge, whichever
// reaches further (a glyph may draw past its advance).
QWidget* MakeControl(QWidget* parent, const TFormControl& control) {
    const QString text = QString::fromUtf8(control.text);
    const TControlRect& r = control.rect;
    QWidget* widget = nullptr;
    int width = r.width;
    switch (control.kind) {
        case TControlKind::Button: widget = new QPushButton(text, parent); break;
        case TControlKind::Field: widget = new QLineEdit(text, parent); break;
        case TControlKind::StaticText: {
            const QFontMetricsF metrics(FontOf(control.font));
            const qreal right = std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right());
            width = static_cast<int>(std::ceil(right));
            widget = new QLabel(text, parent);
            break;
        }
    }
    widget->setObjectName(QLatin1String(control.id));
    widget->setGeometry(r.left, r.top, width, r.height);
    if (!SameFont(control.font, WindowFont)) widget->setFont(FontOf(control.font));
    widget->setEnabled(control.enabled);
    return widget;
}

// The panel's control of that id, of that type.
template <typename Control>
Control* ControlNamed(const QWidget& panel, const char* id) {
    auto* control = panel.findChild<Control*>(QLatin1String(id), Qt::FindDirectChildrenOnly);
    if (!control) qFatal("The control panel's form has no %s", id);
    return control;
}

}  // namespace

std::array<QRect, 2> StartUpFrames() {
    return {QRect(PanelLeft, PanelTop, FormClientWidth + FrameWidth, FormClientHeight + FrameHeight),
            QRect(DrawWindowLeft, DrawWindowTop, SurfaceWidth + FrameWidth, SurfaceHeight + FrameHeight)};
}

TControl_Panel::TControl_Panel(QWidget* parent) : QWidget(parent) {
    Control_Panel = this;
    setObjectName(QStringLiteral("Control_Panel"));
    setWindowTitle(QString::fromUtf8(FormCaption));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(FontOf(WindowFont));
    resize(FormClientWidth, FormClientHeight);
    move(PanelLeft, PanelTop);

    std::vector<std::pair<const TFormControl*, QWidget*>> made;
    for (const TFormControl& control : FormControls()) made.emplace_back(&control, MakeControl(this, control));
    // clang-format off
    Start_Button = ControlNamed<QPushButton>(*this, "Start_Button");
    EditA1       = ControlNamed<QLineEdit>(*this, "EditA1");
    EditA2       = ControlNamed<QLineEdit>(*this, "EditA2");
    EditB1       = ControlNamed<QLineEdit>(*this, "EditB1");
    EditB2       = ControlNamed<QLineEdit>(*this, "EditB2");
    EditC2       = ControlNamed<QLineEdit>(*this, "EditC2");
    Button1      = ControlNamed<QPushButton>(*this, "Button1");
    StaticText1  = ControlNamed<QLabel>(*this, "StaticText1");
    StaticText3  = ControlNamed<QLabel>(*this, "StaticText3");
    StaticText4  = ControlNamed<QLabel>(*this, "StaticText4");
    StaticText5  = ControlNamed<QLabel>(*this, "StaticText5");
    EditC1       = ControlNamed<QLineEdit>(*this, "EditC1");
    EditX1       = ControlNamed<QLineEdit>(*this, "EditX1");
    StaticText6  = ControlNamed<QLabel>(*this, "StaticText6");
    EditX2       = ControlNamed<QLineEdit>(*this, "EditX2");
    EditY1       = ControlNamed<QLineEdit>(*this, "EditY1");
    EditY2       = ControlNamed<QLineEdit>(*this, "EditY2");
    StaticText2  = ControlNamed<QLabel>(*this, "StaticText2");
    StaticText7  = ControlNamed<QLabel>(*this, "StaticText7");
    StaticText8  = ControlNamed<QLabel>(*this, "StaticText8");
    StaticText9  = ControlNamed<QLabel>(*this, "StaticText9");
    StaticText10 = ControlNamed<QLabel>(*this, "StaticText10");
    EditAlfa     = ControlNamed<QLineEdit>(*this, "EditAlfa");
    EditS1       = ControlNamed<QLineEdit>(*this, "EditS1");
    EditS2       = ControlNamed<QLineEdit>(*this, "EditS2");
    // clang-format on
    const auto widgetOf = [&](const TFormControl* control) {
        return std::ranges::find(made, control, &std::pair<const TFormControl*, QWidget*>::first)->second;
    };
    // For a screen reader the fields under each heading are a group named by it, spoken once
    // as the focus enters the group.
    for (const auto& [control, widget] : made) {
        if (!control->heading) continue;
        std::vector<QWidget*> fields;
        for (const TFormControl* field : GroupFields(control->group)) fields.push_back(widgetOf(field));
        GroupControls(*this, static_cast<QLabel*>(widget)->text(), fields);
    }
    // Tab order: the form's, over the buttons and fields (the disabled y2 takes no focus).
    QWidget* previous = nullptr;
    for (const TFormControl* control : TabChain()) {
        QWidget* widget = widgetOf(control);
        if (previous) setTabOrder(previous, widget);
        previous = widget;
    }
    DescribeControls();

    connect(Start_Button, &QPushButton::clicked, this, [this] { RunHandler([this] { Triangle(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { RunHandler([this] { Exit(); }); });
    // The focus leaving a field whose leaving couples y2 goes to the lesson.
    for (const auto& [control, widget] : made)
        if (control->couplesY2) widget->installEventFilter(this);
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
        RunHandler([&] { SetY2(left, reason); });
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
    if (drawWindow_) Announce(*drawWindow_, [] { return QString::fromStdString(PanelClosedAnnouncement()); });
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
