// The focus leaving a field: the lesson decides whether that derives y2 from x1, x2 and y1
// (the scale-window coupling) and what follows; the panel shows and says it.

#include <QApplication>
#include <QTimer>

#include "panel/ControlPanel.h"
#include "platform/Accessibility.h"

namespace kelvane {

namespace {

TFocusReason ReasonOf(Qt::FocusReason reason) {
    switch (reason) {
        case Qt::MouseFocusReason: return TFocusReason::Mouse;
        case Qt::TabFocusReason: return TFocusReason::Tab;
        case Qt::BacktabFocusReason: return TFocusReason::Backtab;
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason: return TFocusReason::Other;
        default: return TFocusReason::WindowActivation;  // the window's activation, a popup: no move
    }
}

}  // namespace

void TControl_Panel::SetY2(QWidget* left, Qt::FocusReason reason) {
    // While the focus leaves, the application's focus is already the control it goes to.
    const QWidget* to = QApplication::focusWidget();
    const std::string toId = to && to->window() == this ? to->objectName().toStdString() : std::string();
    TDraw2D& draw = *drawWindow_;
    const TFocusOutcome outcome = draw.Lesson.FocusMoved({left->objectName().toStdString(), toId, ReasonOf(reason)});
    if (outcome.y2Text) EditY2->setText(QString::fromStdString(*outcome.y2Text));
    if (outcome.noteChanged) draw.NoteChanged();
    if (outcome.message) Report(*outcome.message);
    if (!outcome.announcement.empty()) {
        // A screen reader hears the change after the field the focus went to: said at once, the
        // focus's speech would cut it off.
        const QString said = QString::fromStdString(outcome.announcement);
        QTimer::singleShot(0, this, [this, said] { Announce(*this, [said] { return said; }); });
    }
}

}  // namespace kelvane
