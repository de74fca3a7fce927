/*
 * Chooses the display platform and places the top-level windows. ChooseDisplayPlatform only edits
 * the environment, so it must run before the QApplication is built, because Qt reads
 * QT_QPA_PLATFORM at that point. FramesToAvoid gathers the other windows' outer frames, and
 * LeastCoveringPlace picks a corner among them by plain rectangle arithmetic. MoveOuterFrame can
 * then put the frame at that corner, since all three work in outer-frame screen coordinates.
 */
#include "platform/Windows.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace kelvane {

void ChooseDisplayPlatform() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    // Qt chooses Wayland where a compositor's socket is named or the session says Wayland.
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    // Without DISPLAY there is no X server to fall back to, so Qt's own choice stands.
    if (wayland && !qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
}

void MoveOuterFrame(QWidget& window, QPoint topLeft) {
    QWindow* const handle = window.windowHandle();
    if (handle && handle->handle() && window.isVisible()) handle->setFramePosition(topLeft);
    else window.move(topLeft);  // not shown yet: a window's position is its frame's
}

}  // namespace kelvane

namespace kelvane {

QPoint LeastCoveringPlace(QSize size, const QRect& room, std::span<const QRect> avoid, QPoint preferred, int gap) {
    // The last left edge at which the frame still fits, held at room.left() when the frame is
    // wider than the room: a room from x 0 to 1919 and a width of 800 give 1120.
    const int lastLeft = std::max(room.left(), room.right() + 1 - size.width());
    const int lastTop = std::max(room.top(), room.bottom() + 1 - size.height());
    // Every place worth trying: each edge of the room, beside each window on each side, and
    // the preferred place; a place with less overlap than these lies between them.
    std::vector<int> lefts = {room.left(), lastLeft, preferred.x()};
    std::vector<int> tops = {room.top(), lastTop, preferred.y()};
    for (const QRect& r : avoid) {
        // Right of r, left of r, or flush with its left edge. With r.left() 100, gap 8 and width
        // 300, the second is -208, which is clamped into the room below.
        lefts.insert(lefts.end(), {r.right() + 1 + gap, r.left() - gap - size.width(), r.left()});
        tops.insert(tops.end(), {r.bottom() + 1 + gap, r.top() - gap - size.height(), r.top()});
    }
    QPoint best = preferred;
    std::int64_t bestCovered = std::numeric_limits<std::int64_t>::max();
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (const int left : lefts) {
        for (const int top : tops) {
            const QPoint at(std::clamp(left, room.left(), lastLeft), std::clamp(top, room.top(), lastTop));
            const QRect frame(at, size);
            std::int64_t covered = 0;
            for (const QRect& r : avoid) {
                const QRect common = frame.intersected(r);
                if (!common.isEmpty()) covered += std::int64_t{common.width()} * common.height();
            }
            const QPoint off = at - preferred;
            // Squared distance in 64 bits, so the products of two ints cannot overflow; ties on
            // covered area go to the smaller distance.
            const std::int64_t distance = std::int64_t{off.x()} * off.x() + std::int64_t{off.y()} * off.y();
            if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
                best = at;
                bestCovered = covered;
                bestDistance = distance;
            }
        }
    }
    return best;
}

std::vector<QRect> FramesToAvoid(const QWidget& window) {
    std::vector<QRect> frames;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || other->isMinimized()) continue;
        if (other->windowType() == Qt::Popup || other->windowType() == Qt::ToolTip) continue;
        frames.push_back(other->frameGeometry());
    }
    return frames;
}

}  // namespace kelvane
