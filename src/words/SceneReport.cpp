// What the last Start drew of each figure, what it did not draw and by which rule. Worked out
// from the record when something reads it, never during the Start.

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "geometry/AxisLabels.h"
#include "geometry/Ticks.h"
#include "numerics/CharConv.h"
#include "numerics/Errors.h"
#include "numerics/Rounding.h"
#include "words/DrawnAngle.h"
#include "words/SceneText.h"
#include "words/SceneWords.h"

namespace kelvane {

using namespace scene_words;

namespace {

// A window's bound or a tick's place by the reading rule, without noise against a scale: the
// six digits, and a power of ten in place of an "e".
std::string Readable(double v) { return ReadingNumber(v, NoScale).text; }

std::string Window(const TSceneRecord& scene, bool xOut, bool yOut) {
    std::string text = "the window, ";
    if (xOut) text += "x from " + Readable(scene.x1) + " to " + Readable(scene.x2);
    if (xOut && yOut) text += " and ";
    if (yOut) text += "y from " + Readable(scene.y1) + " to " + Readable(scene.y2);
    return text;
}

bool Within(double v, double from, double to) { return from <= v && v <= to; }

// The value that decides a rule, in all its digits and never with an "e" (a speech engine
// spells it out): the shortest digits written out where they stay short, else six digits and
// the power of ten.
std::string DecidingNumber(double v) {
    const std::string exact = ExactNumber(v);
    if (exact.find('e') == std::string::npos) return exact;
    // The same shortest digits written out, where that stays short enough to read.
    char buffer[64];
    const auto written = ToChars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    if (written.ec == std::errc() && written.ptr - buffer <= 32) return std::string(buffer, written.ptr);
    return ReadingNumber(v, NoScale).text;
}

// A point by the reading rule, "B′ (5, 4)"; where its digits would put it on the wrong side
// of the window's edge, Deciding gives the value.
std::string ReadingPoint(const TSceneRecord& scene, const std::string& name, const THPoint& p) {
    const double scale = CoordinateScale(scene);
    return name + " (" + ReadingNumber(p.x, scale).text + ", " + ReadingNumber(p.y, scale).text + ")";
}

// Where a coordinate outside [from, to] reads as inside it in its six digits, the value that
// decides: ", B′ x = 5.000000000001489, just beyond x2 = 5".
std::string Deciding(const TSceneRecord& scene, const std::string& name, double v, double from, double to,
                     const char* before, const char* beyond) {
    if (Within(v, from, to)) return {};
    const TReadingNumber reading = ReadingNumber(v, CoordinateScale(scene));
    if (!reading.rounded || !Within(std::stod(reading.text), from, to)) return {};
    const bool low = v < from;
    return ": " + name + " = " + DecidingNumber(v) + ", just " + (low ? before : beyond) + " = " +
           DecidingNumber(low ? from : to);
}

// Why a point's pixel is off the surface: outside the window, or on its right or bottom edge,
// whose column or row is the first beyond the surface.
std::string WhereOff(const TSceneRecord& scene, const std::string& name, const THPoint& p, TPixelPoint pixel) {
    const bool xOut = !Within(p.x, scene.x1, scene.x2), yOut = !Within(p.y, scene.y1, scene.y2);
    const std::string point = ReadingPoint(scene, name, p);
    if (xOut || yOut) {
        return point + " lies outside " + Window(scene, xOut, yOut) +
               Deciding(scene, name + " x", p.x, scene.x1, scene.x2, "before x1", "beyond x2") +
               Deciding(scene, name + " y", p.y, scene.y1, scene.y2, "below y1", "above y2");
    }
    const bool columnOff = !OnSurface(pixel.x, scene.width);
    return point + " lies on the window's edge, at " + (columnOff ? "column " : "row ") +
           std::to_string(columnOff ? pixel.x : pixel.y) + ", just off the surface (" +
           (columnOff ? "columns" : "rows") + " 0 to " + std::to_string((columnOff ? scene.width : scene.height) - 1) +
           ")";
}

TFigureReport TriangleReport(const TSceneRecord& scene, const TFigure& figure) {
    const std::array<THPoint, 3> vertices = VerticesOf(scene, figure.kind);
    TPixelPoint pixels[3];
    for (int i = 0; i < 3; ++i) pixels[i] = PixelOf(scene, vertices[i]).value_or(TPixelPoint{-1, -1});
    TFigureReport report{figure.kind, TDrawn::Whole, {}};
    int drawn = 0;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const std::string side = VertexName(figure.kind, i) + VertexName(figure.kind, j);
        const bool onI = OnSurface(pixels[i], scene.width, scene.height);
        const bool onJ = OnSurface(pixels[j], scene.width, scene.height);
        if (onI && onJ) {
            ++drawn;
            continue;
        }
        std::string why;
        if (!onI && !onJ) {
            why = WhereOff(scene, VertexName(figure.kind, i), vertices[i], pixels[i]) + ", and " +
                  WhereOff(scene, VertexName(figure.kind, j), vertices[j], pixels[j]);
        } else {
            const int off = onI ? j : i;
            why = WhereOff(scene, VertexName(figure.kind, off), vertices[off], pixels[off]);
        }
        report.notes.push_back({true, "side " + side + " not drawn: " + why});
    }
    report.drawn = drawn == 3 ? TDrawn::Whole : drawn == 0 ? TDrawn::None : TDrawn::InPart;
    if (drawn < 3) {
        report.notes.push_back(
            {false, "a side is drawn only when both its ends are on the surface; it is never cut at the edge"});
    }
    return report;
}

// When the turn drawn is not α as typed: the angle as held, the turn drawn and α mod 360. A
// turn lost to the radians' last bit is something the picture does not show.
void AngleNote(const TSceneRecord& scene, TFigureReport& report) {
    const std::string& typed = scene.texts[static_cast<std::size_t>(TPanelField::Alpha) - 1];
    std::string clause = DrawnAngleClause(typed, scene.alphaDegrees, scene.alphaRadians);
    if (clause.empty()) return;
    report.notes.push_back({TurnLost(scene.alphaRadians), std::move(clause)});
}

TFigureReport CrossReport(const TSceneRecord& scene, const TFigure& figure) {
    const TPixelPoint s = PixelOf(scene, scene.s).value_or(TPixelPoint{-1, -1});
    if (CrossFits(s, CrossArm, scene.width, scene.height)) return {figure.kind, TDrawn::Whole, {}};
    std::string why;
    if (OnSurface(s, scene.width, scene.height)) {
        why = ReadingPoint(scene, "S", scene.s) + ", at pixel (" + std::to_string(s.x) + ", " + std::to_string(s.y) +
              "), lies too near the edge for its arms: the cross is drawn only when all four arm ends, " +
              std::to_string(CrossArm) + " pixels from S, are on the surface";
    } else {
        why = WhereOff(scene, "S", scene.s, s);
    }
    return {figure.kind, TDrawn::None, {{true, "the cross at S is not drawn: " + why}}};
}

// "1 to 3" for a run of tick numbers, "-1, 2 and 4" otherwise.
std::string TickList(const std::vector<std::int32_t>& ticks) {
    bool run = true;
    for (std::size_t i = 1; i < ticks.size(); ++i) run = run && ticks[i] == ticks[i - 1] + 1;
    if (ticks.size() == 1) return std::to_string(ticks[0]);
    if (run) return std::to_string(ticks.front()) + " to " + std::to_string(ticks.back());
    std::string text;
    for (std::size_t i = 0; i < ticks.size(); ++i)
        text += (i == 0 ? "" : i + 1 == ticks.size() ? " and " : ", ") + std::to_string(ticks[i]);
    return text;
}

// The notes on the labels of an axis that are not seen: off the surface, or drawn over.
void LabelNotes(const TAxisLabelSight& sight, const char* axis, TFigureReport& report) {
    for (const TLabelSight why : {TLabelSight::OffSurface, TLabelSight::Covered}) {
        std::vector<std::int32_t> ticks;
        for (const auto& [tick, s] : sight.ticks)
            if (s == why) ticks.push_back(tick);
        const bool end = sight.scale == why || sight.exponent == why;
        if (ticks.empty() && !end) continue;
        std::string what;
        if (!ticks.empty()) what = std::string(ticks.size() == 1 ? "label " : "labels ") + TickList(ticks);
        if (end) what += std::string(what.empty() ? "" : " and ") + "the step's label *10 at its end";
        const bool one = ticks.size() + (end ? 1 : 0) == 1;
        report.notes.push_back(
            {true,
             std::string("the ") + axis + " axis's " + what + (one ? " is" : " are") + " not seen: " +
                 (why == TLabelSight::OffSurface ? (one ? "it falls" : "they fall") + std::string(" off the surface")
                                                 : std::string("drawn over by a later label"))});
    }
}

// plans, sights: the axes' plans and label sights, made once for both axes.
TFigureReport AxisReport(const TSceneRecord& scene, const TFigure& figure, const TAxisPlans& plans,
                         const std::array<TAxisLabelSight, 2>& sights) {
    const bool xAxis = figure.kind == TFigureKind::XAxis;
    const char* axis = xAxis ? "x" : "y";
    const char* other = xAxis ? "y" : "x";
    const double from = xAxis ? scene.x1 : scene.y1, to = xAxis ? scene.x2 : scene.y2;
    const double otherFrom = xAxis ? scene.y1 : scene.x1, otherTo = xAxis ? scene.y2 : scene.x2;
    const std::string low = xAxis ? "x1" : "y1", high = xAxis ? "x2" : "y2";
    const std::string otherLow = xAxis ? "y1" : "x1", otherHigh = xAxis ? "y2" : "x2";
    TFigureReport report{figure.kind, TDrawn::Whole, {}};

    // The axis line: a row (x axis) or column (y axis) that must be on the surface.
    // Drawn, so its row or column is a 32-bit pixel.
    const std::int64_t line = ToInt32(xAxis ? RowValue(scene.mapping, 0) : ColumnValue(scene.mapping, 0));
    const std::int64_t size = xAxis ? scene.height : scene.width;
    if (!OnSurface(line, size)) {
        std::string why = std::string(" lies outside the window: ") + other + " = 0 is ";
        if (0 < otherFrom) why += std::string(xAxis ? "below " : "left of ") + otherLow + " = " + Readable(otherFrom);
        else if (0 > otherTo)
            why += std::string(xAxis ? "above " : "right of ") + otherHigh + " = " + Readable(otherTo);
        else why = std::string(" lies on the window's ") + (xAxis ? "bottom edge, y1 = 0" : "right edge, x2 = 0");
        const bool marksShow = line >= -TickReach && line < size + TickReach;
        report.drawn = marksShow ? TDrawn::InPart : TDrawn::None;
        std::string text = std::string("the ") + axis + " axis" + why + ", and its " + (xAxis ? "row " : "column ") +
                           std::to_string(line) + " is off the surface";
        if (marksShow) text += "; only the ends of its tick marks reach onto it";
        report.notes.push_back({true, text});
    }

    const std::optional<TickPlan>& plan = plans[xAxis ? 0 : 1];
    if (!plan || report.drawn == TDrawn::None) return report;
    const TAxisLabelSight& sight = sights[xAxis ? 0 : 1];
    LabelNotes(sight, axis, report);
    const bool anySeen = std::any_of(sight.ticks.begin(), sight.ticks.end(),
                                     [](const auto& tick) { return tick.second == TLabelSight::Seen; });
    if (!anySeen && report.drawn == TDrawn::Whole) report.drawn = TDrawn::InPart;
    // The last tick k is the largest with (k + 1) * step <= the window's end: the next one
    // may lie inside the window all the same.
    const std::int32_t next = plan->last + 1;
    const double nextAt = TickCoordinate(next, plan->step);
    std::string ticks = "the ticks run from " + std::to_string(plan->first) + " to " + std::to_string(plan->last) +
                        ": a tick k is drawn while (k + 1) \u00D7 step \u2264 " + high;
    const bool nextInside = nextAt <= to;
    if (nextInside) {
        ticks += ", and " + std::to_string(next + 1) + " \u00D7 " + DecidingNumber(plan->step) + " > " +
                 DecidingNumber(to) + ", so tick " + std::to_string(next) + " at " + axis + " = " + Readable(nextAt) +
                 " is not drawn";
    }
    report.notes.push_back({nextInside, ticks});
    // The first tick: for a window from 0 upwards the last multiple at or before its start,
    // never 0; for one below 0 the first multiple at or after its start, never above -1.
    const double firstAt = TickCoordinate(plan->first, plan->step);
    const std::int64_t firstPixel =
        ToInt32(xAxis ? ColumnValue(scene.mapping, firstAt) : RowValue(scene.mapping, firstAt));
    if (!OnSurface(firstPixel, xAxis ? scene.width : scene.height)) {
        report.notes.push_back(
            {false, "the first tick, " + std::to_string(plan->first) + " at " + axis + " = " + DecidingNumber(firstAt) +
                        ", lies before " + low + " = " + DecidingNumber(from) + ", off the surface: " +
                        (from >= 0 ? "the ticks of a window from 0 upwards begin at the last multiple of the step at "
                                     "or before its start, and never at 0"
                                   : "the ticks of a window that starts below 0 begin at the first multiple of the "
                                     "step at or after its start, and never above -1")});
    }
    if (from == 0) {
        report.notes.push_back(
            {true, std::string("no tick at ") + axis + " = 0: the ticks of a window from 0 upwards begin at tick 1"});
    }
    return report;
}

}  // namespace

