// What a screen reader says of the panel's controls: each field named from the panel's own
// words ("A x", "x1", "α") and described; the row labels and headings described.

#include "panel/ControlPanel.h"

namespace kelvane {

void TControl_Panel::DescribeControls() {
    struct Description {
        QWidget* control;
        const char* name;  // UTF-8
        const char* description;
    };
    // clang-format off
    const Description descriptions[] = {
        {Start_Button, "Start", "draws the scene in the drawing window"},
        {Button1,      "Exit",  "ends the program"},
        // The headings and the row labels of x and y name their groups.
        {StaticText4, nullptr, "heading of the vertices A, B and C, each with its x and its y"},
        {StaticText5, nullptr, "heading of the world window: the rows x and y"},
        {StaticText2, nullptr, "row of x1 and x2, the left and right edges of the world window"},
        {StaticText7, nullptr, "row of y1 and y2, the bottom and top edges of the world window"},
        {StaticText8, nullptr, "heading of the angle \u03B1 and the centre S"},
        // The row labels "A=", "B=", "C=", "α=" and "S =" stand beside their fields but label
        // none: a screen reader would speak "A=" in place of the field's name "A x".
        {StaticText1,  nullptr, "row of vertex A: A x and A y"},
        {StaticText6,  nullptr, "row of vertex B: B x and B y"},
        {StaticText3,  nullptr, "row of vertex C: C x and C y"},
        {StaticText9,  nullptr, "row of the angle \u03B1"},
        {StaticText10, nullptr, "row of the centre S: S x and S y"},
    };
    // clang-format on
    for (const Description& d : descriptions) {
        if (d.name) d.control->setAccessibleName(QString::fromUtf8(d.name));
        d.control->setAccessibleDescription(QString::fromUtf8(d.description));
    }
    // The fields, in the words that the messages and the web page use too.
    for (const TPanelFieldWords& words : PanelFieldWords) {
        QLineEdit* field = FieldOf(words.field);
        field->setAccessibleName(QString::fromUtf8(words.name));
        field->setAccessibleDescription(QString::fromUtf8(words.description));
    }
}

}  // namespace kelvane
