// The browser core's exports: the Start and the y2 coupling over the program's own picture
// layer, and the words the page shows, each as plain C functions over the core's memory for
// the JavaScript interface (src/web/core-api.js). The page composes nothing itself: every
// message, second line, description and number comes from here.
//
// A call keeps its results until the next one: texts in numbered slots (a slot without a
// text reads as null), the picture as R, G, B, 255 bytes, ready for an ImageData.

#include <emscripten/emscripten.h>
#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "geometry/PanelFields.h"
#include "picture/Coupling.h"
#include "picture/Picture.h"
#include "picture/Start.h"
#include "words/SceneAnnouncement.h"
#include "words/SceneText.h"
#include "words/WallText.h"

namespace kelvane {
namespace {

// The slots of the texts, as src/web/core-api.js reads them; the parts follow, two a part.
enum TSlot : int {
    Message,
    SecondLine,
    Field,
    Description,
    Announcement,
    Numbers,
    NumbersHtml,
    Y2,
    FieldName,
    FieldDescription,
    FieldId,
    OutOfDate,
    Wall,
    CopiedText,
    PartSlots
};

struct TText {
    bool present = false;
    std::string text;
};

struct TCore {
    TCore() {
        picture.SetDrawSize(SurfaceWidth, SurfaceHeight);
        warmPicture.SetDrawSize(SurfaceWidth, SurfaceHeight);
    }

