#pragma once
// The control panel's form as data, one row per control in declaration order: its id (the
// control's name, also the page's element id), kind, caption or initial text, rectangle,
// font, group, Tab order, whether it is enabled, what its click runs, whether leaving it
// couples y2, and the field it holds. The desktop's panel builds itself from this table and
// the web page's panel is generated from it; nothing else keeps a copy.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "geometry/PanelFields.h"

namespace kelvane {

enum class TControlKind { Button, Field, StaticText };

// The blocks of the panel, each under a heading.
enum class TFormGroup { None, Triangle, Scale, Rotation };

// What a button's click runs.
enum class TControlAction { None, Start, Exit };

struct TControlRect {
    int left, top, width, height;  // pixels in the window's client area
};

struct TControlFont {
    const char* family;
    int pixelSize;  // the character height
    bool bold;
};

struct TFormControl {
    const char* id;
    TControlKind kind;
    const char* text;  // a button's or label's caption, a field's initial text; UTF-8
    TControlRect rect;
    TControlFont font;
    TFormGroup group;
    bool heading;  // the label that heads its group, which a screen reader names the group by
    int tabOrder;  // its place in the Tab order; labels and disabled fields take no focus
    bool enabled;
    TControlAction action;
    bool couplesY2;  // leaving the field for another control recomputes y2
    TPanelField field;
};

// The window: its caption, the size of its client area (the outer 290 x 230 of a window with
// the usual frame), and the font of its buttons and fields.
inline constexpr const char* FormCaption = "Control panel";
inline constexpr int FormClientWidth = 282, FormClientHeight = 203;
inline constexpr TControlFont WindowFont{"Liberation Sans", 10, false};

// Every control, in declaration order.
std::span<const TFormControl> FormControls();

// The control of that id, or of that field; null when there is none.
const TFormControl* FormControlOf(std::string_view id);
const TFormControl* FormControlOf(TPanelField field);

// The controls the Tab key visits, in its order: the enabled buttons and fields.
std::vector<const TFormControl*> TabChain();

// The fields under each heading as they stand, row by row from the top, then left to right.
std::vector<const TFormControl*> GroupFields(TFormGroup group);

}  // namespace kelvane
