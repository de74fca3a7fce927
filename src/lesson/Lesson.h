#pragma once
// TLesson: the lesson behind both front ends, free of Qt and of the browser. It holds the
// panel's field texts as they stand, the picture (500 x 500) and the record of the last Start,
// and decides everything a front end must do about them; the front end hands it what the user
// did and applies what it decides, composing no text, copy or focus rule of its own.
//
// How a front end uses it:
//  - The lesson starts with the form's initial texts (lesson/Form.h); the front end tells it
//    every edit of a field as it happens (SetFieldText), or all texts at once (SetFieldTexts).
//    The answer says whether the out-of-date note changed, so that the picture's description
//    is given again.
//  - Start (the Start button): the outcome says whether the scene was drawn whole, and the
//    message that stopped it, if one did: its box text, second line and the control that
//    takes the focus once the box is closed. Then the picture (Picture().Surface()) is shown
//    and the announcement (Announcement()) said.
//  - Every move of the focus between controls, with how it happened (FocusMoved): the outcome
//    says whether it ran the y2 coupling, y2's new text (the lesson keeps it as the y2 field's
//    text; the front end shows it), what to say after the focus's own speech, or the
//    coupling's message, and whether the press that moved the focus still presses the control
//    it landed on. The focus's return after a message box is no move (WindowActivation).
//    After the coupling's message the focus goes back to the field left, and a mouse press
//    that moved the focus presses nothing (the box takes its release).
//  - The picture's words as asked for: Description(), Parts(), Tooltip(), Announcement() (also
//    for F4), NumbersText() for the Numbers view, WallLines() for the wall view, and the
//    clipboard's contents (CopyPicture(), CopyNumbers()). The words of a Start are made on
//    first use and kept until the next Start.
//  - The commands and their keys, to bind, are in lesson/Commands.h.
//
// Control ids are those of the desktop's object names and the page's element ids:
// Start_Button, Button1, EditA1 ... EditS2 (the 13 fields), and Image1, the picture.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/PanelFields.h"
#include "geometry/SceneRecord.h"
#include "picture/Picture.h"
#include "picture/Surface.h"
#include "words/SceneAnnouncement.h"
#include "words/SceneText.h"

namespace kelvane {

inline constexpr std::string_view StartButtonId = "Start_Button";
inline constexpr std::string_view ExitButtonId = "Button1";
inline constexpr std::string_view PictureId = "Image1";

// The control id of a field ("EditA1" for A x), empty for None; and the field of an id, None
// for a control that is no field.
std::string_view FieldControlId(TPanelField field);
TPanelField FieldOfControl(std::string_view id);
// One of the panel's controls that take the focus: the two buttons and the 13 fields.
bool IsPanelControl(std::string_view id);

// The main text of a message box: the error's text followed by a full stop.
std::string MessageBoxText(const std::string& message);
// What a screen reader hears when the control panel's window is closed: how to bring it back.
std::string PanelClosedAnnouncement();

// A message for the user's box, and where the focus goes once it is closed.
struct TMessage {
    std::string message;     // the error's text, without its full stop
    std::string boxText;     // the box's main text: MessageBoxText(message)
    std::string secondLine;  // where it arose and what usually causes it
    std::string focusAfter;  // the control that takes the focus after the box; empty: it stays where it is
    std::string cause;       // the control that holds the cause, which the box keeps clear of; may be empty
};

struct TStartOutcome {
    bool completed = false;           // the whole scene was drawn
    std::optional<TMessage> message;  // the message that stopped it
};

// How the focus came to move. WindowActivation: the window lost or regained the activation,
// a popup took the focus, or the focus came back after a message box: no move between controls.
enum class TFocusReason { Tab, Backtab, Mouse, Other, WindowActivation };

struct TFocusMove {
    std::string from;  // the control that had the focus
    std::string to;    // the control that has it now
    TFocusReason reason = TFocusReason::Other;
};

struct TFocusOutcome {
    bool coupled = false;               // the move ran the y2 coupling
    std::optional<std::string> y2Text;  // y2's new text, which the y2 field shows from now on
    bool noteChanged = false;           // the out-of-date note changed with y2
    std::string announcement;           // said after the focus's own speech; empty: nothing
    // The coupling's message. After a click the focus stays on the control clicked, and the
    // click still presses it: the handler ends, the user's act does not. After a key the focus
    // goes back to the field left.
    std::optional<TMessage> message;
};

// A box on the picture, in pixels, corners included; none when no pixel of it is on the surface.
struct TPixelRect {
    std::int32_t left = 0, top = 0, right = -1, bottom = -1;
    bool Empty() const { return left > right || top > bottom; }
};

// One part of the picture for assistive technology: its name, its words and where it stands.
struct TPicturePart {
    TScenePartKind kind;
    std::string name;
    std::string description;
    TPixelRect area;  // empty where none of it is on the surface
};

// What goes on the clipboard.
struct TCopy {
    const TSurface* surface = nullptr;  // the picture, for "Copy picture"; null for the numbers alone
    std::int32_t pixelsPerMetre = 0;    // the picture's resolution for its PNG; 0: none given
    std::string text;                   // text/plain
    std::string html;                   // text/html; empty: none
    std::string announcement;           // what a screen reader hears once it is copied
};

class TLesson {
public:
    TLesson();

    // The field texts: all at once, or one field's edit. True when the out-of-date note changed.
    bool SetFieldTexts(const TFieldTexts& texts);
    bool SetFieldText(TPanelField field, std::string text);
    const TFieldTexts& FieldTexts() const { return texts_; }
    const std::string& FieldText(TPanelField field) const { return kelvane::FieldText(texts_, field); }

    // The Start command over the texts as they stand.
    TStartOutcome Start();
    // A move of the focus from one control to another.
    TFocusOutcome FocusMoved(const TFocusMove& move);

    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    // How far the last Start got and what it read and worked out.
    const TSceneRecord& Scene() const { return scene_; }

    // Where the fields differ from what the last Start read: a sentence saying so and which
    // fields changed, and those fields in the panel's order; empty while the picture shows them.
    const std::string& OutOfDateNote() const { return note_; }
    std::vector<TPanelField> ChangedFields() const;

    // The last Start's words, made once on first use: description, parts, announcement.
    const TPictureWords& Words() const;
    // The picture's description, the out-of-date note first.
    std::string Description() const;
    // The parts, each with its box on the surface.
    std::vector<TPicturePart> Parts() const;
    // The tooltip: the numbers by the reading rule, the note first.
    std::string Tooltip() const;
    // What a screen reader hears after a Start, and again on F4.
    const std::string& Announcement() const { return Words().announcement; }
    // The Numbers view's text in the reading or the full digits, the note first.
    std::string NumbersText(TNumbersView view) const;
    // The wall view's lines beside the picture.
    std::vector<std::string> WallLines() const;
    // The clipboard's contents for "Copy picture" (Ctrl+C) and for "Copy numbers".
    TCopy CopyPicture() const;
    TCopy CopyNumbers() const;
    // The picture's print form (lesson/PictureFile.h) with the same numbers, for a sharp printed worksheet.
    TCopy CopyPrintPicture() const;

private:
    bool UpdateNote();
    // The last Start's report, worked out once for all its words.
    const TSceneReport& Report() const;

    TPicture picture_;
    TSceneRecord scene_;
    TFieldTexts texts_;
    std::string note_;
    mutable std::optional<TSceneReport> report_;
    mutable std::optional<TPictureWords> words_;
    mutable TSurface printForm_;  // made anew for each copy of it
};

}  // namespace kelvane
