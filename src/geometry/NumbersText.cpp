// The Numbers window's text: the last Start in full, for a monospaced font.

#include <algorithm>
#include <string>
#include <vector>

#include "geometry/SceneText.h"
#include "geometry/SceneWords.h"
#include "geometry/Ticks.h"

namespace kelvane {

using namespace scene_words;

namespace {

// Characters (code points) of a UTF-8 text: what a monospaced font gives a cell each.
std::size_t Width(const std::string& text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each code point counts
    // once: "A′" is four bytes but two cells.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string PadRight(std::string text, std::size_t width) {
    // Pads by cells, not bytes, so names with a prime line up with plain ones; a text already as
    // wide as `width` or wider comes back unchanged, never cut.
    const std::size_t w = Width(text);
    if (w < width) text.append(width - w, ' ');
    return text;
}

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string ExactPoint(const THPoint& p) { return "(" + ExactNumber(p.x) + ", " + ExactNumber(p.y) + ")"; }

struct TPointLine {
    std::string name;  // "A", "A′", "S"
    THPoint point;
};

// Points one a line, their pixels in a column of their own.
std::string PointLines(const TSceneRecord& scene, const std::vector<TPointLine>& lines, std::size_t coordinatesWidth) {
    std::string text;
    // Pixels are added only once the window step has passed; before that each row holds just the
    // name and coordinates.
    const bool mapped = Passed(scene, TSceneStep::ReadWindow);
    for (const TPointLine& line : lines) {
        // The name is padded to two cells so "A" and "A′" take the same room, e.g. "  A  = (1, 2)"
        // and "  A′ = (1, 2)".
        std::string row = "  " + PadRight(line.name, 2) + " = " + PadRight(ExactPoint(line.point), coordinatesWidth);
        if (mapped) {
            // An empty result is taken as a point that rounds beyond the 32-bit range, and the row
            // says so instead of a pixel.
            if (const auto pixel = PixelOf(scene, line.point))
                row += "   pixel (" + std::to_string(pixel->x) + ", " + std::to_string(pixel->y) + ")";
            else row += "   pixel beyond the 32-bit range";
        }
        text += TrimRight(row) + "\n";
    }
    return text;
}

// The matrix row by row, each column aligned on its decimal point.
std::string MatrixLines(const TMatrix3& m) {
    std::string cells[3][3], left[3][3], right[3][3];
    std::size_t leftWidth[3] = {}, rightWidth[3] = {};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            cells[i][j] = ExactNumber(m.M[i][j]);
            // Each cell is split at its first '.' or 'e': the part before it is right-aligned and
            // the rest left-aligned. For "12.5" over "3" the left widths are 2 and 1 and the right
            // ".5" and "", so the rows read "12.5" and " 3" padded to four cells.
            std::size_t point = cells[i][j].find_first_of(".e");
            if (point == std::string::npos) point = cells[i][j].size();
            left[i][j] = cells[i][j].substr(0, point);
            right[i][j] = cells[i][j].substr(point);
            leftWidth[j] = std::max(leftWidth[j], left[i][j].size());
            rightWidth[j] = std::max(rightWidth[j], right[i][j].size());
        }
    }
    std::string text;
    for (int i = 0; i < 3; ++i) {
        std::string row = " ";
        for (int j = 0; j < 3; ++j) {
            // The leading spaces right-align the whole part within its column's widest; PadRight
            // then evens out the fraction.
            row += "  " + std::string(leftWidth[j] - left[i][j].size(), ' ') + left[i][j] +
                   PadRight(right[i][j], rightWidth[j]);
        }
        text += TrimRight(row) + "\n";
    }
    return text;
}

}  // namespace

