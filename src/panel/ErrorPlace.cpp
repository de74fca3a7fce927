// Where a message of the panel's handlers arose: the second line of its box, and the field
// that takes the focus once the box is closed.

#include "panel/ControlPanel.h"

namespace kelvane {

QLineEdit* TControl_Panel::FieldOf(TPanelField field) const {
    switch (field) {
        case TPanelField::Ax: return EditA1;
        case TPanelField::Ay: return EditA2;
        case TPanelField::Bx: return EditB1;
        case TPanelField::By: return EditB2;
        case TPanelField::Cx: return EditC1;
        case TPanelField::Cy: return EditC2;
        case TPanelField::X1: return EditX1;
        case TPanelField::X2: return EditX2;
        case TPanelField::Y1: return EditY1;
        case TPanelField::Y2: return EditY2;
        case TPanelField::Alpha: return EditAlfa;
        case TPanelField::Sx: return EditS1;
        case TPanelField::Sy: return EditS2;
        case TPanelField::None: break;
    }
    return nullptr;
}

TErrorPlace TControl_Panel::StartErrorPlace() const {
    const TMessagePlace place = StartMessagePlace(drawWindow_->Scene);
    QLineEdit* field = FieldOf(place.field);
    // The greyed y2 takes no focus: the focus then stays where it was.
    return {QString::fromStdString(place.detail), field && field->isEnabled() ? field : nullptr};
}

TErrorPlace TControl_Panel::CouplingErrorPlace(const KelvaneError&, QLineEdit* left) const {
    const TMessagePlace place = CouplingMessagePlace(coupling_.errorKind, coupling_.field, coupling_.fieldText);
    return {QString::fromStdString(place.detail), left};
}

}  // namespace kelvane
