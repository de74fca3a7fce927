#pragma once
// What a screen reader says at the end of a Start, without another key: short, the result
// first, about 25 words at most. After a whole scene, "Drawn." and the rotated vertices; when
// a figure is not drawn whole, "Drawn in part:" and which figures lack what (a triangle: the
// vertices off the surface), then "F2 for details." (the Numbers window has the report);
// after a message, the message that stopped the drawing. Numbers by the reading rule as a
// speech engine reads them (words/ReadingNumber.h). Pure function of a TSceneRecord
// (words/SceneText.h), UTF-8.

#include <string>
#include <vector>

#include "words/SceneText.h"

namespace kelvane {

std::string SceneAnnouncement(const TSceneRecord& scene);
// The same over the scene's report (ReportScene), when the caller has it.
std::string SceneAnnouncement(const TSceneRecord& scene, const TSceneReport& report);

// The picture's words at once, from one report of the figures: the description, the parts
// and the announcement, as SceneDescription, SceneParts and SceneAnnouncement give them.
struct TPictureWords {
    std::string description;
    std::vector<TScenePartText> parts;
    std::string announcement;
};
TPictureWords PictureWords(const TSceneRecord& scene);
TPictureWords PictureWords(const TSceneRecord& scene, const TSceneReport& report);

// A point to be spoken: "(5, 0)", each number by the reading rule against the world
// window's size, without the mark (the Numbers window has it).
std::string SpokenPoint(const TSceneRecord& scene, const THPoint& p);
// A triangle figure's vertices so spoken under their names: "A′ (5, 0), B′ (5, 4), C′ (2, 2)".
std::string SpokenVertices(const TSceneRecord& scene, TFigureKind kind);

// What a screen reader hears when a coupling gave y2 a new value: "y2 is now 7.00.", or
// nothing when the field showed the same value ("6" and "6.00" are the same y2).
std::string Y2Announcement(const std::string& shownY2, const std::string& y2Text);

}  // namespace kelvane
