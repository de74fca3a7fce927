// The scale-window coupling: y2 follows from x1, x2 and y1 so that the world window keeps
// the surface's aspect ratio.

#include <QTimer>

#include "numerics/DecimalText.h"
#include "numerics/Float48.h"
#include "numerics/Rounding.h"
#include "panel/ControlPanel.h"
#include "platform/Accessibility.h"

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
    const QString text = QString::fromStdString(TwoDecimalText(y2));
    // "6" and "6.00" are the same y2: only a new value is news.
    const bool changed = text.toDouble() != EditY2->text().toDouble();
    EditY2->setText(text);
    if (!changed) return;
    // A screen reader hears the change after the field the focus went to: said at once, the
    // focus's speech would cut it off.
    QTimer::singleShot(0, this, [this, text] {
        Announce(*this, [text] { return QStringLiteral("y2 is now ") + text + QLatin1Char('.'); });
    });
}

}  // namespace kelvane
