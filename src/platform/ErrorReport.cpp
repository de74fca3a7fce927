#include "platform/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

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

void ShowMessageBox(const TErrorReport& report) {
    const QString text = QString::fromStdString(MessageBoxText(report.message.toStdString()));
    const QString detail = report.detail;
    const QPointer<QWidget> focusAfter = report.focusAfter;
    // The box belongs to the window the user was working in: transient for it, and centred
    // on it, not on the screen.
    QPointer<QWidget> parent = Owner() ? Owner().data() : QApplication::activeWindow();
    QTimer::singleShot(0, qApp, [text, detail, focusAfter, parent] {
        QMessageBox box(QMessageBox::Critical, BoxCaption, text, QMessageBox::Ok, parent);
        box.setInformativeText(detail);
        // A screen reader's braille line shows the focus (OK) inside its window's name, not the
        // box's text: the box is named by its message, so that the message is on the line too.
        box.setAccessibleName(detail.isEmpty() ? text : text + QLatin1Char(' ') + detail);
        box.show();  // sized and centred on its owner
        KeepClearOf(box, focusAfter);
        box.exec();
        // The focus returns as with the window's activation: no control counts as left by
        // the user, so leaving a field runs nothing.
        if (focusAfter) focusAfter->setFocus(Qt::ActiveWindowFocusReason);
    });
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
