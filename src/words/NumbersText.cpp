// The Numbers window's text, for a monospaced font, in the reading view and in full digits;
// the copied text, and the numbers as HTML tables.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

#include "geometry/Ticks.h"
#include "numerics/CharConv.h"
#include "words/SceneText.h"
#include "words/SceneWords.h"

namespace kelvane {

using namespace scene_words;

namespace {

// Characters (code points) of a UTF-8 text: what a monospaced font gives a cell each.
std::size_t Width(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string PadRight(std::string text, std::size_t width) {
    const std::size_t w = Width(text);
    if (w < width) text.append(width - w, ' ');
    return text;
}

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// One value as the view writes it: for reading (rounded, with the mark) or in full digits.
TReadingNumber ViewNumber(double value, double scale, TNumbersView view) {
    if (view == TNumbersView::FullDigits) return {ExactNumber(value), false};
    return ReadingNumber(value, scale);
}

// A point's coordinates, each named with its mark: "x = 2", "y ≈ 0".
struct TViewPoint {
    std::string x, y;
};

TViewPoint ViewPoint(const THPoint& p, double scale, TNumbersView view) {
    const TReadingNumber x = ViewNumber(p.x, scale, view), y = ViewNumber(p.y, scale, view);
    return {"x" + EqualsOrAbout(x.rounded) + x.text, "y" + EqualsOrAbout(y.rounded) + y.text};
}

// A name and its value: "ScaleX = 71.42857142857143", "ScaleX ≈ 71.4286".
std::string Named(const std::string& name, double value, double scale, TNumbersView view) {
    const TReadingNumber number = ViewNumber(value, scale, view);
    return name + EqualsOrAbout(number.rounded) + number.text;
}

struct TPointLine {
    std::string name;  // "A", "A′", "S"
    THPoint point;
};

std::vector<TPointLine> VertexLines(const TSceneRecord& scene, TFigureKind kind) {
    const std::array<THPoint, 3> vertices = VerticesOf(scene, kind);
    std::vector<TPointLine> lines;
    for (int i = 0; i < 3; ++i) lines.push_back({VertexName(kind, i), vertices[i]});
    return lines;
}

// cos α and sin α as the matrix holds them: R(α)'s first row, which the translations leave as it is.
double RotationCos(const TSceneRecord& scene) { return scene.rotation.M[0][0]; }
double RotationSin(const TSceneRecord& scene) { return scene.rotation.M[0][1]; }

// The points' columns: the widest x and the widest y, with the comma or semicolon after it.
struct TPointWidths {
    std::size_t x = 0, y = 0;
};

// Points one to a line, each entry labelled so that a line read alone says what each number is,
// padded so that the entries and the pixels stand in columns:
// "  A′:  x ≈ 5,  y ≈ 0;   pixel column 429, row 429".
std::string PointLines(const TSceneRecord& scene, const std::vector<TPointLine>& lines, TPointWidths widths,
                       TNumbersView view) {
    std::string text;
    const bool mapped = Passed(scene, TSceneStep::ReadWindow);
    for (const TPointLine& line : lines) {
        const TViewPoint point = ViewPoint(line.point, CoordinateScale(scene), view);
        std::string row = "  " + PadRight(line.name + ":", 3) + "  " + PadRight(point.x + ",", widths.x + 1) + "  " +
                          PadRight(point.y + (mapped ? ";" : ""), widths.y + 1);
        if (mapped) {
            if (const auto pixel = PixelOf(scene, line.point))
                row += "  pixel column " + std::to_string(pixel->x) + ", row " + std::to_string(pixel->y);
            else row += "  pixel beyond the 32-bit range";
        }
        text += TrimRight(row) + "\n";
    }
    return text;
}

// The matrix row by row, each entry after its label ("cos α 0.5"; none for the constant
// column), labels right-aligned and numbers aligned on their decimal point in each column:
// "   row 1:    cos α   0.5,       sin α  0.866025,  0".
std::string MatrixLines(const std::string (&cells)[3][3], const char* const (&labels)[3][3]) {
    std::string left[3][3], right[3][3];
    std::size_t leftWidth[3] = {}, rightWidth[3] = {}, labelWidth[3] = {};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            std::size_t point = cells[i][j].find_first_of(".e ");
            if (point == std::string::npos) point = cells[i][j].size();
            left[i][j] = cells[i][j].substr(0, point);
            right[i][j] = cells[i][j].substr(point) + (j < 2 ? "," : "");
            leftWidth[j] = std::max(leftWidth[j], Width(left[i][j]));
            rightWidth[j] = std::max(rightWidth[j], Width(right[i][j]));
            labelWidth[j] = std::max(labelWidth[j], Width(labels[i][j]));
        }
    }
    std::string text;
    for (int i = 0; i < 3; ++i) {
        std::string row = "   row " + std::to_string(i + 1) + ":";
        for (int j = 0; j < 3; ++j) {
            row += "  ";
            if (labelWidth[j] > 0) row += std::string(labelWidth[j] - Width(labels[i][j]), ' ') + labels[i][j] + " ";
            row +=
                std::string(leftWidth[j] - Width(left[i][j]), ' ') + left[i][j] + PadRight(right[i][j], rightWidth[j]);
        }
        text += TrimRight(row) + "\n";
    }
    return text;
}

// What each entry of M is: R(α)'s rows, which the translations leave as they are, then the
// shift that T(−S) and T(S) make of the turn about S; the third column is constant.
const char* const MatrixLabels[3][3] = {
    {"cos \u03B1", "sin \u03B1", ""}, {"\u2212sin \u03B1", "cos \u03B1", ""}, {"shift x", "shift y", ""}};
const char* const TransposeLabels[3][3] = {
    {"cos \u03B1", "\u2212sin \u03B1", "shift x"}, {"sin \u03B1", "cos \u03B1", "shift y"}, {"", "", ""}};

// The rotation's matrix as computed (rows act on row vectors) and its transpose, the form of
// school books (columns act on column vectors), each under its own label, with cos α and
// sin α named.
std::string MatrixForms(const TSceneRecord& scene, TNumbersView view) {
    std::string rows[3][3], columns[3][3];
    bool rounded = false;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const TReadingNumber cell = ViewNumber(scene.rotation.M[i][j], MatrixScale(scene, i, j), view);
            rows[i][j] = columns[j][i] = cell.text;
            rounded = rounded || cell.rounded;
        }
    }
    const std::string is = EqualsOrAbout(rounded);
    return Named("cos \u03B1", RotationCos(scene), 1, view) + ", " + Named("sin \u03B1", RotationSin(scene), 1, view) +
           "\n"
           "As computed, points as row vectors: P\u2032 = P \u00B7 M, T(S) in the third row\n"
           "  M = T(\u2212S)\u00B7R(\u03B1)\u00B7T(S), R(\u03B1) rows (cos \u03B1, sin \u03B1), "
           "(\u2212sin \u03B1, cos \u03B1):\n"
           "  M" +
           TrimRight(is) + "\n" + MatrixLines(rows, MatrixLabels) +
           "As school books write it, points as column vectors: P\u2032 = M\u1D40 \u00B7 P, the transpose, T(S) in "
           "the third column\n"
           "  M\u1D40 = T(S)\u00B7R(\u03B1)\u00B7T(\u2212S), R(\u03B1) rows (cos \u03B1, \u2212sin \u03B1), "
           "(sin \u03B1, cos \u03B1):\n"
           "  M\u1D40" +
           TrimRight(is) + "\n" + MatrixLines(columns, TransposeLabels);
}

