#pragma once
// The scene of the last Start in words, for the picture's accessible description and its
// tooltip. Pure functions of a TSceneRecord: no window, no Qt.
//
// The record says how far the Start got: Step is the step that was running when a message
// stopped it, or Done. A value is known once its reading step has passed (the vertices after
// ReadTriangle, the window after ReadWindow, ...); the tick plans are those of the drawn
// axes, worked out again from the window.
//
// Numbers are written as in C's locale ("-1.5", "1e-6"): in the spoken texts to six
// significant digits, in the tooltip as the shortest text that reads back to the same double.

#include <string>
#include <vector>

#include "geometry/Geometry.h"

namespace kelvane {

enum class TSceneStep {
    ReadTriangle,
    ReadWindow,
    ReadAngle,
    ReadCentre,
    XAxis,
    YAxis,
    Triangle,
    Centre,
    Rotation,
    RotatedTriangle,
    Done,
};

struct TSceneRecord {
    bool started = false;  // false: no Start yet, nothing drawn
    TSceneStep step = TSceneStep::ReadTriangle;
    std::string message;  // the message that stopped the Start, without its full stop
    THPoint a, b, c;      // the triangle ABC
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double alphaDegrees = 0;  // the angle as typed, rounded to the 6-byte real
    double alphaRadians = 0;  // and in radians, the angle the rotation was built with
    THPoint s;                // the centre
    TMatrix3 rotation;        // T(-S) * R(alpha) * T(S)
    THPoint rotA, rotB, rotC;
};

// One part of the picture that assistive technology can move to.
enum class TScenePartKind { XAxis, YAxis, Triangle, Centre, RotatedTriangle };

struct TScenePartText {
    TScenePartKind kind;
    std::string name;
    std::string description;
};

// The whole scene in plain sentences (UTF-8).
std::string SceneDescription(const TSceneRecord& scene);
// The parts drawn completely, in drawing order, each named and described with its numbers.
std::vector<TScenePartText> SceneParts(const TSceneRecord& scene);
// The scene with every value in full and the rotation's matrix row by row, one item a line.
std::string SceneNumbers(const TSceneRecord& scene);

// A double to six significant digits, and the shortest text that reads back to it.
std::string SpokenNumber(double value);
std::string ExactNumber(double value);

}  // namespace kelvane
