// The Start command: collects the field texts, runs the Start on the drawing window's
// picture and describes the scene; a message that stopped it goes to the error report.

#include "numerics/Errors.h"
#include "panel/ControlPanel.h"
#include "picture/Start.h"

namespace kelvane {

TFieldTexts TControl_Panel::FieldTexts() const {
    TFieldTexts texts;
    for (const TPanelFieldWords& words : PanelFieldWords)
        FieldText(texts, words.field) = FieldOf(words.field)->text().toStdString();
    return texts;
}

void TControl_Panel::Triangle() {
    TDraw2D& draw = *drawWindow_;
    draw.show();
    draw.Scene = StartScene(draw.Picture, FieldTexts());
    draw.DescribeScene();
    if (draw.Scene.errorKind != TErrorKind::None) throw KelvaneError(draw.Scene.errorKind, draw.Scene.message);
}

}  // namespace kelvane
