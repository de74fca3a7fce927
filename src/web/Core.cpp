// The browser core's exports: one lesson (lesson/Lesson.h) behind plain C functions over the
// core's memory, for the JavaScript interface (src/web/core-api.js). The page hands the lesson
// every edit, focus move and Start, and shows what it decides: every message, second line,
// description, number, copy, focus after a message and key binding comes from here.
//
// A call keeps its results until the next one: texts in numbered slots (a slot without a
// text reads as null), numbers in numbered values, the picture as R, G, B, 255 bytes, ready
// for an ImageData.

#include <emscripten/emscripten.h>
#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geometry/PanelFields.h"
#include "lesson/Commands.h"
#include "lesson/Lesson.h"
#include "lesson/PictureFile.h"

namespace kelvane {
namespace {

// The slots of the texts, as src/web/core-api.js reads them; the list's items follow, two a
// part (its name and description), or one a line of the wall view.
enum TSlot : int {
    Message,
    BoxText,
    SecondLine,
    FocusAfter,
    Description,
    Announcement,
    Numbers,
    Html,
    Y2,
    FieldName,
    FieldDescription,
    FieldId,
    CommandName,
    CommandText,
    KeyName,
    ListSlots
};

// The numbers beside the texts, as src/web/core-api.js reads them.
enum TValue : int {
    Coupled,
    NoteChanged,
    ListCount,
    PixelsPerMetre,
    Checkable,
    OnPage,
    Ctrl,
    Shift,
    Places,
    BrowserKeeps,
    ValueCount
};

struct TText {
    bool present = false;
    std::string text;
};

struct TCore {
    TLesson lesson;
    std::vector<TText> slots = std::vector<TText>(ListSlots);
    std::array<std::int32_t, ValueCount> values{};
    std::vector<std::uint8_t> rgba;
    TLesson warmLesson;  // the warm-up's Starts, on their own: nothing of the lesson's state
    std::vector<std::uint8_t> warmRgba;
    std::vector<std::uint8_t> png;  // the last PNG given its resolution
};

TCore& Core() {
    static TCore core;
    return core;
}

void Set(int slot, std::string text) {
    std::vector<TText>& slots = Core().slots;
    if (slot >= static_cast<int>(slots.size())) slots.resize(static_cast<std::size_t>(slot) + 1);
    slots[static_cast<std::size_t>(slot)] = {true, std::move(text)};
}

void SetValue(TValue value, std::int32_t number) { Core().values[value] = number; }

void Clear() {
    for (TText& slot : Core().slots) slot = {};
    Core().values = {};
}

// The texts as the page wrote them: one after another, UTF-8, with their lengths in bytes.
template <std::size_t N>
std::array<std::string, N> ReadTexts(const char* bytes, const std::int32_t* lengths) {
    std::array<std::string, N> texts;
    for (std::size_t i = 0; i < N; ++i) {
        const auto length = static_cast<std::size_t>(lengths[i] < 0 ? 0 : lengths[i]);
        texts[i].assign(bytes, length);
        bytes += length;
    }
    return texts;
}

void SetMessage(const TMessage& message) {
    Set(Message, message.message);
    Set(BoxText, message.boxText);
    Set(SecondLine, message.secondLine);
    if (!message.focusAfter.empty()) Set(FocusAfter, message.focusAfter);
}

void SetList(const std::vector<std::string>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) Set(ListSlots + static_cast<int>(i), items[i]);
    SetValue(ListCount, static_cast<std::int32_t>(items.size()));
}

// How the page names the focus's ways of moving (src/web/core-api.js).
TFocusReason FocusReason(int reason) {
    switch (reason) {
        case 0: return TFocusReason::Tab;
        case 1: return TFocusReason::Backtab;
        case 2: return TFocusReason::Mouse;
        case 4: return TFocusReason::WindowActivation;
        default: return TFocusReason::Other;
    }
}

// The commands by the names the page binds them under.
const char* CommandId(TCommand command) {
    switch (command) {
        case TCommand::CopyPicture: return "CopyPicture";
        case TCommand::CopyNumbers: return "CopyNumbers";
        case TCommand::CopyPrintPicture: return "CopyPrintPicture";
        case TCommand::Numbers: return "Numbers";
        case TCommand::FullDigits: return "FullDigits";
        case TCommand::WallView: return "WallView";
        case TCommand::ShowPanel: return "ShowPanel";
        case TCommand::SayResultAgain: return "SayResultAgain";
        case TCommand::Leave: return "Leave";
        case TCommand::PictureMenu: return "PictureMenu";
    }
    return "";
}

#ifdef __wasm_simd128__
// Four pixels from the first 12 of 16 bytes (B, G, R each) as R, G, B, 255.
inline v128_t RgbaOfFour(const std::uint8_t* in) {
    const v128_t order = wasm_i8x16_make(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const v128_t opaque = wasm_i32x4_splat(static_cast<std::int32_t>(0xff000000u));
    return wasm_v128_or(wasm_i8x16_swizzle(wasm_v128_load(in), order), opaque);
}
#endif

// The pixels of one row, B, G, R each, as R, G, B, 255.
void RgbaRow(const std::uint8_t* in, std::uint8_t* out, std::int32_t width) {
    std::int32_t x = 0;
#ifdef __wasm_simd128__
    // Sixteen pixels a step, four to a vector; each load takes 16 bytes for 12, so the last
    // step stops two pixels short of the row's end, to read nothing beyond it.
    for (; x + 18 <= width; x += 16, in += 48, out += 64) {
        wasm_v128_store(out, RgbaOfFour(in));
        wasm_v128_store(out + 16, RgbaOfFour(in + 12));
        wasm_v128_store(out + 32, RgbaOfFour(in + 24));
        wasm_v128_store(out + 48, RgbaOfFour(in + 36));
    }
#endif
    for (; x < width; ++x, in += 3, out += 4) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = 255;
    }
}

// The surface as R, G, B, 255 rows, without the rows' padding.
void SetRgba(const TSurface& surface, std::vector<std::uint8_t>& rgba = Core().rgba) {
    const std::int32_t width = surface.Width(), height = surface.Height();
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::int32_t y = 0; y < height; ++y)
        RgbaRow(surface.ScanLine(y), rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4,
                width);
}

}  // namespace
}  // namespace kelvane

