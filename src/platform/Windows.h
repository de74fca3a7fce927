#pragma once
// Where the top-level windows stand and which display system shows them.
//
// ChooseDisplayPlatform runs before the application object exists: where both an X display
// and a Wayland compositor are reachable and the user chose no Qt platform, it picks X11
// (through XWayland), because a Wayland compositor places windows itself and the program's
// two windows must stand side by side. A QT_QPA_PLATFORM that the user set always wins.
//
// MoveOuterFrame puts a top-level window's outer frame, the frame that the window manager
// draws around it (title bar and borders), at a screen position: before the window is shown
// Qt hands that position to the window manager with the window; once it is shown, the
// request names the frame's corner too, so the window manager places the frame itself and
// nothing depends on whether it has told us the frame's size yet. Without a window manager
// there is no frame and the client area stands at the position.

#include <QPoint>

class QWidget;

namespace kelvane {

void ChooseDisplayPlatform();

void MoveOuterFrame(QWidget& window, QPoint topLeft);

}  // namespace kelvane
