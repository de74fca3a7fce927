#include "words/SceneAnnouncement.h"

#include <array>
#include <vector>

#include "numerics/Errors.h"
#include "numerics/FieldValue.h"
#include "words/ReadingNumber.h"
#include "words/SceneWords.h"

namespace kelvane {

using namespace scene_words;

namespace {

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

// The vertices off the surface of a triangle figure: a side is drawn only when both its ends
// are on it, so these say what of the triangle is missing.
void AddVerticesOff(const TSceneRecord& scene, TFigureKind kind, std::vector<std::string>& off) {
    const std::array<THPoint, 3> vertices = VerticesOf(scene, kind);
    for (int i = 0; i < 3; ++i) {
        const std::optional<TPixelPoint> pixel = PixelOf(scene, vertices[i]);
        if (!pixel || !OnSurface(*pixel, scene.width, scene.height)) off.push_back(VertexName(kind, i));
    }
}

// At most this many figures are named; the rest is in the Numbers window.
constexpr std::size_t NamedFigures = 3;

}  // namespace

std::string SpokenPoint(const TSceneRecord& scene, const THPoint& p) {
    const double scale = CoordinateScale(scene);
    return "(" + ReadingNumber(p.x, scale, TNumberVoice::Spoken).text + ", " +
           ReadingNumber(p.y, scale, TNumberVoice::Spoken).text + ")";
}

std::string SpokenVertices(const TSceneRecord& scene, TFigureKind kind) {
    const std::array<THPoint, 3> p = VerticesOf(scene, kind);
    std::string text;
    for (int i = 0; i < 3; ++i) text += (i > 0 ? ", " : "") + VertexName(kind, i) + " " + SpokenPoint(scene, p[i]);
    return text;
}

std::string SceneAnnouncement(const TSceneRecord& scene) {
    if (!scene.started || scene.step != TSceneStep::Done) return SceneAnnouncement(scene, TSceneReport{});
    return SceneAnnouncement(scene, ReportScene(scene));
}

TPictureWords PictureWords(const TSceneRecord& scene) { return PictureWords(scene, ReportScene(scene)); }

TPictureWords PictureWords(const TSceneRecord& scene, const TSceneReport& report) {
    return {SceneDescription(scene, report), SceneParts(scene, report), SceneAnnouncement(scene, report)};
}

std::string SceneAnnouncement(const TSceneRecord& scene, const TSceneReport& sceneReport) {
    if (!scene.started) return "Nothing is drawn yet.";
    if (scene.step != TSceneStep::Done) return "Stopped: " + scene.message + ".";
    // A tick left out by the ticks' rule on an axis drawn whole is the rule at work, not news
    // after every Start: ReportFigures counts such an axis as whole.
    // The triangles' vertices off the surface come first, in one clause ("B, A′ and B′ are off
    // the surface"): the primes tell the triangles apart. Then each other figure not drawn whole.
    std::vector<std::string> off, missing;
    bool anything = false;
    for (const TFigureReport& report : sceneReport.figures) {
        anything = anything || report.drawn != TDrawn::None;
        if (report.drawn == TDrawn::Whole) continue;
        const TFigure& figure = FigureOf(report.kind);
        if (figure.drawing == TFigureDrawing::RasterTriangle) AddVerticesOff(scene, report.kind, off);
        else
            missing.push_back(std::string("the ") + figure.name +
                              (report.drawn == TDrawn::None ? " is not drawn" : " is drawn in part"));
    }
    if (!off.empty())
        missing.insert(missing.begin(), Listed(off) + (off.size() == 1 ? " is" : " are") + " off the surface");
    if (missing.empty()) return "Drawn. " + SpokenVertices(scene, TFigureKind::RotatedTriangle) + ".";
    if (!anything) return "Nothing drawn. F2 for details.";
    if (missing.size() > NamedFigures) {
        missing.resize(NamedFigures);
        missing.back() += ", and more";
    }
    std::string clauses;
    for (const std::string& clause : missing) clauses += (clauses.empty() ? "" : "; ") + clause;
    return "Drawn in part: " + clauses + ". F2 for details.";
}

std::string Y2Announcement(const std::string& shownY2, const std::string& y2Text) {
    // Both read as a field is read; a shown text that is no number is no value to keep.
    try {
        if (FieldValue(shownY2) == FieldValue(y2Text)) return {};
    } catch (const KelvaneError&) {}
    return "y2 is now " + y2Text + ".";
}

}  // namespace kelvane
