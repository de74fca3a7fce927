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
//
// LeastCoveringPlace chooses where a new window's outer frame goes among the windows already
// on the screen: within the screen's room, covering none of them where it fits beside them,
// else covering the least of their area; among equal places, the one nearest the preferred.
// FramesToAvoid gives the outer frames of the program's other shown windows.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <span>
#include <vector>

class QWidget;

namespace kelvane {

void ChooseDisplayPlatform();

void MoveOuterFrame(QWidget& window, QPoint topLeft);

// The top-left corner for a frame of `size` (no larger than `room`) inside `room`, at least
// `gap` pixels from every rectangle of `avoid` it does not cover.
QPoint LeastCoveringPlace(QSize size, const QRect& room, std::span<const QRect> avoid, QPoint preferred, int gap);

// The outer frames of the application's shown top-level windows but `window`, without
// popups and tooltips.
std::vector<QRect> FramesToAvoid(const QWidget& window);

}  // namespace kelvane
