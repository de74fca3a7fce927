// The scale-window coupling: y2 follows from x1, x2 and y1 so that the world window keeps
// the surface's aspect ratio.

#include <QTimer>

#include "panel/ControlPanel.h"
#include "picture/Coupling.h"
#include "platform/Accessibility.h"
#include "words/SceneAnnouncement.h"

namespace kelvane {

void TControl_Panel::SetY2() {
    const TSurface& surface = drawWindow_->Picture.Surface();
    coupling_ = CoupleY2(EditX1->text().toStdString(), EditX2->text().toStdString(), EditY1->text().toStdString(),
                         surface.Width(), surface.Height());
    if (!coupling_.done) throw KelvaneError(coupling_.errorKind, coupling_.message);
    const std::string said = Y2Announcement(EditY2->text().toStdString(), coupling_.y2Text);
    EditY2->setText(QString::fromStdString(coupling_.y2Text));
    if (said.empty()) return;
    // A screen reader hears the change after the field the focus went to: said at once, the
    // focus's speech would cut it off.
    QTimer::singleShot(0, this, [this, said] { Announce(*this, [said] { return QString::fromStdString(said); }); });
}

}  // namespace kelvane
