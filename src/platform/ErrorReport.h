#pragma once
// The error report, and the one runner through which every event handler runs.
//
// RunHandler calls the handler; a KelvaneError ends it and is reported, and the application
// carries on with whatever the handler did before. The default report is a message box
// with the error icon, the caption "Kelvane", the error's text as the lesson writes it in a
// box (followed by a full stop) as its main text and, beneath it, where the error arose and what usually causes it. It
// is transient for the window set as its owner (the active window when none is set) and centred on it, but moved off
// the control that holds the cause where it would cover it; it opens once the current input event has been handled, so
// a report raised while the focus moves or a button is being pressed never interrupts that event, and not while a
// mouse button is down, so that the click that moved the focus still completes. Reports open one after another, in
// the order they came. Once one is closed, the focus goes to the control named for it, where there is one (else it
// stays where it was). Tests swap the report for a recorder.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

#include "numerics/Errors.h"

namespace kelvane {

struct TErrorReport {
    QString message;               // the error's text, without its full stop
    QString detail;                // where it arose and what usually causes it; may be empty
    QPointer<QWidget> focusAfter;  // the control that takes the focus after the report, if any
    QPointer<QWidget> cause;       // the control that holds the cause, which the box keeps clear of, if any
};

using ErrorReporter = std::function<void(const TErrorReport& report)>;

// Replaces the report; an empty function restores the default message box.
void SetErrorReporter(ErrorReporter reporter);
void ReportError(const TErrorReport& report);

// The window that the default message box belongs to; it is forgotten when destroyed.
void SetErrorBoxOwner(QWidget* owner);

// What a handler's caller knows of an error once it has come: its place and the control
// that holds its cause.
struct TErrorPlace {
    QString detail;
    QWidget* focusAfter = nullptr;
};

// `place` is asked, with the error, only when one came, after the handler has ended.
template <typename Handler, typename Placer>
bool RunHandler(Handler&& handler, Placer&& place) {
    try {
        handler();
        return true;
    } catch (const KelvaneError& error) {
        const TErrorPlace where = place(error);
        ReportError({QString::fromStdString(error.message()), where.detail, where.focusAfter, {}});  // a NUL stays
        return false;
    }
}

template <typename Handler>
bool RunHandler(Handler&& handler) {
    return RunHandler(std::forward<Handler>(handler), [](const KelvaneError&) { return TErrorPlace{}; });
}

}  // namespace kelvane
