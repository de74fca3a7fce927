#include "platform/ErrorReport.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

namespace kelvane {

namespace {

void ShowMessageBox(const QString& message) {
    const QString text = message + QLatin1Char('.');
    QTimer::singleShot(0, qApp, [text] {
        QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
        box.exec();
    });
}

ErrorReporter& CurrentReporter() {
    static ErrorReporter reporter;
    return reporter;
}

}  // namespace

void SetErrorReporter(ErrorReporter reporter) { CurrentReporter() = std::move(reporter); }

void ReportError(const QString& message) {
    if (const ErrorReporter& reporter = CurrentReporter()) reporter(message);
    else ShowMessageBox(message);
}

}  // namespace kelvane
