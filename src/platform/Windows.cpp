#include "platform/Windows.h"

#include <QWidget>
#include <QWindow>

namespace kelvane {

void ChooseDisplayPlatform() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    // Qt chooses Wayland where a compositor's socket is named or the session says Wayland.
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    if (wayland && !qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
}

void MoveOuterFrame(QWidget& window, QPoint topLeft) {
    QWindow* const handle = window.windowHandle();
    if (handle && handle->handle() && window.isVisible()) handle->setFramePosition(topLeft);
    else window.move(topLeft);  // not shown yet: a window's position is its frame's
}

}  // namespace kelvane