// Every number of the last Start, in the view's digits: the window and its mapping, the
// points with their pixels, the angle, the matrix both ways and the turned triangle.
std::string NumbersBody(const TSceneRecord& scene, TNumbersView view) {
    std::string text;
    if (Passed(scene, TSceneStep::ReadWindow)) {
        const TMapping& m = scene.mapping;
        text += "\nWorld window: " + Named("x1", scene.x1, NoScale, view) + ", " +
                Named("x2", scene.x2, NoScale, view) + ", " + Named("y1", scene.y1, NoScale, view) + ", " +
                Named("y2", scene.y2, NoScale, view) + "\n";
        text +=
            "Pixels: column = ScaleX \u00B7 x + OffsetX, row = OffsetY \u2212 ScaleY \u00B7 y, each rounded to the "
            "nearest\n";
        text +=
            "  " + Named("ScaleX", m.scaleX, NoScale, view) + ", " + Named("OffsetX", m.offsetX, NoScale, view) + "\n";
        text +=
            "  " + Named("ScaleY", m.scaleY, NoScale, view) + ", " + Named("OffsetY", m.offsetY, NoScale, view) + "\n";
        text += "  the surface: columns 0 to " + std::to_string(scene.width - 1) + ", rows 0 to " +
                std::to_string(scene.height - 1) + ", row 0 at the top\n";
        std::vector<std::string> steps;
        for (const TFigureKind kind : {TFigureKind::XAxis, TFigureKind::YAxis}) {
            const bool xAxis = kind == TFigureKind::XAxis;
            if (!Passed(scene, FigureOf(kind).step)) continue;
            if (const auto plan = PlanOf(xAxis ? scene.x1 : scene.y1, xAxis ? scene.x2 : scene.y2, xAxis ? "x" : "y"))
                steps.push_back(Named(xAxis ? "x" : "y", plan->step, NoScale, view) + " (10^" +
                                std::to_string(plan->exponent) + ")");
        }
        if (!steps.empty())
            text += "Tick step: " + steps.front() + (steps.size() > 1 ? ", " + steps.back() : "") + "\n";
    }

    // Every point's coordinates padded to the widest, so that the pixels stand in one column.
    std::vector<TPointLine> typed, centre, rotated;
    if (Passed(scene, TSceneStep::ReadTriangle)) typed = VertexLines(scene, TFigureKind::Triangle);
    if (Passed(scene, TSceneStep::ReadCentre)) centre = {{FigureOf(TFigureKind::Centre).vertexNames, scene.s}};
    if (Passed(scene, TSceneStep::Rotation)) rotated = VertexLines(scene, TFigureKind::RotatedTriangle);
    TPointWidths widths;
    for (const auto* group : {&typed, &centre, &rotated}) {
        for (const TPointLine& line : *group) {
            const TViewPoint point = ViewPoint(line.point, CoordinateScale(scene), view);
            widths.x = std::max(widths.x, Width(point.x));
            widths.y = std::max(widths.y, Width(point.y));
        }
    }

    const TFigure& triangle = FigureOf(TFigureKind::Triangle);
    const TFigure& cross = FigureOf(TFigureKind::Centre);
    const TFigure& turned = FigureOf(TFigureKind::RotatedTriangle);
    if (!typed.empty())
        text += std::string("\nTriangle ") + triangle.vertexNames + ", as typed (" + triangle.colorName + "):\n" +
                PointLines(scene, typed, widths, view);
    if (!centre.empty())
        text += std::string("Centre S (a ") + cross.colorName + " cross):\n" + PointLines(scene, centre, widths, view);
    if (Passed(scene, TSceneStep::ReadAngle)) {
        text += "Angle: " + Named("\u03B1", scene.alphaDegrees, NoScale, view) + "\u00B0" +
                EqualsOrAbout(ViewNumber(scene.alphaRadians, NoScale, view).rounded) +
                ViewNumber(scene.alphaRadians, NoScale, view).text + " rad\n";
    }

    if (Passed(scene, TSceneStep::Rotation)) {
        text += "\n" + MatrixForms(scene, view);
        text += std::string("\nTriangle ") + turned.vertexNames + " = " + triangle.vertexNames + " \u00B7 M, turned (" +
                turned.colorName + "):\n" + PointLines(scene, rotated, widths, view);
    }
    return text;
}

