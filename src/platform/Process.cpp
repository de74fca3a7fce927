/*
 * Keeps one replaceable process ending and runs it from EndProcess; when it is empty, Qt's message
 * loop is left with the code.
 */
#include "platform/Process.h"

#include <QCoreApplication>

namespace kelvane {

namespace {

ProcessEnder& CurrentEnder() {
    // Made on first use, so the ending exists whenever either function first runs, even from
    // another file's static initialisers.
    static ProcessEnder ender;
    return ender;
}

}  // namespace

void SetProcessEnder(ProcessEnder ender) { CurrentEnder() = std::move(ender); }

void EndProcess(int exitCode) {
    if (const ProcessEnder& ender = CurrentEnder()) ender(exitCode);
    else QCoreApplication::exit(exitCode);
}

}  // namespace kelvane
