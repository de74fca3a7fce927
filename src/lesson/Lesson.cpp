#include "lesson/Lesson.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "geometry/Figures.h"
#include "lesson/Commands.h"
#include "lesson/Form.h"
#include "lesson/PictureFile.h"
#include "numerics/Errors.h"
#include "picture/Coupling.h"
#include "picture/Start.h"
#include "words/WallText.h"

namespace kelvane {

namespace {

// Leaving one of these for another control of the panel derives y2 again.
bool Couples(TPanelField field) {
    const TFormControl* control = FormControlOf(field);
    return control && control->couplesY2;
}

// The smallest box holding the points, widened by dx to the left and right, dy up and down,
// cut to the width x height surface.
TPixelRect BoxOnSurface(std::initializer_list<TPixelPoint> points, std::int64_t dx, std::int64_t dy, std::int64_t width,
                        std::int64_t height) {
    std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    for (const TPixelPoint& p : points) {
        left = std::min<std::int64_t>(left, p.x - dx);
        right = std::max<std::int64_t>(right, p.x + dx);
        top = std::min<std::int64_t>(top, p.y - dy);
        bottom = std::max<std::int64_t>(bottom, p.y + dy);
    }
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min(right, width - 1);
    bottom = std::min(bottom, height - 1);
    if (left > right || top > bottom) return {};
    return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
            static_cast<std::int32_t>(bottom)};
}

}  // namespace

std::string_view FieldControlId(TPanelField field) {
    const TFormControl* control = FormControlOf(field);
    return control ? control->id : std::string_view();
}

TPanelField FieldOfControl(std::string_view id) {
    const TFormControl* control = FormControlOf(id);
    return control ? control->field : TPanelField::None;
}

bool IsPanelControl(std::string_view id) {
    const TFormControl* control = FormControlOf(id);
    return control && control->kind != TControlKind::StaticText;
}

std::string MessageBoxText(const std::string& message) { return message + "."; }

std::string PanelClosedAnnouncement() {
    for (const TKeyBinding& binding : KeyBindings)
        if (binding.command == TCommand::ShowPanel)
            return "The control panel is closed. " + KeyText(binding.key) + " brings it back.";
    return "The control panel is closed.";
}

TLesson::TLesson() {
    picture_.SetDrawSize(SurfaceWidth, SurfaceHeight);
    // The fields' initial texts, from the form.
    for (const TFormControl& control : FormControls())
        if (control.field != TPanelField::None) kelvane::FieldText(texts_, control.field) = control.text;
}

bool TLesson::SetFieldTexts(const TFieldTexts& texts) {
    texts_ = texts;
    return UpdateNote();
}

bool TLesson::SetFieldText(TPanelField field, std::string text) {
    if (field == TPanelField::None) return false;
    kelvane::FieldText(texts_, field) = std::move(text);
    return UpdateNote();
}

bool TLesson::UpdateNote() {
    std::string note = scene_.started ? kelvane::OutOfDateNote(scene_.texts, texts_) : std::string();
    if (note == note_) return false;
    note_ = std::move(note);
    return true;
}

std::vector<TPanelField> TLesson::ChangedFields() const {
    std::vector<TPanelField> changed;
    if (!scene_.started) return changed;
    for (const TPanelFieldWords& words : PanelFieldWords)
        if (!SameFieldText(words.field, kelvane::FieldText(scene_.texts, words.field),
                           kelvane::FieldText(texts_, words.field)))
            changed.push_back(words.field);
    return changed;
}

TStartOutcome TLesson::Start() {
    scene_ = StartScene(picture_, texts_);
    report_.reset();
    words_.reset();
    UpdateNote();
    TStartOutcome outcome;
    outcome.completed = scene_.errorKind == TErrorKind::None;
    if (outcome.completed) return outcome;
    const TMessagePlace place = StartMessagePlace(scene_);
    // A disabled field (the greyed y2) takes no focus: the focus then stays where it was.
    const TFormControl* control = FormControlOf(place.field);
    const std::string_view focus = control && control->enabled ? control->id : std::string_view();
    outcome.message = TMessage{scene_.message, MessageBoxText(scene_.message), place.detail, std::string(focus),
                               control ? std::string(control->id) : std::string()};
    return outcome;
}

