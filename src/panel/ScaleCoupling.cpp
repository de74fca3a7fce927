// The scale-window coupling: y2 follows from x1, x2 and y1 so that the world window keeps
// the surface's aspect ratio.

#include "panel/ControlPanel.h"
#include "picture/Coupling.h"

namespace kelvane {

void TControl_Panel::SetY2() {
    const TSurface& surface = drawWindow_->Picture.Surface();
    coupling_ = CoupleY2(EditX1->text().toStdString(), EditX2->text().toStdString(), EditY1->text().toStdString(),
                         surface.Width(), surface.Height());
    if (!coupling_.done) throw KelvaneError(coupling_.errorKind, coupling_.message);
    EditY2->setText(QString::fromStdString(coupling_.y2Text));
}

}  // namespace kelvane