std::string NumbersHeader(const TSceneRecord& scene, TNumbersView view) {
    std::string text = view == TNumbersView::FullDigits ? "The numbers of the last Start, in full digits\n"
                                                        : "The numbers of the last Start\n";
    if (scene.step != TSceneStep::Done) {
        text += "Stopped at step " + std::to_string(StepNumber(scene.step)) + " of " +
                std::to_string(StepNumber(TSceneStep::Done) - 1) + ", " + StepPhrase(scene.step) +
                ", by the message:\n  " + scene.message + ".\n  " + StartMessagePlace(scene).detail + "\n";
    }
    return text;
}

const char* const RoundingNote =
    "\u2248 marks a value rounded for reading: six significant digits, and rounding noise far below the window's "
    "size (below 1 for cos \u03B1 and sin \u03B1) written as 0. The full digits give every value exactly.\n";

}  // namespace

std::string NumbersText(const TSceneRecord& scene, TNumbersView view) {
    if (!scene.started) return "Nothing is drawn yet. Press Start to draw the scene.";
    std::string text = NumbersHeader(scene, view) + NumbersBody(scene, view);
    if (view == TNumbersView::Reading && Passed(scene, TSceneStep::ReadTriangle))
        text += "\n" + std::string(RoundingNote);
    return text + "\n" + SceneReport(scene);
}

