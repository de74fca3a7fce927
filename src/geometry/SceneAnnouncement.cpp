#include "geometry/SceneAnnouncement.h"

#include <array>
#include <vector>

#include "geometry/SceneWords.h"

namespace kelvane {

namespace {

// "A′ (5, 0), B′ (5, 4), C′ (2, 2)."
std::string RotatedVertices(const TSceneRecord& scene) {
    const std::array<THPoint, 3> p = scene_words::VerticesOf(scene, TFigureKind::RotatedTriangle);
    std::string text;
    for (int i = 0; i < 3; ++i) {
        text += (i > 0 ? ", " : "") + scene_words::VertexName(TFigureKind::RotatedTriangle, i) + " (" +
                SpokenNumber(p[i].x) + ", " + SpokenNumber(p[i].y) + ")";
    }
    return text + ".";
}

}  // namespace

std::string SceneAnnouncement(const TSceneRecord& scene) {
    if (!scene.started) return "Nothing is drawn yet.";
    if (scene.step != TSceneStep::Done) return "Stopped: " + scene.message + ".";
    // What is missing of the figures not drawn whole, in the report's words; a tick left out by
    // the ticks' rule on an axis drawn whole is the rule at work, not news after every Start. A
    // triangle not drawn at all is told in one sentence, not side by side: the Numbers window
    // has the sides.
    std::string missing;
    bool anything = false;
    for (const TFigureReport& report : ReportFigures(scene)) {
        anything = anything || report.drawn != TDrawn::None;
        if (report.drawn == TDrawn::Whole) continue;
        const TFigure& figure = FigureOf(report.kind);
        if (report.drawn == TDrawn::None && figure.drawing == TFigureDrawing::RasterTriangle) {
            missing += " " + scene_words::Sentence(std::string(figure.name) +
                                                   " is not drawn: none of its sides has both ends on the surface");
            continue;
        }
        for (const TFigureNote& note : report.notes)
            if (note.missing) missing += " " + scene_words::Sentence(note.text);
    }
    const std::string vertices = RotatedVertices(scene);
    if (missing.empty()) return "Drawn. " + vertices;
    return std::string(anything ? "Drawn in part." : "Nothing drawn.") + missing + " " + vertices;
}

}  // namespace kelvane
