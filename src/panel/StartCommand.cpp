// The Start command: the lesson runs the Start over the fields' texts on the drawing window's
// picture; the window describes the scene, and a message that stopped it goes to the error
// report.

#include "panel/ControlPanel.h"

namespace kelvane {

TFieldTexts TControl_Panel::FieldTexts() const {
    TFieldTexts texts;
    for (const TPanelFieldWords& words : PanelFieldWords)
        kelvane::FieldText(texts, words.field) = FieldOf(words.field)->text().toStdString();
    return texts;
}

void TControl_Panel::Triangle() {
    TDraw2D& draw = *drawWindow_;
    draw.show();
    const TStartOutcome outcome = draw.Lesson.Start();
    draw.DescribeScene();
    if (outcome.message) Report(*outcome.message);
}

void TControl_Panel::Report(const TMessage& message) const {
    ReportError({QString::fromStdString(message.message), QString::fromStdString(message.secondLine),
                 ControlOf(message.focusAfter), ControlOf(message.cause)});
}

}  // namespace kelvane