namespace {

// Our own texts hold no markup, but a name or a message may hold '<' or '&'.
std::string Escaped(const std::string& text) {
    std::string html;
    for (const char c : text) {
        switch (c) {
            case '<': html += "&lt;"; break;
            case '>': html += "&gt;"; break;
            case '&': html += "&amp;"; break;
            case '"': html += "&quot;"; break;
            default: html += c;
        }
    }
    return html;
}

// The copies use one minus sign, the hyphen-minus that numbers are written with and that
// spreadsheets and calculators read, also where the Numbers window writes U+2212 in a label.
std::string OneMinus(std::string text) {
    const std::string minus = "\u2212";
    for (std::size_t at = text.find(minus); at != std::string::npos; at = text.find(minus, at + 1))
        text.replace(at, minus.size(), "-");
    return text;
}

// Every cell of every table is as wide as every other: a spreadsheet's HTML import lays the
// tables over one grid of columns made from the cells' widths, and a cell whose edges are
// not that grid's is merged over several of its columns.
constexpr int CellWidth = 120;

std::string Cell(const std::string& tag, const std::string& text, const std::string& attributes = {}) {
    return "<" + tag + " width=\"" + std::to_string(CellWidth) + "\"" + attributes + ">" + Escaped(OneMinus(text)) +
           "</" + tag + ">";
}

// A number's cell, for a spreadsheet and a word processor alike. The value goes in C's digits
// (sdval) with a number format of the same digits in en-US (sdnum, language 1033): so the
// spreadsheet stores exactly that value whatever its locale reads "1.125" as (a German one
// reads 1125), and both show the same digits with the locale's decimal separator. The
// formatter shows at most 15 significant digits; the value keeps all of them.
std::string NumberCell(const std::string& text, const std::string& value) {
    if (value.empty()) return Cell("td", text, " align=\"right\"");
    const std::size_t e = value.find('e');
    const std::string mantissa = value.substr(0, e);
    const std::size_t point = mantissa.find('.');
    int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const std::size_t first = mantissa.find_first_of("123456789");
    int significant = 0;
    for (std::size_t i = first == std::string::npos ? mantissa.size() : first; i < mantissa.size(); ++i)
        significant += mantissa[i] != '.';
    decimals = std::max(0, decimals - std::max(0, significant - 15));
    std::string format = decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
    if (e != std::string::npos) format += "E+00";
    return Cell("td", text, " align=\"right\" sdval=\"" + value + "\" sdnum=\"1033;0;" + format + "\"");
}

// The value behind a reading text, in C's digits: the six significant digits it shows ("1.5e-05"
// for "1.5 × 10⁻⁵"), 0 for noise; none where the text is no number ("∞", "?").
std::string ReadingValue(double value, double scale) {
    const TReadingNumber reading = ReadingNumber(value, scale);
    if (!std::isfinite(value)) return {};
    if (reading.text == "0") return "0";
    char buffer[32];
    const auto written = ToChars(buffer, buffer + sizeof buffer, value, std::chars_format::general, ReadingDigits);
    return written.ec == std::errc() ? std::string(buffer, written.ptr) : std::string();
}

std::string ReadingCell(double value, double scale) {
    return NumberCell(ReadingNumber(value, scale).text, ReadingValue(value, scale));
}

std::string ExactCell(double value) {
    const std::string text = ExactNumber(value);
    return NumberCell(text, std::isfinite(value) ? text : std::string());
}

// The ≈ of a rounded value, in a cell of its own beside the number's, so that the number's
// cell stays a number.
std::string MarkCell(bool rounded) { return Cell("td", rounded ? "\u2248" : "", " align=\"center\""); }

// A caption stands before its table as a paragraph of its own.
std::string Caption(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return "<p>" + Escaped(OneMinus(text)) + "</p>\n";
}

const char* const TableStart = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">";

// The matrix, or its transpose, as a 3 x 3 block of numbers.
std::string MatrixTable(const TSceneRecord& scene, bool transposed, TNumbersView view) {
    std::string html = TableStart;
    for (int i = 0; i < 3; ++i) {
        html += "<tr>";
        for (int j = 0; j < 3; ++j) {
            const int row = transposed ? j : i, column = transposed ? i : j;
            const double entry = scene.rotation.M[row][column];
            html +=
                view == TNumbersView::Reading ? ReadingCell(entry, MatrixScale(scene, row, column)) : ExactCell(entry);
        }
        html += "</tr>";
    }
    return html + "</table>\n";
}

bool MatrixRounded(const TSceneRecord& scene) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (ReadingNumber(scene.rotation.M[i][j], MatrixScale(scene, i, j)).rounded) return true;
    return false;
}

}  // namespace

