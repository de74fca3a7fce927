#include "platform/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace kelvane {

namespace {

QPointer<QWidget>& Owner() {
    static QPointer<QWidget> owner;
    return owner;
}

void ShowMessageBox(const QString& message) {
    const QString text = message + QLatin1Char('.');
    // The box belongs to the window the user was working in: transient for it, and centred
    // on it, not on the screen.
    QPointer<QWidget> parent = Owner() ? Owner().data() : QApplication::activeWindow();
    QTimer::singleShot(0, qApp, [text, parent] {
        QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                        parent);
        box.exec();
    });
}

ErrorReporter& CurrentReporter() {
    static ErrorReporter reporter;
    return reporter;
}

}  // namespace

void SetErrorReporter(ErrorReporter reporter) { CurrentReporter() = std::move(reporter); }

void SetErrorBoxOwner(QWidget* owner) { Owner() = owner; }

void ReportError(const QString& message) {
    if (const ErrorReporter& reporter = CurrentReporter()) reporter(message);
    else ShowMessageBox(message);
}

}  // namespace kelvane
