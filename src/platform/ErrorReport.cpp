#include "platform/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace kelvane {

namespace {

QPointer<QWidget>& Owner() {
    static QPointer<QWidget> owner;
    return owner;
}

// The box's caption: the program's name, as the drawing window's caption gives it.
const QString BoxCaption = QStringLiteral("Kelvane");

void ShowMessageBox(const TErrorReport& report) {
    const QString text = report.message + QLatin1Char('.');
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