std::string NumbersHtml(const TSceneRecord& scene) {
    if (!Passed(scene, TSceneStep::ReadTriangle)) return {};
    std::vector<TPointLine> points = VertexLines(scene, TFigureKind::Triangle);
    if (Passed(scene, TSceneStep::ReadCentre)) points.push_back({FigureOf(TFigureKind::Centre).vertexNames, scene.s});
    if (Passed(scene, TSceneStep::Rotation))
        for (const TPointLine& line : VertexLines(scene, TFigureKind::RotatedTriangle)) points.push_back(line);
    const bool rotation = Passed(scene, TSceneStep::Rotation);
    const double scale = CoordinateScale(scene);

    std::string html = "<html><head><meta charset=\"utf-8\"></head><body>\n";
    html += Caption("The points of the last Start") + TableStart + "<tr>" + Cell("th", "point") + Cell("th", "") +
            Cell("th", "x") + Cell("th", "") + Cell("th", "y") + "</tr>";
    for (const TPointLine& line : points) {
        html += "<tr>" + Cell("th", line.name) + MarkCell(ReadingNumber(line.point.x, scale).rounded) +
                ReadingCell(line.point.x, scale) + MarkCell(ReadingNumber(line.point.y, scale).rounded) +
                ReadingCell(line.point.y, scale) + "</tr>";
    }
    html += "</table>\n";
    if (rotation) {
        const std::string is = MatrixRounded(scene) ? ", each entry \u2248, rounded for reading" : "";
        html += Caption("M = T(\u2212S)\u00B7R(\u03B1)\u00B7T(S), for row vectors: P\u2032 = P \u00B7 M" + is) +
                MatrixTable(scene, false, TNumbersView::Reading);
        html +=
            Caption("M\u1D40 = T(S)\u00B7R(\u03B1)\u00B7T(\u2212S), for column vectors: P\u2032 = M\u1D40 \u00B7 P" +
                    is) +
            MatrixTable(scene, true, TNumbersView::Reading);
    }
    html += Caption(RoundingNote);

    html += Caption("The same numbers in full digits") + TableStart + "<tr>" + Cell("th", "point") + Cell("th", "x") +
            Cell("th", "y") + "</tr>";
    for (const TPointLine& line : points)
        html += "<tr>" + Cell("th", line.name) + ExactCell(line.point.x) + ExactCell(line.point.y) + "</tr>";
    html += "</table>\n";
    if (rotation)
        html += Caption("M = T(\u2212S)\u00B7R(\u03B1)\u00B7T(S), in full digits") +
                MatrixTable(scene, false, TNumbersView::FullDigits);
    return html + "</body></html>\n";
}

std::string CopiedNumbersText(const TSceneRecord& scene) {
    if (!scene.started) return NumbersText(scene);
    std::string text = NumbersText(scene, TNumbersView::Reading);
    const std::string exact = NumbersBody(scene, TNumbersView::FullDigits);
    if (!exact.empty()) text += "\n\nThe same numbers in full digits\n" + exact;
    return OneMinus(text);
}

}  // namespace kelvane
