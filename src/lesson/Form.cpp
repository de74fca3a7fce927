// The control panel's form: every control's place, text, font and order, once.

#include "lesson/Form.h"

#include <algorithm>
#include <iterator>

namespace kelvane {

namespace {

using enum TControlKind;
using F = TPanelField;
// Short aliases for the group and action values, so that each row of the table below fits its
// columns.
constexpr auto NoGroup = TFormGroup::None, Triangle = TFormGroup::Triangle, Scale = TFormGroup::Scale,
               Rotation = TFormGroup::Rotation;
constexpr auto NoAction = TControlAction::None, Start = TControlAction::Start, Exit = TControlAction::Exit;

// The labels' font, and the alpha label's: bold and a little larger, the Greek letter
// followed by an equals sign.
constexpr TControlFont StaticTextFont{"Liberation Sans", 15, false};
// Only the alpha label uses this font. Buttons and fields use WindowFont from the header, at 10
// pixels.
constexpr TControlFont AlphaFont{"Liberation Sans", 16, true};

// A label's width is the designed one; each view sizes a label to its text in its font.
// clang-format off
constexpr TFormControl Controls[] = {
//   id              kind        text        left  top width height  font            group     heading tab enabled action    couplesY2 field
    {"Start_Button", Button,     "Start",    {  7,  13,  59,  27}, WindowFont,     NoGroup,  false, 0,  true,  Start,    false, F::None},
    {"EditA1",       Field,      "1",        {169,  52,  40,  21}, WindowFont,     Triangle, false, 1,  true,  NoAction, false, F::Ax},
    {"EditA2",       Field,      "1",        {221,  52,  40,  21}, WindowFont,     Triangle, false, 2,  true,  NoAction, false, F::Ay},
    {"EditB1",       Field,      "5",        {169,  78,  40,  21}, WindowFont,     Triangle, false, 3,  true,  NoAction, false, F::Bx},
    {"EditB2",       Field,      "2",        {221,  78,  40,  21}, WindowFont,     Triangle, false, 4,  true,  NoAction, false, F::By},
    {"EditC2",       Field,      "0",        {221, 104,  40,  21}, WindowFont,     Triangle, false, 5,  true,  NoAction, false, F::Cy},
    {"Button1",      Button,     "Exit",     { 72,  13,  59,  27}, WindowFont,     NoGroup,  false, 6,  true,  Exit,     false, F::None},
    {"StaticText1",  StaticText, "A=",       {143,  52,  20,  20}, StaticTextFont, Triangle, false, 7,  true,  NoAction, false, F::None},
    {"StaticText3",  StaticText, "C=",       {143, 104,  20,  20}, StaticTextFont, Triangle, false, 8,  true,  NoAction, false, F::None},
    {"StaticText4",  StaticText, "Triangle", {176,  26,  54,  20}, StaticTextFont, Triangle, true,  9,  true,  NoAction, false, F::None},
    {"StaticText5",  StaticText, "Scale",    { 39,  52,  39,  20}, StaticTextFont, Scale,    true,  10, true,  NoAction, false, F::None},
    {"EditC1",       Field,      "4",        {169, 104,  40,  21}, WindowFont,     Triangle, false, 11, true,  NoAction, false, F::Cx},
    {"EditX1",       Field,      "-1",       { 33,  78,  39,  21}, WindowFont,     Scale,    false, 12, true,  NoAction, true,  F::X1},
    {"StaticText6",  StaticText, "B=",       {143,  78,  20,  20}, StaticTextFont, Triangle, false, 13, true,  NoAction, false, F::None},
    {"EditX2",       Field,      "6",        { 85,  78,  39,  21}, WindowFont,     Scale,    false, 14, true,  NoAction, true,  F::X2},
    {"EditY1",       Field,      "-1",       { 33, 104,  39,  21}, WindowFont,     Scale,    false, 15, true,  NoAction, true,  F::Y1},
    {"EditY2",       Field,      "6",        { 85, 104,  39,  21}, WindowFont,     Scale,    false, 16, false, NoAction, false, F::Y2},
    {"StaticText2",  StaticText, "x",        { 13,  78,  10,  20}, StaticTextFont, Scale,    false, 17, true,  NoAction, false, F::None},
    {"StaticText7",  StaticText, "y",        { 13, 104,  11,  20}, StaticTextFont, Scale,    false, 18, true,  NoAction, false, F::None},
    {"StaticText8",  StaticText, "Rotation", { 33, 137,  54,  20}, StaticTextFont, Rotation, true,  19, true,  NoAction, false, F::None},
    {"StaticText9",  StaticText, "\u03B1=",  { 52, 163,  26,  24}, AlphaFont,      Rotation, false, 20, true,  NoAction, false, F::None},
    {"StaticText10", StaticText, "S =",      {137, 163,  23,  20}, StaticTextFont, Rotation, false, 21, true,  NoAction, false, F::None},
    {"EditAlfa",     Field,      "60",       { 85, 163,  39,  21}, WindowFont,     Rotation, false, 22, true,  NoAction, false, F::Alpha},
    {"EditS1",       Field,      "1",        {169, 163,  40,  21}, WindowFont,     Rotation, false, 23, true,  NoAction, false, F::Sx},
    {"EditS2",       Field,      "2",        {221, 163,  40,  21}, WindowFont,     Rotation, false, 24, true,  NoAction, false, F::Sy},
};
// clang-format on

}  // namespace

// The span views the static table, so its pointers stay valid for the whole run and keep
// declaration order.
std::span<const TFormControl> FormControls() { return Controls; }

// Linear search over the table by id. Every id in the table is distinct, so the first match is the
// only one. An unknown id, or an empty one, gives null.
const TFormControl* FormControlOf(std::string_view id) {
    for (const TFormControl& control : Controls)
        if (control.id == id) return &control;
    return nullptr;
}

// None is turned away first because every button and label carries F::None; without this check a
// lookup of None would return the Start button, the first row.
const TFormControl* FormControlOf(TPanelField field) {
    if (field == TPanelField::None) return nullptr;
    // Each field other than None appears in exactly one row, so the first match is the control
    // that holds it.
    for (const TFormControl& control : Controls)
        if (control.field == field) return &control;
    return nullptr;
}

// The chain keeps buttons and enabled fields and leaves out labels and disabled fields. So EditY2,
// tab order 16, is not in it, and Tab goes from EditY1 (15) straight to EditAlfa (22).
std::vector<const TFormControl*> TabChain() {
    std::vector<const TFormControl*> chain;
    for (const TFormControl& control : Controls)
        if (control.kind != TControlKind::StaticText && control.enabled) chain.push_back(&control);
    // Sorting by tabOrder, not by row, gives the visiting order. For example, Exit (6) comes right
    // after EditC2 (5) and before EditC1 (11), although EditC1 is declared later. A stable sort
    // keeps declaration order for equal orders; the table has none.
    std::stable_sort(chain.begin(), chain.end(),
                     [](const TFormControl* a, const TFormControl* b) { return a->tabOrder < b->tabOrder; });
    return chain;
}

// Labels and buttons are left out; a group with no fields, such as None, gives an empty vector.
std::vector<const TFormControl*> GroupFields(TFormGroup group) {
    std::vector<const TFormControl*> fields;
    for (const TFormControl& control : Controls)
        if (control.group == group && control.kind == TControlKind::Field) fields.push_back(&control);
    // Sorts by top, then by left within a row. For Triangle this gives A1, A2 (top 52), B1, B2
    // (78), then C1 before C2 (104, left 169 before 221), although C2 is declared first. Stable,
    // so controls at the same place keep declaration order.
    std::stable_sort(fields.begin(), fields.end(), [](const TFormControl* a, const TFormControl* b) {
        return a->rect.top != b->rect.top ? a->rect.top < b->rect.top : a->rect.left < b->rect.left;
    });
    return fields;
}

}  // namespace kelvane
