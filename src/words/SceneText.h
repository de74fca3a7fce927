#pragma once
// The scene of the last Start in words, for the picture's accessible description and its
// tooltip. Pure functions of a TSceneRecord: no window, no Qt.
//
// The record says how far the Start got: Step is the step that was running when a message
// stopped it, or Done. A value is known once its reading step has passed (the vertices after
// ReadTriangle, the window after ReadWindow, ...); the tick plans are those of the drawn
// axes, worked out again from the window.
//
// Numbers are written by the reading rule (ReadingNumber.h): spoken in the description and the
// parts, written in the tooltip and the Numbers window, the full digits beside it there.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry/Figures.h"
#include "geometry/Geometry.h"
#include "geometry/Mapping.h"
#include "geometry/PanelFields.h"
#include "geometry/SceneRecord.h"
#include "geometry/Ticks.h"
#include "numerics/Extended.h"
#include "words/ReadingNumber.h"

namespace kelvane {

// One part of the picture that assistive technology can move to: one figure.
using TScenePartKind = TFigureKind;

struct TScenePartText {
    TScenePartKind kind;
    std::string name;
    std::string description;
};

// The whole scene in plain sentences (UTF-8), with what is not drawn and why.
std::string SceneDescription(const TSceneRecord& scene);
// The figures whose drawing ended, in drawing order, each named and described with its
// numbers and with what of it is not drawn, and why.
std::vector<TScenePartText> SceneParts(const TSceneRecord& scene);
// The scene with every value by the reading rule ("≈" where rounded) and the rotation's matrix
// row by row, one item a line, then what is not drawn: the tooltip's text.
std::string SceneNumbers(const TSceneRecord& scene);

// What a Start drew of each figure: whole, in part or not at all, and for each side, mark or
// axis that is not drawn (and each rule of the ticks that surprises) the rule and the values.
enum class TDrawn { Whole, InPart, None, NotReached };

struct TFigureNote {
    bool missing;      // something of the figure is not drawn
    std::string text;  // a clause: "side B′C′ not drawn: C′ (6.5, 3) lies outside the window, x from -1 to 6"
};

struct TFigureReport {
    TFigureKind kind;
    TDrawn drawn;
    std::vector<TFigureNote> notes;
};

// What the labels of a drawn axis show: for each tick label whether it is seen, off the
// surface or drawn over by a later label, and the same for "*10" with its exponent.
enum class TLabelSight { Seen, OffSurface, Covered };
struct TAxisLabelSight {
    std::vector<std::pair<std::int32_t, TLabelSight>> ticks;  // each tick's number and its sight
    TLabelSight scale = TLabelSight::Seen, exponent = TLabelSight::Seen;
    bool drawn = false;  // the axis's labels were drawn (its tick plan was made)
};
using TAxisPlans = std::array<std::optional<TickPlan>, 2>;

// What a Start drew and did not, worked out once from its record for every text that tells
// of it (the description, the parts, the announcement, the tooltip's numbers, the report):
// the plans of the axes drawn, what their labels show, and one report a figure.
struct TSceneReport {
    TAxisPlans plans;                       // the x axis's, the y axis's: none where not drawn
    std::array<TAxisLabelSight, 2> sights;  // their labels
    std::vector<TFigureReport> figures;     // ReportFigures
};
TSceneReport ReportScene(const TSceneRecord& scene);

// One report a figure, in drawing order; none before the first Start.
std::vector<TFigureReport> ReportFigures(const TSceneRecord& scene);
// SceneDescription, SceneParts and SceneNumbers over the scene's report, made once for all
// (and for SceneAnnouncement and PictureWords).
std::string SceneDescription(const TSceneRecord& scene, const TSceneReport& report);
std::vector<TScenePartText> SceneParts(const TSceneRecord& scene, const TSceneReport& report);
std::string SceneNumbers(const TSceneRecord& scene, const TSceneReport& report);
// The report as text, one figure a line and its notes beneath it.
std::string SceneReport(const TSceneRecord& scene);
std::string SceneReport(const TSceneRecord& scene, const TSceneReport& report);
// The whole text of the Numbers window, lines separated by '\n', for a monospaced font:
// how far the last Start got, every value with its pixel, the matrix both ways (rows acting on
// row vectors as computed, and its transpose for column vectors), each aligned on the decimal
// point, and the report. Reading: every value by the reading rule (ReadingNumber.h), "≈" for
// "=" where it is rounded, and a line saying what "≈" means; FullDigits: every value in full
// (ExactNumber).
enum class TNumbersView { Reading, FullDigits };
std::string NumbersText(const TSceneRecord& scene, TNumbersView view = TNumbersView::Reading);
// The Numbers text for the clipboard: the reading view whole, then the same numbers in full
// digits, with one minus sign throughout (the hyphen-minus, also in the labels where the
// Numbers window writes U+2212), the columns kept.
std::string CopiedNumbersText(const TSceneRecord& scene);
// The numbers as an HTML document for a word processor and a spreadsheet, each table a plain
// grid of cells of one width with its caption in a paragraph before it: the points (typed,
// the centre, rotated) by the reading rule, each coordinate's "≈" in a cell of its own before
// it; M and its transpose, each a 3 x 3 block; the note on "≈"; then the points and M in full
// digits. Every number's cell carries its value and format in C's digits (sdval, sdnum), so
// that a spreadsheet in any locale stores that value. Empty before the triangle is read.
std::string NumbersHtml(const TSceneRecord& scene);

// Where the message that stopped a Start arose and what usually causes it, and the field that
// holds the cause (None where no one field does). Only for a record with a message.
struct TMessagePlace {
    std::string detail;
    TPanelField field = TPanelField::None;
};
TMessagePlace StartMessagePlace(const TSceneRecord& scene);
// The same for the y2 coupling: the error's kind, the field it was reading (None once all
// three were read: the result overflowed) and that field's text.
TMessagePlace CouplingMessagePlace(TErrorKind kind, TPanelField field, const std::string& fieldText);

// A magnitude to two significant digits, large ones as "3.1 × 10⁹" (UTF-8).
std::string RoughNumber(Extended value);

}  // namespace kelvane
