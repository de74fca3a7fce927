// The words beside the picture on the wall, and the note that the picture is out of date.

#include "words/WallText.h"

#include <cstddef>
#include <iterator>

#include "geometry/PanelFields.h"
#include "numerics/Errors.h"
#include "numerics/FieldValue.h"
#include "words/ReadingNumber.h"
#include "words/SceneWords.h"

namespace kelvane {

namespace {

using scene_words::Passed;

// "A′ = (5, 0)", "≈" where a number is rounded; coordinates against the window's size.
std::string Point(const TSceneRecord& scene, const std::string& name, const THPoint& p) {
    const bool window = Passed(scene, TSceneStep::ReadWindow);
    const TReadingNumber x = ReadingNumber(p.x, window ? scene.x2 - scene.x1 : NoScale);
    const TReadingNumber y = ReadingNumber(p.y, window ? scene.y2 - scene.y1 : NoScale);
    return name + EqualsOrAbout(x.rounded || y.rounded) + "(" + x.text + ", " + y.text + ")";
}

}  // namespace

std::vector<std::string> WallLines(const TSceneRecord& scene) {
    std::vector<std::string> lines;
    if (!scene.started) return lines;
    if (Passed(scene, TSceneStep::ReadAngle)) {
        const TReadingNumber alpha = ReadingNumber(scene.alphaDegrees, NoScale);
        lines.push_back("\u03B1" + EqualsOrAbout(alpha.rounded) + alpha.text + "\u00B0");
    }
    if (Passed(scene, TSceneStep::ReadCentre)) lines.push_back(Point(scene, "S", scene.s));
    if (Passed(scene, TSceneStep::Rotation)) {
        lines.push_back(Point(scene, "A\u2032", scene.rotA));
        lines.push_back(Point(scene, "B\u2032", scene.rotB));
        lines.push_back(Point(scene, "C\u2032", scene.rotC));
    }
    return lines;
}

std::string OutOfDateNote(const TFieldTexts& started, const TFieldTexts& now) {
    static_assert(std::size(PanelFieldWords) == FieldCount, "one name for each field's text");
    std::string changed;
    for (std::size_t i = 0; i < started.size(); ++i) {
        if (SameFieldText(PanelFieldWords[i].field, started[i], now[i])) continue;
        if (!changed.empty()) changed += ", ";
        changed += PanelFieldWords[i].name;
    }
    if (changed.empty()) return changed;
    return "Out of date: the picture shows the last Start; changed since: " + changed + ". Press Start to draw them.";
}

bool SameFieldText(TPanelField field, const std::string& started, const std::string& now) {
    if (started == now) return true;
    if (field != TPanelField::Y2) return false;
    // Both read as the Start reads y2; a text that is no number is no value to compare.
    try {
        return FieldValue(started) == FieldValue(now);
    } catch (const KelvaneError&) {
        return false;
    }
}

}  // namespace kelvane
