/*
 * Turns the record of the last Start, and a report of what it drew, into English text: a short
 * description, one text for each figure, and the tooltip's lines of numbers. Each public function
 * without a report builds one with ReportScene and passes it to an overload that takes it, so
 * callers holding a report make it only once. A value appears only once its reading step has
 * Passed, and numbers go through ReadingNumber: spoken in sentences, written in the tooltip.
 * Coordinates are read against the window's larger extent, so x and y round alike. The scene_words
 * helpers turn a thrown KelvaneError into an empty optional, letting callers test for an axis or
 * pixel that could not be worked out.
 */
#include "words/SceneText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <tuple>

#include "geometry/Ticks.h"
#include "numerics/CharConv.h"
#include "numerics/DecimalText.h"
#include "numerics/Errors.h"
#include "numerics/Rounding.h"
#include "words/ReadingNumber.h"
#include "words/SceneAnnouncement.h"
#include "words/SceneWords.h"

namespace kelvane {

namespace scene_words {

// Only KelvaneError is caught; PlanTicks' failure becomes nullopt, and any other exception still
// propagates.
std::optional<TickPlan> PlanOf(double from, double to, const char* axisName) {
    try {
        return PlanTicks(from, to, axisName);
    } catch (const KelvaneError&) {
        return std::nullopt;
    }
}

// Both coordinates use the same CoordinateScale, so "(0.5, 120)" rounds both numbers to the same
// precision.
std::string Point(const TSceneRecord& scene, const THPoint& p) {
    const double scale = CoordinateScale(scene);
    return "(" + ReadingNumber(p.x, scale).text + ", " + ReadingNumber(p.y, scale).text + ")";
}

// Done, and any value not listed, falls through to the generic "drawing".
const char* StepPhrase(TSceneStep step) {
    switch (step) {
        case TSceneStep::ReadTriangle: return "reading the triangle's vertices";
        case TSceneStep::ReadWindow: return "reading the world window";
        case TSceneStep::ReadAngle: return "reading the angle";
        case TSceneStep::ReadCentre: return "reading the centre S";
        case TSceneStep::XAxis: return "drawing the x axis";
        case TSceneStep::YAxis: return "drawing the y axis";
        case TSceneStep::Triangle: return "drawing the triangle ABC";
        case TSceneStep::Centre: return "drawing the centre S";
        case TSceneStep::Rotation: return "turning the triangle";
        case TSceneStep::RotatedTriangle: return "drawing the rotated triangle";
        case TSceneStep::Done: break;
    }
    return "drawing";
}

// Raises the first ASCII lowercase letter and adds a full stop, so "side B′C′ not drawn" becomes
// "Side B′C′ not drawn." but "x1 and x2 …" stays lowercase; "xylophone" is raised because its
// second character is 'y'.
std::string Sentence(const std::string& clause) {
    std::string text = clause;
    // A clause that begins with a coordinate's name ("x1 and x2 ...", "y = 0 ...") keeps it.
    const bool name = !text.empty() && (text[0] == 'x' || text[0] == 'y') &&
                      (text.size() == 1 || text[1] == ' ' || text[1] == '1' || text[1] == '2');
    if (!name && !text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + ".";
}

// NoScale until the window is read; after that, the larger extent, e.g. x from -1 to 6 and y from
// 0 to 4 gives 7.
double CoordinateScale(const TSceneRecord& scene) {
    if (!Passed(scene, TSceneStep::ReadWindow)) return NoScale;
    return std::max(std::fabs(scene.x2 - scene.x1), std::fabs(scene.y2 - scene.y1));
}

// In the row-vector form P′ = P · M the last row carries the translation, so it is read like a
// coordinate; the last column is read with NoScale and the rotation cells against 1.
double MatrixScale(const TSceneRecord& scene, int row, int column) {
    if (column == 2) return NoScale;
    return row == 2 ? CoordinateScale(scene) : 1;
}

// Only RotatedTriangle selects the turned vertices; every other kind gives the typed A, B, C.
std::array<THPoint, 3> VerticesOf(const TSceneRecord& scene, TFigureKind kind) {
    if (kind == TFigureKind::RotatedTriangle) return {scene.rotA, scene.rotB, scene.rotC};
    return {scene.a, scene.b, scene.c};
}

// Assumes the table's names start with a capital at index 0.
std::string VertexName(TFigureKind kind, int i) {
    // Each name begins with its capital letter and runs to the next ("A′B′C′").
    const std::string names = FigureOf(kind).vertexNames;
    std::size_t begin = 0;
    // Skips i capitals after the first; for "A′B′C′" and i = 1, ′ takes three bytes, so begin
    // lands on 'B' at index 4.
    for (int k = 0; k < i; ++k) begin = names.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ", begin + 1);
    const std::size_t end = names.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ", begin + 1);
    // Continuing that example, end is 'C' at index 8, so the result is "B′" (four bytes); the last
    // name runs to the end of the string.
    return names.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// Any KelvaneError while mapping through scene.mapping or narrowing to 32-bit pixels yields
// nullopt.
std::optional<TPixelPoint> PixelOf(const TSceneRecord& scene, const THPoint& p) {
    try {
        return TPixelPoint{ToInt32(ColumnValue(scene.mapping, p.x)), ToInt32(RowValue(scene.mapping, p.y))};
    } catch (const KelvaneError&) {
        return std::nullopt;
    }
}

}  // namespace scene_words

using namespace scene_words;

namespace {

// {"1", "3", "7"} gives "1, 3 and 7"; one item stands alone, and none gives "".
std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

// A number of the parts' texts, spoken by the reading rule; a window's bound or a tick step is
// its own scale.
std::string Spoken(double value) { return ReadingNumber(value, NoScale, TNumberVoice::Spoken).text; }

std::string Degrees(const TSceneRecord& scene) { return Spoken(scene.alphaDegrees) + " degrees"; }

// The labels are told only as far as they are seen; the report's notes tell what is not.
std::string AxisText(const char* axis, const char* other, const std::string& color, double from, double to,
                     const TickPlan& plan, const TAxisLabelSight& sight) {
    std::vector<std::int32_t> seen;
    for (const auto& [tick, how] : sight.ticks)
        if (how == TLabelSight::Seen) seen.push_back(tick);
    const std::string head = std::string("The ") + axis + " axis, " + color + ", from " + axis + " = " + Spoken(from) +
                             " to " + Spoken(to) + " along " + other + " = 0: a tick every " + Spoken(plan.step);
    if (seen.empty()) return head + ", its labels not seen.";
    std::string labels;
    if (seen.size() == 1) {
        labels = "labelled " + std::to_string(seen[0]);
    } else if (seen.back() - seen.front() + 1 == static_cast<std::int32_t>(seen.size())) {
        labels = "labelled " + std::to_string(seen.front()) + " to " + std::to_string(seen.back());
    } else {
        std::vector<std::string> numbers;
        for (const std::int32_t tick : seen) numbers.push_back(std::to_string(tick));
        labels = "labelled " + Join(numbers);
    }
    return head + ", " + labels + " in units of 10 to the power " + std::to_string(plan.exponent) + ".";
}

std::vector<TScenePartText> FigureParts(const TSceneRecord& scene, const TSceneReport& report);

// What is not drawn of the figures whose drawing ended, as sentences; the figure that a
// message stopped is told of by the message's own words.
std::vector<std::string> MissingNotes(const TSceneRecord& scene, const TSceneReport& sceneReport) {
    std::vector<std::string> sentences;
    for (const TFigureReport& report : sceneReport.figures) {
        // Figures never reached have nothing to tell, and the figure of the step a message stopped
        // is skipped so its notes do not repeat the message.
        if (report.drawn == TDrawn::NotReached || FigureOf(report.kind).step == scene.step) continue;
        for (const TFigureNote& note : report.notes)
            if (note.missing) sentences.push_back(Sentence(note.text));
    }
    return sentences;
}

// A long sentence of the tooltip broken at blanks into lines of at most `width` characters (as
// wide as its widest line of numbers), the later ones indented: the tooltip stays narrow.
std::string Wrapped(const std::string& sentence, std::size_t width = 68) {
    // The words, an operator kept on one line with both its operands ("x = 5", "6 × step").
    std::vector<std::string> words;
    // Operators here are single words between blanks; "6×step" without blanks is not glued.
    const auto isOperator = [](const std::string& word) {
        return word == "=" || word == "\u00D7" || word == "\u2264" || word == ">" || word == "+";
    };
    bool glue = false;
    // The <= bound keeps the last word after the final blank; a doubled blank yields an empty
    // word.
    for (std::size_t start = 0; start <= sentence.size();) {
        std::size_t end = sentence.find(' ', start);
        if (end == std::string::npos) end = sentence.size();
        const std::string word = sentence.substr(start, end - start);
        // An operator joins the word before it, and glue makes the next word join too, so "x = 5"
        // is never split.
        if (!words.empty() && (glue || isOperator(word))) words.back() += " " + word;
        else words.push_back(word);
        glue = isOperator(word);
        start = end + 1;
    }
    std::string text, line;
    std::size_t lineWidth = 0;
    for (const std::string& word : words) {
        std::size_t wordWidth = 0;
        // Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so "×" or "≤" counts
        // as one column.
        for (const char c : word) wordWidth += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // Breaks only when the line holds more than its two-blank indent, so a single word wider
        // than width stays whole and overruns.
        if (lineWidth > 2 && lineWidth + 1 + wordWidth > width) {
            text += line + "\n";
            line = "  ";
            lineWidth = 2;
        } else if (!line.empty() && line != "  ") {
            line += ' ';
            ++lineWidth;
        }
        line += word;
        lineWidth += wordWidth;
    }
    return text + line;
}

}  // namespace

namespace {

// "10" and the exponent in superscript digits: "10⁹", "10⁻³²⁰".
std::string PowerOfTen(int exponent) {
    // Superscript glyphs indexed by the decimal digit's value.
    static const char* const digits[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                         "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string text = "10";
    if (exponent < 0) text += "\u207B";
    // Negated as long so that the most negative int does not overflow.
    const std::string magnitude = std::to_string(exponent < 0 ? -static_cast<long>(exponent) : exponent);
    for (const char d : magnitude) text += digits[d - '0'];
    return text;
}

}  // namespace

// NaN gives "?", infinities "∞" with their sign, and zero "0" before any digits are taken.
std::string RoughNumber(Extended value) {
    if (IsNan(value)) return "?";
    if (IsInf(value)) return Signbit(value) ? "-\u221E" : "\u221E";
    if (value == 0) return "0";
    int exponent = 0;
    // Going by the arithmetic below, exponent is that of the first significant digit: 3.14e9 gives
    // digits "314…" and exponent 9, hence "3.1 × 10⁹".
    const std::string digits = EighteenSignificantDigits(value, exponent);
    // Two significant digits, the third rounding half up; 9.96 becomes 10.
    int kept = (digits[0] - '0') * 10 + (digits[1] - '0') + (digits[2] >= '5' ? 1 : 0);
    if (kept == 100) kept = 10, ++exponent;
    const std::string sign = Signbit(value) ? "-" : "";
    // Written in powers of ten from a million up and below 0.001.
    if (exponent >= 6 || exponent <= -4) {
        std::string mantissa = std::to_string(kept / 10);
        // A kept value of 10 gives "1", not "1.0".
        if (kept % 10 != 0) mantissa += "." + std::to_string(kept % 10);
        return sign + mantissa + " \u00D7 " + PowerOfTen(exponent);
    }
    // Small enough to write out: the two digits at their place.
    const double rounded = kept * std::pow(10.0, exponent - 1);
    char buffer[32];
    const auto [end, error] =
        ToChars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, exponent >= 1 ? 0 : 1 - exponent);
    // The sign is prepended separately; a formatting failure gives "?".
    return error == std::errc() ? sign + std::string(buffer, end) : "?";
}

std::string SceneDescription(const TSceneRecord& scene) {
    // A report is built only for a finished Start; otherwise an empty one is enough, since the
    // overload returns before reading it.
    if (!scene.started || scene.step != TSceneStep::Done) return SceneDescription(scene, TSceneReport{});
    return SceneDescription(scene, ReportScene(scene));
}

std::string SceneDescription(const TSceneRecord& scene, const TSceneReport& report) {
    if (!scene.started) return "Nothing is drawn yet. Press Start to draw the scene.";
    // scene.message is quoted as it stands after the phrase for the step it stopped.
    if (scene.step != TSceneStep::Done)
        return std::string("The last Start stopped while ") + StepPhrase(scene.step) + ": " + scene.message + ".";
    // whole needs every figure Whole; anything needs one figure whose drawing is not None.
    bool whole = true, anything = false;
    for (const TFigureReport& figure : report.figures) {
        whole = whole && figure.drawn == TDrawn::Whole;
        anything = anything || figure.drawn != TDrawn::None;
    }
    const std::string result = whole      ? "Drawn"
                               : anything ? "Drawn in part, F2 for details"
                                          : "Nothing drawn, F2 for details";
    return result + ": triangle ABC turned " + ReadingNumber(scene.alphaDegrees, NoScale, TNumberVoice::Spoken).text +
           " degrees about S " + SpokenPoint(scene, scene.s) + " to " +
           SpokenVertices(scene, TFigureKind::RotatedTriangle) + ".";
}

// Builds the report itself; callers that hold one should use the two-argument overload.
std::vector<TScenePartText> SceneParts(const TSceneRecord& scene) { return SceneParts(scene, ReportScene(scene)); }

std::vector<TScenePartText> SceneParts(const TSceneRecord& scene, const TSceneReport& report) {
    std::vector<TScenePartText> parts = FigureParts(scene, report);
    for (TScenePartText& part : parts) {
        for (const TFigureReport& figure : report.figures) {
            if (figure.kind != part.kind) continue;
            // Every note of the figure is appended, missing or not, so the description also
            // carries the tick rules that surprise.
            for (const TFigureNote& note : figure.notes) part.description += " " + Sentence(note.text);
        }
    }
    return parts;
}

namespace {

// Parts follow drawing order: x axis, y axis, triangle, centre, rotated triangle, each axis only
// where its plan was made.
std::vector<TScenePartText> FigureParts(const TSceneRecord& scene, const TSceneReport& report) {
    std::vector<TScenePartText> parts;
    // Each figure under its name and colour from the figure table.
    const auto part = [&](TFigureKind kind, const std::string& description) {
        parts.push_back({kind, FigureOf(kind).name, description});
    };
    const auto color = [](TFigureKind kind) { return std::string(FigureOf(kind).colorName); };
    if (const auto& plan = report.plans[0])
        part(TFigureKind::XAxis,
             AxisText("x", "y", color(TFigureKind::XAxis), scene.x1, scene.x2, *plan, report.sights[0]));
    if (const auto& plan = report.plans[1])
        part(TFigureKind::YAxis,
             AxisText("y", "x", color(TFigureKind::YAxis), scene.y1, scene.y2, *plan, report.sights[1]));
    if (Passed(scene, TSceneStep::Triangle))
        part(TFigureKind::Triangle, "The triangle ABC, " + color(TFigureKind::Triangle) + ": " +
                                        SpokenVertices(scene, TFigureKind::Triangle) + ".");
    if (Passed(scene, TSceneStep::Centre)) {
        part(TFigureKind::Centre, "The centre S, a " + color(TFigureKind::Centre) + " cross at " +
                                      SpokenPoint(scene, scene.s) + ", about which ABC turns by " + Degrees(scene) +
                                      ".");
    }
    if (Passed(scene, TSceneStep::RotatedTriangle)) {
        part(TFigureKind::RotatedTriangle, "The triangle ABC turned by " + Degrees(scene) + " about S, " +
                                               color(TFigureKind::RotatedTriangle) + ": " +
                                               SpokenVertices(scene, TFigureKind::RotatedTriangle) + ".");
    }
    return parts;
}

}  // namespace

std::string SceneNumbers(const TSceneRecord& scene) {
    if (!scene.started) return "Nothing is drawn yet.";
    return SceneNumbers(scene, ReportScene(scene));
}

std::string SceneNumbers(const TSceneRecord& scene, const TSceneReport& report) {
    // Checked again because this overload is also called directly.
    if (!scene.started) return "Nothing is drawn yet.";
    std::string text;
    if (scene.step != TSceneStep::Done) {
        text += "Stopped by the message: " + scene.message + ".\n";
        // After a stop, the message and where it arose come first, the explanation wrapped to
        // tooltip width.
        text += Wrapped(StartMessagePlace(scene).detail) + "\n";
    }
    // Every value by the reading rule, "≈" where it is rounded.
    const double scale = CoordinateScale(scene);
    // EqualsOrAbout picks "=" or "≈" by whether ReadingNumber rounded the value.
    const auto named = [](const std::string& name, double value, double against) {
        const TReadingNumber number = ReadingNumber(value, against);
        return name + EqualsOrAbout(number.rounded) + number.text;
    };
    const auto point = [scale](const std::string& name, const THPoint& p) {
        const TReadingNumber x = ReadingNumber(p.x, scale), y = ReadingNumber(p.y, scale);
        return name + EqualsOrAbout(x.rounded || y.rounded) + "(" + x.text + ", " + y.text + ")";
    };
    if (Passed(scene, TSceneStep::ReadWindow)) {
        // Each window bound is read as its own scale, not against the window's extent.
        text += "World window: " + named("x1", scene.x1, NoScale) + ", " + named("x2", scene.x2, NoScale) + ", " +
                named("y1", scene.y1, NoScale) + ", " + named("y2", scene.y2, NoScale) + "\n";
    }
    std::vector<std::string> steps;
    // Pointers to the optional plans let one loop label both axes without copying them.
    for (const auto& [axis, plan] : {std::pair{"x", &report.plans[0]}, std::pair{"y", &report.plans[1]}}) {
        if (*plan)
            steps.push_back(named(axis, (*plan)->step, NoScale) + " (10^" + std::to_string((*plan)->exponent) + ")");
    }
    // One or two steps, joined by a comma when both axes are planned.
    if (!steps.empty()) text += "Tick step: " + steps.front() + (steps.size() > 1 ? ", " + steps.back() : "") + "\n";
    const auto vertices = [&](TFigureKind kind, const char* separator) {
        const std::array<THPoint, 3> p = VerticesOf(scene, kind);
        return point(VertexName(kind, 0), p[0]) + separator + point(VertexName(kind, 1), p[1]) + separator +
               point(VertexName(kind, 2), p[2]) + "\n";
    };
    if (Passed(scene, TSceneStep::ReadTriangle)) text += vertices(TFigureKind::Triangle, ", ");
    if (Passed(scene, TSceneStep::ReadAngle)) {
        const TReadingNumber radians = ReadingNumber(scene.alphaRadians, NoScale);
        // α shows degrees, then "=" or "≈" and radians, each rounded on its own.
        text += named("\u03B1", scene.alphaDegrees, NoScale) + "\u00B0" + EqualsOrAbout(radians.rounded) +
                radians.text + " rad";
        if (Passed(scene, TSceneStep::ReadCentre))
            text += ", " + point(FigureOf(TFigureKind::Centre).vertexNames, scene.s);
        text += "\n";
    }
    if (Passed(scene, TSceneStep::Rotation)) {
        std::string cells[3][3];
        bool rounded = false;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // One "rounded" flag covers the whole matrix heading.
                const TReadingNumber cell = ReadingNumber(scene.rotation.M[i][j], MatrixScale(scene, i, j));
                cells[i][j] = cell.text;
                rounded = rounded || cell.rounded;
            }
        }
        text += "M = T(\u2212S)\u00B7R(\u03B1)\u00B7T(S) for row vectors (P\u2032 = P \u00B7 M), row by row" +
                std::string(rounded ? ", rounded" : "") + ":\n";
        for (const auto& row : cells) text += "  " + row[0] + "   " + row[1] + "   " + row[2] + "\n";
        // The turned vertices go one per line beneath the matrix.
        text += vertices(TFigureKind::RotatedTriangle, "\n");
    }
    for (const std::string& missing : MissingNotes(scene, report)) text += Wrapped(missing) + "\n";
    // Drops the final newline; text that is still empty is left alone.
    if (!text.empty()) text.pop_back();  // the last line's end
    return text;
}

}  // namespace kelvane