std::string NumbersText(const TSceneRecord& scene) {
    // Before any Start the whole text is this one line, with no heading and no report.
    if (!scene.started) return "Nothing is drawn yet. Press Start to draw the scene.";
    std::string text = "The numbers of the last Start\n";
    if (scene.step != TSceneStep::Done) {
        // StepNumber(Done) - 1 is the count of working steps: Done is the eleventh value, so a
        // Start stopped at ReadAngle reads "step 3 of 10".
        text += "Stopped at step " + std::to_string(StepNumber(scene.step)) + " of " +
                std::to_string(StepNumber(TSceneStep::Done) - 1) + ", " + StepPhrase(scene.step) +
                ", by the message:\n  " + scene.message + ".\n  " + StartMessagePlace(scene).detail + "\n";
    }

    // The window, mapping and tick steps are shown only once the window was read, as they exist
    // only from then on.
    if (Passed(scene, TSceneStep::ReadWindow)) {
        const TMapping& m = scene.mapping;
        text += "\nWorld window: x1 = " + ExactNumber(scene.x1) + ", x2 = " + ExactNumber(scene.x2) +
                ", y1 = " + ExactNumber(scene.y1) + ", y2 = " + ExactNumber(scene.y2) + "\n";
        text +=
            "Pixels: column = ScaleX \u00B7 x + OffsetX, row = OffsetY \u2212 ScaleY \u00B7 y, each rounded to the "
            "nearest\n";
        text += "  ScaleX = " + ExactNumber(m.scaleX) + ", OffsetX = " + ExactNumber(m.offsetX) + "\n";
        text += "  ScaleY = " + ExactNumber(m.scaleY) + ", OffsetY = " + ExactNumber(m.offsetY) + "\n";
        text += "  the surface: columns 0 to " + std::to_string(scene.width - 1) + ", rows 0 to " +
                std::to_string(scene.height - 1) + ", row 0 at the top\n";
        std::vector<std::string> steps;
        // An axis's tick step is listed only when its drawing step has passed and PlanOf gives a
        // plan for its range.
        for (const TFigureKind kind : {TFigureKind::XAxis, TFigureKind::YAxis}) {
            const bool xAxis = kind == TFigureKind::XAxis;
            if (!Passed(scene, FigureOf(kind).step)) continue;
            if (const auto plan = PlanOf(xAxis ? scene.x1 : scene.y1, xAxis ? scene.x2 : scene.y2, xAxis ? "x" : "y"))
                steps.push_back(std::string(xAxis ? "x " : "y ") + ExactNumber(plan->step) + " (10^" +
                                std::to_string(plan->exponent) + ")");
        }
        // With one axis listed, front and back are the same entry, so the second is added only
        // when there are two.
        if (!steps.empty())
            text += "Tick step: " + steps.front() + (steps.size() > 1 ? ", " + steps.back() : "") + "\n";
    }

    // Every point's coordinates padded to the widest, so that the pixels stand in one column.
    std::vector<TPointLine> typed, centre, rotated;
    if (Passed(scene, TSceneStep::ReadTriangle)) typed = {{"A", scene.a}, {"B", scene.b}, {"C", scene.c}};
    if (Passed(scene, TSceneStep::ReadCentre)) centre = {{"S", scene.s}};
    if (Passed(scene, TSceneStep::Rotation))
        rotated = {{"A\u2032", scene.rotA}, {"B\u2032", scene.rotB}, {"C\u2032", scene.rotC}};
    // The widest coordinates over all three groups, so the pixel column lines up across the
    // triangle, the centre and the turned triangle.
    std::size_t coordinatesWidth = 0;
    for (const auto* group : {&typed, &centre, &rotated})
        for (const TPointLine& line : *group)
            coordinatesWidth = std::max(coordinatesWidth, Width(ExactPoint(line.point)));

    const TFigure& triangle = FigureOf(TFigureKind::Triangle);
    const TFigure& cross = FigureOf(TFigureKind::Centre);
    const TFigure& turned = FigureOf(TFigureKind::RotatedTriangle);
    if (!typed.empty())
        text += std::string("\nTriangle ") + triangle.vertexNames + ", as typed (" + triangle.colorName + "):\n" +
                PointLines(scene, typed, coordinatesWidth);
    if (!centre.empty())
        text +=
            std::string("Centre S (a ") + cross.colorName + " cross):\n" + PointLines(scene, centre, coordinatesWidth);
    if (Passed(scene, TSceneStep::ReadAngle))
        text += "Angle: \u03B1 = " + ExactNumber(scene.alphaDegrees) + "\u00B0 = " + ExactNumber(scene.alphaRadians) +
                " rad\n";

    // The matrix and the turned triangle appear only once the rotation step has passed.
    if (Passed(scene, TSceneStep::Rotation)) {
        text += "\nPoints are row vectors: P\u2032 = P \u00B7 M, so T(S) is the third row.\n";
        text += "M = T(\u2212S)\u00B7R(\u03B1)\u00B7T(S), row by row:\n" + MatrixLines(scene.rotation);
        text += std::string("\nTriangle ") + turned.vertexNames + " = " + triangle.vertexNames + " \u00B7 M, turned (" +
                turned.colorName + "):\n" + PointLines(scene, rotated, coordinatesWidth);
    }

    // The scene report follows every started Start, finished or stopped.
    text += "\n" + SceneReport(scene);
    return text;
}

}  // namespace kelvane