namespace scene_words {

TAxisPlans AxisPlans(const TSceneRecord& scene) {
    TAxisPlans plans;
    if (Passed(scene, TSceneStep::XAxis)) plans[0] = PlanOf(scene.x1, scene.x2, "x");
    if (Passed(scene, TSceneStep::YAxis)) plans[1] = PlanOf(scene.y1, scene.y2, "y");
    return plans;
}

std::array<TAxisLabelSight, 2> LabelSights(const TSceneRecord& scene) { return LabelSights(scene, AxisPlans(scene)); }

std::array<TAxisLabelSight, 2> LabelSights(const TSceneRecord& scene, const TAxisPlans& plans) {
    // Every label box of the drawn axes in drawing order, with its axis and tick.
    struct TDrawnLabel {
        int axis;           // 0 the x axis, 1 the y axis
        std::int32_t tick;  // for a tick's label
        TLabelBox box;
    };
    std::vector<TDrawnLabel> labels;
    std::array<TAxisLabelSight, 2> sights;
    for (const int axis : {0, 1}) {
        const bool xAxis = axis == 0;
        const std::optional<TickPlan>& plan = plans[static_cast<std::size_t>(axis)];
        if (!plan) continue;
        try {
            const std::int32_t line = ToInt32(xAxis ? RowValue(scene.mapping, 0) : ColumnValue(scene.mapping, 0));
            for (std::int32_t i = plan->first;; ++i) {
                const double at = TickCoordinate(i, plan->step);
                const std::int32_t tick = ToInt32(xAxis ? ColumnValue(scene.mapping, at) : RowValue(scene.mapping, at));
                labels.push_back({axis, i, TickLabel(xAxis, tick, line, i)});
                if (i == plan->last) break;
            }
            const double to = xAxis ? scene.x2 : scene.y2;
            const std::int32_t end = ToInt32(xAxis ? ColumnValue(scene.mapping, to) : RowValue(scene.mapping, to));
            for (TLabelBox& box : EndLabels(xAxis, end, line, plan->exponent)) labels.push_back({axis, 0, box});
        } catch (const KelvaneError&) {
            continue;  // an axis drawn is mapped: not reached
        }
        sights[axis].drawn = true;
    }
    std::vector<TLabelBox> boxes;
    for (const TDrawnLabel& label : labels) boxes.push_back(label.box);
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const TDrawnLabel& label = labels[k];
        if (label.box.role == TLabelRole::Blank) continue;
        const std::span<const TLabelBox> later(boxes.data() + k + 1, boxes.size() - k - 1);
        TLabelSight sight = TLabelSight::Seen;
        if (!LabelSeen(label.box, later, scene.width, scene.height))
            sight =
                LabelSeen(label.box, {}, scene.width, scene.height) ? TLabelSight::Covered : TLabelSight::OffSurface;
        TAxisLabelSight& axis = sights[static_cast<std::size_t>(label.axis)];
        switch (label.box.role) {
            case TLabelRole::Tick: axis.ticks.emplace_back(label.tick, sight); break;
            case TLabelRole::Scale: axis.scale = sight; break;
            case TLabelRole::Exponent: axis.exponent = sight; break;
            case TLabelRole::Blank: break;
        }
    }
    return sights;
}

}  // namespace scene_words

