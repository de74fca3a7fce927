#pragma once
// Words shared by the scene's texts (the description, the report, the Numbers window and the
// messages' second lines); not for use outside the scene's texts.

#include <optional>
#include <string>

#include "geometry/SceneText.h"
#include "geometry/Ticks.h"

namespace kelvane::scene_words {

// Whether the step `done` had finished when the Start ended.
inline bool Passed(const TSceneRecord& scene, TSceneStep done) { return scene.started && scene.step > done; }

// The plan of an axis, or none where the plan itself is refused.
std::optional<TickPlan> PlanOf(double from, double to, const char* axisName);

std::string Point(double x, double y);
std::string Point(const THPoint& p);

// What the Start was doing at a step: "drawing the x axis".
const char* StepPhrase(TSceneStep step);

// The first letter made a capital (the texts begin in ASCII).
std::string Sentence(const std::string& clause);

// The pixel of a world point, or none where it leaves the 32-bit range.
std::optional<TPixelPoint> PixelOf(const TSceneRecord& scene, const THPoint& p);

}  // namespace kelvane::scene_words
