#pragma once
// Scene records as a Start makes them, for the tests of the scene's words: the values worked
// out as the command works them out, on a 500 x 500 surface.

#include <string>
#include <utility>

#include "geometry/SceneText.h"
#include "geometry/Transforms.h"
#include "numerics/Float48.h"
#include "numerics/Rounding.h"

namespace kelvane::test {

struct TSceneInput {
    THPoint a, b, c;
    double x1, x2, y1, y2;
    double degrees;
    THPoint s;
};

// The record a Start makes of these values when it gets as far as `step`; `field` is the
// field being read when the message came, with its text.
inline TSceneRecord Record(const TSceneInput& in, TSceneStep step = TSceneStep::Done, std::string message = {},
                           TPanelField field = TPanelField::None, std::string fieldText = {}) {
    TSceneRecord scene;
    scene.started = true;
    scene.step = step;
    scene.message = std::move(message);
    scene.field = field;
    scene.fieldText = std::move(fieldText);
    scene.width = scene.height = 500;
    scene.a = in.a;
    scene.b = in.b;
    scene.c = in.c;
    scene.x1 = in.x1;
    scene.x2 = in.x2;
    scene.y1 = in.y1;
    scene.y2 = in.y2;
    if (step > TSceneStep::ReadWindow) {
        TMapping& m = scene.mapping;
        m.scaleX = ToDouble(Divide(500, Extended{in.x2} - in.x1));
        m.scaleY = ToDouble(Divide(500, Extended{in.y2} - in.y1));
        m.offsetX = ToDouble(-Extended{in.x1} * m.scaleX);
        m.offsetY = ToDouble(Extended{in.y2} * m.scaleY);
    }
    const Float48 degrees = ToFloat48(Extended{in.degrees});
    scene.alphaDegrees = ToDouble(degrees.Value());
    scene.alphaRadians = ToDouble(ToFloat48(degrees.Value() * Pi * OneOver180).Value());
    scene.s = in.s;
    if (step > TSceneStep::Rotation) {
        RotationAboutPoint(in.s, scene.alphaRadians, scene.rotation);
        TransformTriangle(in.a, in.b, in.c, scene.rotation, scene.rotA, scene.rotB, scene.rotC);
    }
    return scene;
}

inline const TSceneInput DefaultScene{{1, 1}, {5, 2}, {4, 0}, -1, 6, -1, 6, 60, {1, 2}};

}  // namespace kelvane::test
