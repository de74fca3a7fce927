// The words beside the picture on the wall, and the note that the picture is out of date.

#include "geometry/WallText.h"

#include <cstddef>
#include <iterator>

#include "geometry/PanelFields.h"
#include "geometry/SceneWords.h"

namespace kelvane {

namespace {

using scene_words::Passed;

// The point to six significant digits, for example "(1.5, -2)".
std::string Point(const THPoint& p) { return "(" + SpokenNumber(p.x) + ", " + SpokenNumber(p.y) + ")"; }

}  // namespace

// Empty before the first Start. Each line appears only once the step that read or worked out its
// value has passed, so a Start stopped at ReadCentre shows α but not S.
std::vector<std::string> WallLines(const TSceneRecord& scene) {
    std::vector<std::string> lines;
    if (!scene.started) return lines;
    if (Passed(scene, TSceneStep::ReadAngle))
        lines.push_back("\u03B1 = " + SpokenNumber(scene.alphaDegrees) + "\u00B0");
    if (Passed(scene, TSceneStep::ReadCentre)) lines.push_back("S = " + Point(scene.s));
    if (Passed(scene, TSceneStep::Rotation)) {
        lines.push_back("A\u2032 = " + Point(scene.rotA));
        lines.push_back("B\u2032 = " + Point(scene.rotB));
        lines.push_back("C\u2032 = " + Point(scene.rotC));
    }
    return lines;
}

// Compares the texts of the last Start with the panel's texts now, position by position. Position
// i is the i-th row of PanelFieldWords, so changing x1 and α gives "changed since: x1, α". If no
// text changed, the note is empty.
std::string OutOfDateNote(const std::array<std::string, 13>& started, const std::array<std::string, 13>& now) {
    // Ties the two arrays' length to the names table.
    static_assert(std::size(PanelFieldWords) == 13, "one name for each field's text");
    std::string changed;
    for (std::size_t i = 0; i < started.size(); ++i) {
        if (started[i] == now[i]) continue;
        if (!changed.empty()) changed += ", ";
        changed += PanelFieldWords[i].name;
    }
    if (changed.empty()) return changed;
    return "Out of date: the picture shows the last Start; changed since: " + changed + ". Press Start to draw them.";
}

}  // namespace kelvane
