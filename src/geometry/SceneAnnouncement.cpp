#include "geometry/SceneAnnouncement.h"

namespace kelvane {

namespace {

std::string Vertex(const char* name, const THPoint& p) {
    return std::string(name) + " (" + SpokenNumber(p.x) + ", " + SpokenNumber(p.y) + ")";
}

}  // namespace

std::string SceneAnnouncement(const TSceneRecord& scene) {
    if (!scene.started) return "Nothing is drawn yet.";
    if (scene.step != TSceneStep::Done) return "Stopped: " + scene.message + ".";
    return "Drawn. " + Vertex("A\u2032", scene.rotA) + ", " + Vertex("B\u2032", scene.rotB) + ", " +
           Vertex("C\u2032", scene.rotC) + ".";
}

}  // namespace kelvane
