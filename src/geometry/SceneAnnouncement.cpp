#include "geometry/SceneAnnouncement.h"

#include <vector>

#include "geometry/SceneWords.h"

namespace kelvane {

namespace {

std::string Vertex(const char* name, const THPoint& p) {
    return std::string(name) + " (" + SpokenNumber(p.x) + ", " + SpokenNumber(p.y) + ")";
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
    const std::string vertices = Vertex("A\u2032", scene.rotA) + ", " + Vertex("B\u2032", scene.rotB) + ", " +
                                 Vertex("C\u2032", scene.rotC) + ".";
    if (missing.empty()) return "Drawn. " + vertices;
    return std::string(anything ? "Drawn in part." : "Nothing drawn.") + missing + " " + vertices;
}

}  // namespace kelvane