TFocusOutcome TLesson::FocusMoved(const TFocusMove& move) {
    TFocusOutcome outcome;
    const TPanelField left = FieldOfControl(move.from);
    // Only a move to another control of the panel: not the window's activation, not the picture.
    if (move.reason == TFocusReason::WindowActivation || !Couples(left) || move.to == move.from ||
        !IsPanelControl(move.to))
        return outcome;
    outcome.coupled = true;
    const TCouplingResult result =
        CoupleY2(FieldText(TPanelField::X1), FieldText(TPanelField::X2), FieldText(TPanelField::Y1),
                 picture_.Surface().Width(), picture_.Surface().Height());
    if (!result.done) {
        const TMessagePlace place = CouplingMessagePlace(result.errorKind, result.field, result.fieldText);
        // A click named the control the user wants: the focus stays there, and the click still
        // presses it (a click on Start starts), so that what is typed next goes where the user
        // clicked. A key named none: the focus goes back to the field left, to be mended, as
        // after a Start's message. The box keeps clear of the field left, which holds the cause.
        const std::string focusAfter = move.reason == TFocusReason::Mouse ? std::string() : move.from;
        outcome.message = TMessage{result.message, MessageBoxText(result.message), place.detail, focusAfter, move.from};
        return outcome;
    }
    outcome.announcement = Y2Announcement(FieldText(TPanelField::Y2), result.y2Text);
    outcome.y2Text = result.y2Text;
    outcome.noteChanged = SetFieldText(TPanelField::Y2, result.y2Text);
    return outcome;
}

const TPictureWords& TLesson::Words() const {
    if (!words_) words_ = PictureWords(scene_, Report());
    return *words_;
}

std::string TLesson::Description() const {
    // The note that the picture is out of date comes first, where one reads first.
    return (note_.empty() ? std::string() : note_ + "\n") + Words().description;
}

const TSceneReport& TLesson::Report() const {
    if (!report_) report_ = ReportScene(scene_);
    return *report_;
}

std::string TLesson::Tooltip() const {
    return (note_.empty() ? std::string() : note_ + "\n") + SceneNumbers(scene_, Report());
}

std::vector<TPicturePart> TLesson::Parts() const {
    const std::int64_t width = picture_.Surface().Width(), height = picture_.Surface().Height();
    const auto pixel = [this](const THPoint& p) { return TPixelPoint{picture_.PixelX(p.x), picture_.PixelY(p.y)}; };
    std::vector<TPicturePart> parts;
    for (const TScenePartText& text : Words().parts) {
        TPicturePart part{text.kind, text.name, text.description, {}};
        // Every pixel position below was worked out while the part was drawn: none can fail.
        // Should one fail all the same, the part keeps its words without a place.
        try {
            switch (text.kind) {
                case TScenePartKind::XAxis: {
                    const std::int32_t row = picture_.PixelY(0.0);
                    part.area = BoxOnSurface({{picture_.PixelX(scene_.x1), row}, {picture_.PixelX(scene_.x2), row}}, 0,
                                             TickReach, width, height);
                    break;
                }
                case TScenePartKind::YAxis: {
                    const std::int32_t column = picture_.PixelX(0.0);
                    part.area =
                        BoxOnSurface({{column, picture_.PixelY(scene_.y1)}, {column, picture_.PixelY(scene_.y2)}},
                                     TickReach, 0, width, height);
                    break;
                }
                case TScenePartKind::Triangle:
                case TScenePartKind::RotatedTriangle: {
                    const bool rotated = text.kind == TScenePartKind::RotatedTriangle;
                    part.area =
                        BoxOnSurface({pixel(rotated ? scene_.rotA : scene_.a), pixel(rotated ? scene_.rotB : scene_.b),
                                      pixel(rotated ? scene_.rotC : scene_.c)},
                                     0, 0, width, height);
                    break;
                }
                case TScenePartKind::Centre: {
                    const TPixelPoint s = pixel(scene_.s);
                    // The cross is drawn whole or not at all (MarkPoint); the part's words say why.
                    if (CrossFits(s, CrossArm, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)))
                        part.area = BoxOnSurface({s}, CrossArm, CrossArm, width, height);
                    break;
                }
            }
        } catch (const KelvaneError&) {
            part.area = {};
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

std::string TLesson::NumbersText(TNumbersView view) const {
    return (note_.empty() ? std::string() : note_ + "\n\n") + kelvane::NumbersText(scene_, view);
}

std::vector<std::string> TLesson::WallLines() const { return kelvane::WallLines(scene_); }

TCopy TLesson::CopyPicture() const {
    // The picture with the numbers beside it, so that one paste brings both.
    TCopy copy = CopyNumbers();
    copy.surface = &picture_.Surface();
    copy.pixelsPerMetre = PicturePixelsPerMetre;
    copy.announcement = "Picture copied.";
    return copy;
}

TCopy TLesson::CopyPrintPicture() const {
    TCopy copy = CopyNumbers();
    PrintForm(picture_.Surface(), printForm_);
    copy.surface = &printForm_;
    copy.pixelsPerMetre = PrintPixelsPerMetre;
    copy.announcement = "Picture for print copied.";
    return copy;
}

TCopy TLesson::CopyNumbers() const {
    // The rounded numbers first, then the same in full digits; beside them, for a word
    // processor, the vertices and the matrix as HTML tables that keep their columns.
    TCopy copy;
    copy.text = CopiedNumbersText(scene_);
    copy.html = NumbersHtml(scene_);
    copy.announcement = "Numbers copied.";
    return copy;
}

}  // namespace kelvane