    TPicture picture;  // the desktop's surface, white until the first Start
    std::vector<TText> slots = std::vector<TText>(PartSlots);
    std::size_t parts = 0;
    std::vector<std::uint8_t> rgba;
    TPicture warmPicture;  // the warm-up's Starts, on their own: nothing of the core's state
    std::vector<std::uint8_t> warmRgba;
    TSceneRecord last;   // the last Start's record, whose words are made when asked for
    TFieldTexts fields;  // the panel's texts as they stand now
    std::string note;    // the out-of-date note of the last Start against them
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

void ClearSlots() {
    for (TText& slot : Core().slots) slot = {};
    Core().parts = 0;
}

// The element ids of the panel's fields in the page: the desktop's control names.
const char* ElementId(TPanelField field) {
    switch (field) {
        case TPanelField::None: return nullptr;
        case TPanelField::Ax: return "EditA1";
        case TPanelField::Ay: return "EditA2";
        case TPanelField::Bx: return "EditB1";
        case TPanelField::By: return "EditB2";
        case TPanelField::Cx: return "EditC1";
        case TPanelField::Cy: return "EditC2";
        case TPanelField::X1: return "EditX1";
        case TPanelField::X2: return "EditX2";
        case TPanelField::Y1: return "EditY1";
        case TPanelField::Y2: return "EditY2";
        case TPanelField::Alpha: return "EditAlfa";
        case TPanelField::Sx: return "EditS1";
        case TPanelField::Sy: return "EditS2";
    }
    return nullptr;
}

void SetField(TPanelField field) {
    if (const char* id = ElementId(field)) Set(Field, id);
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

// The note before a text that describes the picture, as the desktop puts it: a line of its
// own, or two before the Numbers text; nothing when the picture shows the fields.
std::string NoteBefore(const char* separator) {
    const std::string& note = Core().note;
    return note.empty() ? std::string() : note + separator;
}

// The picture's words: its description (after the out-of-date note) and parts, and the
// announcement.
void SetPictureWords(const TSceneRecord& scene) {
    TPictureWords words = PictureWords(scene);
    Set(Description, NoteBefore("\n") + words.description);
    Set(Announcement, std::move(words.announcement));
    const std::vector<TScenePartText>& parts = words.parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Set(PartSlots + 2 * static_cast<int>(i), parts[i].name);
        Set(PartSlots + 2 * static_cast<int>(i) + 1, parts[i].description);
    }
    Core().parts = parts.size();
}

// The scene's numbers as the Numbers view shows them (after the out-of-date note), in the
// reading form or in full digits.
void SetNumbers(const TSceneRecord& scene, TNumbersView view) {
    Set(Numbers, NoteBefore("\n\n") + NumbersText(scene, view));
}

// The numbers as they are copied: the text (the reading form, then the full digits) and the
// HTML tables, where there are any.
void SetCopied(const TSceneRecord& scene) {
    Set(CopiedText, CopiedNumbersText(scene));
    if (std::string html = kelvane::NumbersHtml(scene); !html.empty()) Set(NumbersHtml, std::move(html));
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

// The Start over the 13 field texts in the panel's order (A x, A y, B x, B y, C x, C y, x1,
// x2, y1, y2, α, S x, S y): 1 when it drew the whole scene, 0 when a message stopped it (the
// message, its second line and the field at fault in their slots). The picture drawn so far
// is kept either way, and the record for kelvane_words.
EMSCRIPTEN_KEEPALIVE int kelvane_start(const char* bytes, const std::int32_t* lengths) {
    ClearSlots();
    TCore& core = Core();
    core.last = StartScene(core.picture, ReadTexts<FieldCount>(bytes, lengths));
    const TSceneRecord& scene = core.last;
    core.fields = scene.texts;  // what the Start read is what the fields hold
    core.note.clear();
    SetRgba(core.picture.Surface());
    if (scene.errorKind == TErrorKind::None) return 1;
    Set(Message, scene.message);
    const TMessagePlace place = StartMessagePlace(scene);
    Set(SecondLine, place.detail);
    SetField(place.field);
    return 0;
}

// A Start over the texts with every word of it made, on a picture and a record of its own,
// all thrown away but its picture as R, G, B, 255 (kelvane_warm_rgba): the page runs it while
// it idles before the first Start, so that the browser compiles the code of a Start before
// the first click. The core's picture, record, texts and slots stay as they are.
EMSCRIPTEN_KEEPALIVE void kelvane_warm_up(const char* bytes, const std::int32_t* lengths) {
    TCore& core = Core();
    const TSceneRecord scene = StartScene(core.warmPicture, ReadTexts<FieldCount>(bytes, lengths));
    SetRgba(core.warmPicture.Surface(), core.warmRgba);
    const TSceneReport report = ReportScene(scene);
    PictureWords(scene, report);
    SceneNumbers(scene, report);
    for (const TNumbersView view : {TNumbersView::Reading, TNumbersView::FullDigits}) NumbersText(scene, view);
    CopiedNumbersText(scene);
    kelvane::NumbersHtml(scene);
    WallLines(scene);
    if (scene.errorKind != TErrorKind::None) StartMessagePlace(scene);
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kelvane_warm_rgba() { return Core().warmRgba.data(); }

// The words of the last Start, made only when the page asks for them: a Start is a few
// times quicker without them. The picture's words (read after every Start) and its numbers
// (read when shown or copied) each on their own.
EMSCRIPTEN_KEEPALIVE void kelvane_words() {
    ClearSlots();
    SetPictureWords(Core().last);
}
// The numbers: 0 in the reading form, 1 in full digits.
EMSCRIPTEN_KEEPALIVE void kelvane_numbers(int fullDigits) {
    ClearSlots();
    SetNumbers(Core().last, fullDigits ? TNumbersView::FullDigits : TNumbersView::Reading);
}

// The numbers as they are copied, beside the picture or alone.
EMSCRIPTEN_KEEPALIVE void kelvane_copied() {
    ClearSlots();
    SetCopied(Core().last);
}

// The words of the scene before the first Start: the description, parts and numbers.
EMSCRIPTEN_KEEPALIVE void kelvane_idle() {
    ClearSlots();
    const TSceneRecord idle;
    SetPictureWords(idle);
    SetNumbers(idle, TNumbersView::Reading);
}

// The panel's 13 texts as they stand now, in the Start's order: 1 when the out-of-date note
// changed with them (the picture's words and the Numbers text change too), 0 when not; the
// note in its slot, empty while the picture shows the fields.
EMSCRIPTEN_KEEPALIVE int kelvane_field_texts(const char* bytes, const std::int32_t* lengths) {
    ClearSlots();
    TCore& core = Core();
    core.fields = ReadTexts<FieldCount>(bytes, lengths);
    std::string note = core.last.started ? OutOfDateNote(core.last.texts, core.fields) : std::string();
    const bool changed = note != core.note;
    core.note = std::move(note);
    Set(OutOfDate, core.note);
    return changed ? 1 : 0;
}

// What is said again of the last Start (F4): its announcement.
EMSCRIPTEN_KEEPALIVE void kelvane_say_again() {
    ClearSlots();
    Set(Announcement, SceneAnnouncement(Core().last));
}

// The words beside the picture on the wall, one a line.
EMSCRIPTEN_KEEPALIVE void kelvane_wall_lines() {
    ClearSlots();
    std::string lines;
    for (const std::string& line : WallLines(Core().last)) lines += line + "\n";
    Set(Wall, std::move(lines));
}

// The y2 text from the texts of x1, x2 and y1: 1 with it in its slot, and in the
// announcement's slot what is said of it when it differs from the fourth text, y2 as its
// field shows it; or 0 with the message, its second line and the field at fault.
EMSCRIPTEN_KEEPALIVE int kelvane_couple_y2(const char* bytes, const std::int32_t* lengths) {
    ClearSlots();
    const auto texts = ReadTexts<4>(bytes, lengths);
    const TSurface& surface = Core().picture.Surface();
    const TCouplingResult result = CoupleY2(texts[0], texts[1], texts[2], surface.Width(), surface.Height());
    if (result.done) {
        Set(Y2, result.y2Text);
        if (std::string said = Y2Announcement(texts[3], result.y2Text); !said.empty())
            Set(Announcement, std::move(said));
        return 1;
    }
    Set(Message, result.message);
    const TMessagePlace place = CouplingMessagePlace(result.errorKind, result.field, result.fieldText);
    Set(SecondLine, place.detail);
    SetField(place.field);
    return 0;
}

// The words of field i of the panel's 13 (its name, description and element id in their
// slots); 0 past the last.
EMSCRIPTEN_KEEPALIVE int kelvane_field_words(int i) {
    ClearSlots();
    if (i < 0 || i >= static_cast<int>(std::size(PanelFieldWords))) return 0;
    const TPanelFieldWords& words = PanelFieldWords[i];
    Set(FieldName, words.name);
    Set(FieldDescription, words.description);
    Set(FieldId, ElementId(words.field));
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
EMSCRIPTEN_KEEPALIVE int kelvane_part_count() { return static_cast<int>(Core().parts); }

// The picture of the last Start.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kelvane_rgba() { return Core().rgba.data(); }
EMSCRIPTEN_KEEPALIVE int kelvane_width() { return Core().picture.Surface().Width(); }
EMSCRIPTEN_KEEPALIVE int kelvane_height() { return Core().picture.Surface().Height(); }

}  // extern "C"
