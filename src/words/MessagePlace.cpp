// Where a message arose and what usually causes it: the second line of the message box.
// Worked out only when a message came, from the error's kind and the record of the Start (or
// the coupling's reading): the record's note says what the failed step was working out, and
// the error's operand is the value that left its range. Nothing of the step is run again.

#include <optional>
#include <string>

#include "numerics/Errors.h"
#include "numerics/Rounding.h"
#include "words/SceneText.h"
#include "words/SceneWords.h"

namespace kelvane {

using namespace scene_words;

namespace {

const std::string LargestDouble = "about 1.8 \u00D7 10\u00B3\u2070\u2078";
const std::string LargestReal = "about 1.7 \u00D7 10\u00B3\u2078";
const std::string PixelRange = "about \u00B12.1 \u00D7 10\u2079";

std::string InField(TPanelField field) {
    const TPanelFieldWords* words = WordsOf(field);
    return words ? std::string("In ") + words->name + ", " + words->what : std::string("In a field of the panel");
}

// A message that came while a field was read: what is wrong with its text or its value.
std::string FieldProblem(TErrorKind kind, TPanelField field, const std::string& text, bool coupling) {
    const std::string where = InField(field);
    if (kind == TErrorKind::InvalidNumber) {
        if (text.find_first_not_of(' ') == std::string::npos)
            return where + ": the field is empty; write a number, as 1.5";
        if (text.find(',') != std::string::npos) return where + ": write the number with a point, as 1.5";
        return where + ": write digits with at most one point and an exponent after an e, as 1.5 or -2e3";
    }
    if (kind == TErrorKind::Overflow) {
        if (field == TPanelField::Alpha)
            return where + ": the angle must stay below " + LargestReal + " degrees, the largest a 6-byte real holds";
        if (coupling)
            return where + ": y2 is worked out from x1, x2 and y1 as 6-byte reals, which hold at most " + LargestReal;
        return where + ": the number is beyond " + LargestDouble + ", the largest a coordinate holds";
    }
    return where;
}

// Where a pixel beyond the 32-bit range would be: "3.1 × 10⁹ pixels left of the surface".
std::string OffSurface(Extended value, std::int32_t size, bool column) {
    if (value < 0) return RoughNumber(-value) + " pixels " + (column ? "left of" : "above") + " the surface";
    return RoughNumber(value - (size - 1)) + " pixels " + (column ? "right of" : "below") + " the surface";
}

TMessagePlace WhileStep(const TSceneRecord& scene) {
    return {std::string("While ") + StepPhrase(scene.step), TPanelField::None};
}

// A point's pixel coordinate that left the 32-bit range, as the record's note and the
// failed check's value give it; none when the failure was another.
std::optional<TMessagePlace> PointPlace(const TSceneRecord& scene, const std::string& name, const THPoint& p,
                                        TPanelField xField, TPanelField yField) {
    const TWorkValue value = scene.work.value;
    if (scene.errorKind != TErrorKind::InvalidOperation || !scene.operand.present ||
        (value != TWorkValue::Column && value != TWorkValue::Row))
        return std::nullopt;
    const bool column = value == TWorkValue::Column;
    return TMessagePlace{name + " " + Point(scene, p) + " would be " +
                             OffSurface(ValueOf(scene.operand), column ? scene.width : scene.height, column) +
                             ", and a pixel must lie within " + PixelRange,
                         column ? xField : yField};
}

TMessagePlace WindowPlace(const TSceneRecord& scene) {
    const double x1 = scene.x1, x2 = scene.x2, y1 = scene.y1, y2 = scene.y2;
    if (x2 == x1)
        return {"x1 and x2 are both " + ReadingNumber(x1, NoScale).text + ": the world window has no width",
                TPanelField::X2};
    const auto narrow = [](double from, double to) { return Fabs(Extended{to} - from) < Extended{0.005}; };
    if (y2 == y1) {
        return {"y1 and y2 are both " + ReadingNumber(y1, NoScale).text +
                    ": the world window has no height; y2 = y1 + (x2 \u2212 x1), kept to about 12 digits and "
                    "written with two decimals, comes out equal to y1",
                narrow(x1, x2) ? TPanelField::X2 : TPanelField::Y1};
    }
    // A scale beyond the double range; the offsets cannot overflow once the scales are held,
    // since a window is at least one unit of the last place of its edges wide.
    if (scene.errorKind == TErrorKind::Overflow && scene.work.value == TWorkValue::ScaleX) {
        return {"x1 and x2 lie only " + ReadingNumber(x2 - x1, NoScale).text +
                    " apart: one unit of x would be more than " + LargestDouble + " pixels",
                TPanelField::X2};
    }
    if (scene.errorKind == TErrorKind::Overflow && scene.work.value == TWorkValue::ScaleY) {
        return {"y1 and y2 lie only " + ReadingNumber(y2 - y1, NoScale).text +
                    " apart: one unit of y would be more than " + LargestDouble + " pixels",
                TPanelField::Y1};
    }
    return WhileStep(scene);
}

TMessagePlace AxisPlace(const TSceneRecord& scene, bool xAxis) {
    const char* axis = xAxis ? "x" : "y";
    const double from = xAxis ? scene.x1 : scene.y1, to = xAxis ? scene.x2 : scene.y2;
    const std::string low = xAxis ? "x1" : "y1", high = xAxis ? "x2" : "y2";
    const TPanelField lowField = xAxis ? TPanelField::X1 : TPanelField::Y1;
    const TPanelField highField = xAxis ? TPanelField::X2 : TPanelField::Y1;
    const TErrorKind kind = scene.errorKind;
    if (kind == TErrorKind::TooManyTicks) {
        return {std::string("the ") + axis + " range is " + ReadingNumber(to - from, NoScale).text +
                    " wide, and the tick step grows no larger than 10\u00B3\u2070: that is more than 1000 ticks",
                TPanelField::X2};
    }
    if (kind == TErrorKind::TickNumberRange && scene.operand.present) {
        // The refused plan's step travels with the refusal.
        const double step = static_cast<double>(ValueOf(scene.operand));
        const Extended far = Fabs(Extended{from}) < Fabs(Extended{to}) ? Extended{to} : Extended{from};
        return {std::string("a tick every ") + ReadingNumber(step, NoScale).text + " from " + axis + " = " +
                    ExactNumber(from) + " to " + ExactNumber(to) + " would be numbered near " +
                    RoughNumber(far / step) + ", and the numbers must stay within " + PixelRange,
                lowField};
    }
    if (kind == TErrorKind::DivisionByZero && to < from) {
        std::string detail = high + " = " + ReadingNumber(to, NoScale).text + " is less than " + low + " = " +
                             ReadingNumber(from, NoScale).text + ": the axes need " + high + " greater than " + low;
        if (!xAxis) detail += ", and y2 follows x1, x2 and y1 when one of them is left";
        return {detail, highField};
    }
    // The axis line's row (x axis) or column (y axis): the other coordinate's 0. Its ends
    // and ticks map near the surface's edges whatever the window, within the rounding of
    // the offsets.
    const TWorkValue across = xAxis ? TWorkValue::Row : TWorkValue::Column;
    if (kind == TErrorKind::InvalidOperation && scene.operand.present && scene.work.point == TWorkPoint::AxisLine &&
        scene.work.value == across) {
        return {std::string(xAxis ? "y" : "x") + " = 0, where the " + axis + " axis runs, would be " +
                    OffSurface(ValueOf(scene.operand), xAxis ? scene.height : scene.width, !xAxis) +
                    ", and a pixel must lie within " + PixelRange,
                xAxis ? TPanelField::Y1 : TPanelField::X1};
    }
    return WhileStep(scene);
}

// The vertex the note names: 0, 1, 2 for A, B, C; -1 for none.
int VertexOf(TWorkPoint point) {
    switch (point) {
        case TWorkPoint::Vertex1: return 0;
        case TWorkPoint::Vertex2: return 1;
        case TWorkPoint::Vertex3: return 2;
        default: return -1;
    }
}

const char* const VertexNames[] = {"A", "B", "C"};

TMessagePlace TrianglePlace(const TSceneRecord& scene, bool rotated) {
    const THPoint points[] = {scene.a, scene.b, scene.c};
    const THPoint turned[] = {scene.rotA, scene.rotB, scene.rotC};
    const TPanelField xFields[] = {TPanelField::Ax, TPanelField::Bx, TPanelField::Cx};
    const TPanelField yFields[] = {TPanelField::Ay, TPanelField::By, TPanelField::Cy};
    const int i = VertexOf(scene.work.point);
    if (i < 0) return WhileStep(scene);
    const std::string name = std::string(VertexNames[i]) + (rotated ? "\u2032" : "");
    const auto place = rotated ? PointPlace(scene, name, turned[i], TPanelField::None, TPanelField::None)
                               : PointPlace(scene, name, points[i], xFields[i], yFields[i]);
    return place ? *place : WhileStep(scene);
}

TMessagePlace RotationPlace(const TSceneRecord& scene) {
    if (scene.errorKind != TErrorKind::Overflow) return WhileStep(scene);
    if (scene.work.value == TWorkValue::Matrix) {
        return {"turning about S " + Point(scene, scene.s) +
                    ": the third row of the matrix, where S goes in, goes beyond " + LargestDouble,
                TPanelField::Sx};
    }
    const int i = VertexOf(scene.work.point);
    if (scene.work.value == TWorkValue::Turned && i >= 0) {
        const THPoint points[] = {scene.a, scene.b, scene.c};
        return {std::string(VertexNames[i]) + "\u2032, " + VertexNames[i] + " " + Point(scene, points[i]) +
                    " turned about S, would go beyond " + LargestDouble,
                TPanelField::None};
    }
    return WhileStep(scene);
}

TMessagePlace StartPlace(const TSceneRecord& scene) {
    if (scene.field != TPanelField::None)
        return {FieldProblem(scene.errorKind, scene.field, scene.fieldText, false), scene.field};
    switch (scene.step) {
        case TSceneStep::ReadWindow: return WindowPlace(scene);
        case TSceneStep::XAxis: return AxisPlace(scene, true);
        case TSceneStep::YAxis: return AxisPlace(scene, false);
        case TSceneStep::Triangle: return TrianglePlace(scene, false);
        case TSceneStep::Centre:
            if (auto place = PointPlace(scene, "S", scene.s, TPanelField::Sx, TPanelField::Sy)) return *place;
            break;
        case TSceneStep::Rotation: return RotationPlace(scene);
        case TSceneStep::RotatedTriangle: return TrianglePlace(scene, true);
        default: break;
    }
    return WhileStep(scene);
}

TMessagePlace CouplingPlace(TErrorKind kind, TPanelField field, const std::string& fieldText) {
    if (field != TPanelField::None) return {FieldProblem(kind, field, fieldText, true), field};
    if (kind == TErrorKind::Overflow) {
        return {"y2 = y1 + (x2 \u2212 x1) would be beyond " + LargestReal + ", the largest a 6-byte real holds",
                TPanelField::None};
    }
    return {"While working out y2 from x1, x2 and y1", TPanelField::None};
}

}  // namespace

// The places are worked out as clauses; the box shows each as a sentence of its own.
TMessagePlace StartMessagePlace(const TSceneRecord& scene) {
    TMessagePlace place = StartPlace(scene);
    place.detail = Sentence(place.detail);
    return place;
}

TMessagePlace CouplingMessagePlace(TErrorKind kind, TPanelField field, const std::string& fieldText) {
    TMessagePlace place = CouplingPlace(kind, field, fieldText);
    place.detail = Sentence(place.detail);
    return place;
}

}  // namespace kelvane
