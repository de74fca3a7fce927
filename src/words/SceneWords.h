#pragma once
// Words shared by the scene's texts (the description, the report, the Numbers window and the
// messages' second lines); not for use outside the scene's texts.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry/Ticks.h"
#include "words/SceneText.h"

namespace kelvane::scene_words {

// Whether the step `done` had finished when the Start ended.
inline bool Passed(const TSceneRecord& scene, TSceneStep done) { return scene.started && scene.step > done; }

// The plan of an axis, or none where the plan itself is refused.
std::optional<TickPlan> PlanOf(double from, double to, const char* axisName);

// A point written by the reading rule against the window's size: "(5, 0)".
std::string Point(const TSceneRecord& scene, const THPoint& p);

// What the Start was doing at a step: "drawing the x axis".
const char* StepPhrase(TSceneStep step);

// The first letter made a capital (the texts begin in ASCII).
std::string Sentence(const std::string& clause);

// The scale that rounding noise in a coordinate is judged against: the world window's size,
// NoScale before the window is read.
double CoordinateScale(const TSceneRecord& scene);
// And in the rotation's matrix: 1 for the turn's cos α and sin α, the window's size for the
// translation's row, none for the last column (0, 0, 1).
double MatrixScale(const TSceneRecord& scene, int row, int column);

// The vertices of a triangle figure as the record holds them, and the name of each, from the
// figure table: "A", "B′".
std::array<THPoint, 3> VerticesOf(const TSceneRecord& scene, TFigureKind kind);
std::string VertexName(TFigureKind kind, int i);

// What the labels of the drawn axes show (TAxisLabelSight), for the x axis and the y axis, as
// the Start drew them, in that order; over the plans of the axes drawn (TSceneReport's).
std::array<TAxisLabelSight, 2> LabelSights(const TSceneRecord& scene);
std::array<TAxisLabelSight, 2> LabelSights(const TSceneRecord& scene, const TAxisPlans& plans);
// The plans of the axes that the Start drew (the x axis, then the y axis), none for an axis
// not drawn or whose plan is refused.
TAxisPlans AxisPlans(const TSceneRecord& scene);

// The pixel of a world point, or none where it leaves the 32-bit range.
std::optional<TPixelPoint> PixelOf(const TSceneRecord& scene, const THPoint& p);

}  // namespace kelvane::scene_words