TSceneReport ReportScene(const TSceneRecord& scene) {
    TSceneReport sceneReport;
    if (!scene.started) return sceneReport;
    sceneReport.plans = AxisPlans(scene);
    if (sceneReport.plans[0] || sceneReport.plans[1]) sceneReport.sights = LabelSights(scene, sceneReport.plans);
    std::vector<TFigureReport>& reports = sceneReport.figures;
    for (const TFigure& figure : Figures) {
        if (!Passed(scene, figure.step)) {
            if (scene.step == figure.step) {
                std::string detail = StartMessagePlace(scene).detail;
                detail.pop_back();  // its full stop: a note is a clause
                TFigureReport failed{figure.kind, TDrawn::None, {{true, detail}}};
                if (figure.drawing == TFigureDrawing::PenAxis) {
                    // A refused tick plan comes after the axis line.
                    const bool xAxis = figure.kind == TFigureKind::XAxis;
                    if (!PlanOf(xAxis ? scene.x1 : scene.y1, xAxis ? scene.x2 : scene.y2, xAxis ? "x" : "y"))
                        failed.drawn = TDrawn::InPart;
                } else if (figure.drawing == TFigureDrawing::RasterTriangle) {
                    // The side AB is drawn before C is mapped.
                    const std::array<THPoint, 3> vertices = VerticesOf(scene, figure.kind);
                    const auto a = PixelOf(scene, vertices[0]);
                    const auto b = PixelOf(scene, vertices[1]);
                    if (a && b && OnSurface(*a, scene.width, scene.height) && OnSurface(*b, scene.width, scene.height))
                        failed.drawn = TDrawn::InPart;
                }
                reports.push_back(std::move(failed));
            } else {
                reports.push_back({figure.kind, TDrawn::NotReached, {}});
            }
            continue;
        }
        switch (figure.drawing) {
            case TFigureDrawing::PenAxis:
                reports.push_back(AxisReport(scene, figure, sceneReport.plans, sceneReport.sights));
                break;
            case TFigureDrawing::RasterTriangle:
                reports.push_back(TriangleReport(scene, figure));
                if (figure.kind == TFigureKind::RotatedTriangle) AngleNote(scene, reports.back());
                break;
            case TFigureDrawing::RasterCross: reports.push_back(CrossReport(scene, figure)); break;
        }
    }
    return sceneReport;
}

std::vector<TFigureReport> ReportFigures(const TSceneRecord& scene) { return ReportScene(scene).figures; }

std::string SceneReport(const TSceneRecord& scene) {
    if (!scene.started) return "Nothing is drawn yet.";
    return SceneReport(scene, ReportScene(scene));
}

std::string SceneReport(const TSceneRecord& scene, const TSceneReport& sceneReport) {
    if (!scene.started) return "Nothing is drawn yet.";
    std::string text = "What the picture shows:";
    for (const TFigureReport& report : sceneReport.figures) {
        const TFigure& figure = FigureOf(report.kind);
        text += std::string("\n  ") + figure.name + " (" + figure.colorName + "): ";
        switch (report.drawn) {
            case TDrawn::Whole: text += "drawn whole"; break;
            case TDrawn::InPart: text += "drawn in part"; break;
            case TDrawn::None: text += "not drawn"; break;
            case TDrawn::NotReached: text += "not drawn: the drawing stopped before it"; break;
        }
        for (const TFigureNote& note : report.notes) text += "\n    - " + note.text;
    }
    return text;
}

}  // namespace kelvane