using namespace kelvane;

extern "C" {

// The panel's 13 field texts at once, in the Start's order (A x, A y, B x, B y, C x, C y, x1,
// x2, y1, y2, α, S x, S y): 1 when the out-of-date note changed with them.
EMSCRIPTEN_KEEPALIVE int kelvane_field_texts(const char* bytes, const std::int32_t* lengths) {
    Clear();
    return Core().lesson.SetFieldTexts(ReadTexts<FieldCount>(bytes, lengths)) ? 1 : 0;
}

// One field's edit, its control id and its text: 1 when the out-of-date note changed.
EMSCRIPTEN_KEEPALIVE int kelvane_field_edited(const char* bytes, const std::int32_t* lengths) {
    Clear();
    auto [id, text] = ReadTexts<2>(bytes, lengths);
    return Core().lesson.SetFieldText(FieldOfControl(id), std::move(text)) ? 1 : 0;
}

// The Start over the field texts as the lesson holds them: 1 when it drew the whole scene, 0
// when a message stopped it (its text, box text, second line and the control that takes the
// focus after it in their slots). The picture drawn so far is kept either way.
EMSCRIPTEN_KEEPALIVE int kelvane_start() {
    Clear();
    TLesson& lesson = Core().lesson;
    const TStartOutcome outcome = lesson.Start();
    SetRgba(lesson.Picture().Surface());
    if (outcome.message) SetMessage(*outcome.message);
    return outcome.completed ? 1 : 0;
}

// A Start over the 13 texts with every word of it made, in a lesson of its own, all thrown
// away but its picture as R, G, B, 255 (kelvane_warm_rgba): the page runs it while it idles
// before the first Start, so that the browser compiles the code of a Start before the first
// click. The lesson's texts, picture, record, note and the slots stay as they are.
EMSCRIPTEN_KEEPALIVE void kelvane_warm_up(const char* bytes, const std::int32_t* lengths) {
    TCore& core = Core();
    TLesson& lesson = core.warmLesson;
    lesson.SetFieldTexts(ReadTexts<FieldCount>(bytes, lengths));
    lesson.Start();
    SetRgba(lesson.Picture().Surface(), core.warmRgba);
    lesson.Words();
    lesson.Tooltip();
    for (const TNumbersView view : {TNumbersView::Reading, TNumbersView::FullDigits}) lesson.NumbersText(view);
    lesson.WallLines();
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kelvane_warm_rgba() { return Core().warmRgba.data(); }

// A move of the focus from one control to another (their ids; the reason as the page numbers
// it): whether it coupled y2, y2's new text, whether the note changed, what is said after the
// focus's own speech, and the coupling's message with the control to focus after it (none
// after a click: the focus stays on the control clicked, and the click still presses it).
EMSCRIPTEN_KEEPALIVE void kelvane_focus_moved(const char* bytes, const std::int32_t* lengths, int reason) {
    Clear();
    auto [from, to] = ReadTexts<2>(bytes, lengths);
    const TFocusOutcome outcome = Core().lesson.FocusMoved({std::move(from), std::move(to), FocusReason(reason)});
    SetValue(Coupled, outcome.coupled);
    SetValue(NoteChanged, outcome.noteChanged);
    if (outcome.y2Text) Set(Y2, *outcome.y2Text);
    if (!outcome.announcement.empty()) Set(Announcement, outcome.announcement);
    if (outcome.message) SetMessage(*outcome.message);
}

// The picture's words: its description (the out-of-date note first), its parts and the
// announcement of the last Start (also what F4 says again). Made when asked for: a Start is a
// few times quicker without them.
EMSCRIPTEN_KEEPALIVE void kelvane_words() {
    Clear();
    const TLesson& lesson = Core().lesson;
    Set(Description, lesson.Description());
    Set(Announcement, lesson.Announcement());
    std::vector<std::string> parts;
    for (const TScenePartText& part : lesson.Words().parts) {
        parts.push_back(part.name);
        parts.push_back(part.description);
    }
    SetList(parts);
}

// The announcement alone, for F4.
EMSCRIPTEN_KEEPALIVE void kelvane_say_again() {
    Clear();
    Set(Announcement, Core().lesson.Announcement());
}

// The Numbers view's text: 0 in the reading form, 1 in full digits.
EMSCRIPTEN_KEEPALIVE void kelvane_numbers(int fullDigits) {
    Clear();
    Set(Numbers, Core().lesson.NumbersText(fullDigits ? TNumbersView::FullDigits : TNumbersView::Reading));
}

// What goes on the clipboard: 1 for the picture with its numbers, 0 for the numbers alone;
// the text, the HTML (where there is any), what is said once it is copied, and the picture's
// resolution for its PNG (0: none given).
EMSCRIPTEN_KEEPALIVE void kelvane_copy(int picture) {
    Clear();
    const TLesson& lesson = Core().lesson;
    TCopy copy = picture ? lesson.CopyPicture() : lesson.CopyNumbers();
    Set(Numbers, std::move(copy.text));
    if (!copy.html.empty()) Set(Html, std::move(copy.html));
    Set(Announcement, std::move(copy.announcement));
    SetValue(PixelsPerMetre, copy.surface ? copy.pixelsPerMetre : 0);
}

// The PNG of `length` bytes at `png` with its resolution in pixels per metre: the length of
// the new PNG (kelvane_png), 0 when the bytes are no PNG.
EMSCRIPTEN_KEEPALIVE int kelvane_png_resolution(const std::uint8_t* png, int length, int pixelsPerMetre) {
    std::vector<std::uint8_t>& result = Core().png;
    result = PngWithResolution({png, static_cast<std::size_t>(length < 0 ? 0 : length)}, pixelsPerMetre);
    return static_cast<int>(result.size());
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kelvane_png() { return Core().png.data(); }

// The words beside the picture on the wall, one a line.
EMSCRIPTEN_KEEPALIVE void kelvane_wall_lines() {
    Clear();
    SetList(Core().lesson.WallLines());
}

// Command i of the lesson's commands table (its name, menu text, whether it is checked and
// whether the page has it); 0 past the last.
EMSCRIPTEN_KEEPALIVE int kelvane_command(int i) {
    Clear();
    if (i < 0 || i >= static_cast<int>(std::size(Commands))) return 0;
    const TCommandInfo& info = Commands[i];
    Set(CommandName, CommandId(info.command));
    Set(CommandText, info.text);
    SetValue(Checkable, info.checkable);
    SetValue(OnPage, info.onPage);
    return 1;
}

// Key binding i: the key as a browser's keyboard event names it, its modifiers, the command,
// where it works (TKeyPlace bits) and whether a browser keeps it; 0 past the last.
EMSCRIPTEN_KEEPALIVE int kelvane_key_binding(int i) {
    Clear();
    if (i < 0 || i >= static_cast<int>(std::size(KeyBindings))) return 0;
    const TKeyBinding& binding = KeyBindings[i];
    Set(KeyName, BrowserKey(binding.key.name));
    Set(CommandText, KeyText(binding.key));
    Set(CommandName, CommandId(binding.command));
    SetValue(Ctrl, binding.key.ctrl);
    SetValue(Shift, binding.key.shift);
    SetValue(Places, binding.places);
    SetValue(BrowserKeeps, binding.browserKeeps);
    return 1;
}

// The words of field i of the panel's 13 (its name, description and control id in their
// slots); 0 past the last.
EMSCRIPTEN_KEEPALIVE int kelvane_field_words(int i) {
    Clear();
    if (i < 0 || i >= static_cast<int>(std::size(PanelFieldWords))) return 0;
    const TPanelFieldWords& words = PanelFieldWords[i];
    Set(FieldName, words.name);
    Set(FieldDescription, words.description);
    Set(FieldId, std::string(FieldControlId(words.field)));
    return 1;
}

// A text slot: its bytes and their number, -1 for a slot without a text.
EMSCRIPTEN_KEEPALIVE const char* kelvane_text(int slot) {
    const std::vector<TText>& slots = Core().slots;
    return slot >= 0 && slot < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(slot)].text.data()
                                                              : nullptr;
}
EMSCRIPTEN_KEEPALIVE int kelvane_text_length(int slot) {
    const std::vector<TText>& slots = Core().slots;
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || !slots[static_cast<std::size_t>(slot)].present) return -1;
    return static_cast<int>(slots[static_cast<std::size_t>(slot)].text.size());
}
EMSCRIPTEN_KEEPALIVE int kelvane_value(int value) {
    return value >= 0 && value < ValueCount ? Core().values[static_cast<std::size_t>(value)] : 0;
}

// The picture of the last Start.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kelvane_rgba() { return Core().rgba.data(); }
EMSCRIPTEN_KEEPALIVE int kelvane_width() { return Core().lesson.Picture().Surface().Width(); }
EMSCRIPTEN_KEEPALIVE int kelvane_height() { return Core().lesson.Picture().Surface().Height(); }

}  // extern "C"
