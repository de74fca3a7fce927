#include "platform/ErrorReport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <deque>

#include "lesson/Lesson.h"     // MessageBoxText
#include "platform/Windows.h"  // LeastCoveringPlace

namespace kelvane {

namespace {

QPointer<QWidget>& Owner() {
    static QPointer<QWidget> owner;
    return owner;
}

// The box's caption: the program's name, as the drawing window's caption gives it.
const QString BoxCaption = QStringLiteral("Kelvane");

// Moves a shown box that covers the field at fault off it, as little as the screen allows,
// so that the student sees the text the message is about.
void KeepClearOf(QWidget& box, const QWidget* field) {
    if (!field || !field->isVisible() || !box.screen()) return;
    const QRect fieldArea(field->mapToGlobal(QPoint(0, 0)), field->size());
    const QWidget* const owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    // The owner's frame stands for the one the box will get.
    const QSize margins = owner ? owner->frameGeometry().size() - owner->size() : QSize();
    const QRect frame(box.frameGeometry().topLeft(), box.size() + margins);
    if (!frame.intersects(fieldArea)) return;
    const QRect room = box.screen()->availableGeometry();
    const QRect avoid[] = {fieldArea};
    // A window's position is its frame's; moved at once, so that no later resize of the box
    // puts back where it stood.
    box.move(LeastCoveringPlace(frame.size().boundedTo(room.size()), room, avoid, frame.topLeft(), 8));
}

// One box at a time, in the order the reports came: a Start pressed by the click that also
// ended a failed coupling reports after the coupling.
struct TPendingBox {
    QString text, detail;
    QPointer<QWidget> focusAfter, cause, parent;
};

std::deque<TPendingBox>& PendingBoxes() {
    static std::deque<TPendingBox> boxes;
    return boxes;
}

bool& ShowingBoxes() {
    static bool showing = false;
    return showing;
}

void ShowPendingBoxes() {
    if (ShowingBoxes()) return;  // the box open now shows the rest when it closes
    // While a mouse button is down the press that led to the report has not become a click:
    // a box now would take its release and leave the control pressed.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(10, qApp, ShowPendingBoxes);
        return;
    }
    ShowingBoxes() = true;
    while (!PendingBoxes().empty()) {
        const TPendingBox pending = PendingBoxes().front();
        PendingBoxes().pop_front();
        QMessageBox box(QMessageBox::Critical, BoxCaption, pending.text, QMessageBox::Ok, pending.parent);
        box.setInformativeText(pending.detail);
        // A screen reader's braille line shows the focus (OK) inside its window's name, not the
        // box's text: the box is named by its message, so that the message is on the line too.
        box.setAccessibleName(pending.detail.isEmpty() ? pending.text
                                                       : pending.text + QLatin1Char(' ') + pending.detail);
        box.show();  // sized and centred on its owner
        KeepClearOf(box, pending.cause ? pending.cause : pending.focusAfter);
        box.exec();
        // The focus returns as with the window's activation: no control counts as left by
        // the user, so leaving a field runs nothing.
        if (pending.focusAfter) pending.focusAfter->setFocus(Qt::ActiveWindowFocusReason);
    }
    ShowingBoxes() = false;
}

void ShowMessageBox(const TErrorReport& report) {
    // The box belongs to the window the user was working in: transient for it, and centred
    // on it, not on the screen.
    QPointer<QWidget> parent = Owner() ? Owner().data() : QApplication::activeWindow();
    PendingBoxes().push_back({QString::fromStdString(MessageBoxText(report.message.toStdString())), report.detail,
                              report.focusAfter, report.cause, parent});
    QTimer::singleShot(0, qApp, ShowPendingBoxes);
}

ErrorReporter& CurrentReporter() {
    static ErrorReporter reporter;
    return reporter;
}

}  // namespace

void SetErrorReporter(ErrorReporter reporter) { CurrentReporter() = std::move(reporter); }

void SetErrorBoxOwner(QWidget* owner) { Owner() = owner; }

void ReportError(const TErrorReport& report) {
    if (const ErrorReporter& reporter = CurrentReporter()) reporter(report);
    else ShowMessageBox(report);
}

}  // namespace kelvane
