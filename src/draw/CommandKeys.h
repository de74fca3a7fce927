#pragma once
// The lesson's commands as the desktop binds them: their keys, from the one table
// (lesson/Commands.h), as Qt's key sequences.

#include <QKeySequence>
#include <QList>
#include <cstdint>

#include "lesson/Commands.h"

namespace kelvane {

// The keys that run the command in `place` (a TKeyPlace). The Menu key is left out: the window
// system brings it as a request for the context menu, which the picture answers itself.
QList<QKeySequence> CommandKeys(TCommand command, std::uint8_t place);
// Whether the command's keys work in every window of the program.
bool WorksEverywhere(TCommand command);

}  // namespace kelvane
