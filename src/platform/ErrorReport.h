#pragma once
// The error report, and the one runner through which every event handler runs.
//
// RunHandler calls the handler; a KelvaneError ends it and is reported, and the application
// carries on with whatever the handler did before. The default report is a message box
// with the error icon, the application's title as caption and the error's text followed
// by a full stop, transient for the window set as its owner (the active window when none
// is set) and centred on it; it opens once the current input event has been handled, so a report
// raised while the focus moves or a button is being pressed never interrupts that event.
// Tests swap the report for a recorder.

#include <QString>
#include <functional>

#include "numerics/Errors.h"

class QWidget;

namespace kelvane {

using ErrorReporter = std::function<void(const QString& message)>;

// Replaces the report; an empty function restores the default message box.
void SetErrorReporter(ErrorReporter reporter);
void ReportError(const QString& message);

// The window that the default message box belongs to; it is forgotten when destroyed.
void SetErrorBoxOwner(QWidget* owner);

template <typename Handler>
bool RunHandler(Handler&& handler) {
    try {
        handler();
        return true;
    } catch (const KelvaneError& error) {
        ReportError(QString::fromStdString(error.message()));  // whole: a NUL stays a character
        return false;
    }
}

}  // namespace kelvane
