#pragma once
// Ending the application with an exit code. Tests swap the ending for a recorder.

#include <functional>

namespace kelvane {

using ProcessEnder = std::function<void(int exitCode)>;

// Replaces the ending; an empty function restores the default (leave the message loop at
// once, so that the program returns the code).
void SetProcessEnder(ProcessEnder ender);
void EndProcess(int exitCode);

}  // namespace kelvane
