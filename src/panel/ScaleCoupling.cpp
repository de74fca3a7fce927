// The scale-window coupling: y2 follows from x1, x2 and y1 so that the world window keeps
// the surface's aspect ratio.

#include "numerics/DecimalText.h"
#include "numerics/Float48.h"
#include "numerics/Rounding.h"
#include "panel/ControlPanel.h"

namespace kelvane {

void TControl_Panel::SetY2() {
    // Each field noted before it is read: a message names the field it came from.
    couplingField_ = TPanelField::X1;
    const Float48 x1 = ToFloat48(FieldValue(EditX1));
    couplingField_ = TPanelField::X2;
    const Float48 x2 = ToFloat48(FieldValue(EditX2));
    couplingField_ = TPanelField::Y1;
    const Float48 y1 = ToFloat48(FieldValue(EditY1));
    couplingField_ = TPanelField::None;
    const Extended width = drawWindow_->Image1->width(), height = drawWindow_->Image1->height();
    const Float48 y2 = ToFloat48(Divide((x2.Value() - x1.Value()) * height, width) + y1.Value());
    EditY2->setText(QString::fromStdString(TwoDecimalText(y2)));
}

}  // namespace kelvane
