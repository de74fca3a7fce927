#pragma once
// Scene records as a Start makes them, for the tests of the scene's words, on a 500 x 500
// surface: the values worked out by the product's own functions (the mapping, the angle
// conversion, the transforms), not by an independent model, so that a record reads as the
// program would have made it.

#include <string>
#include <utility>

#include "geometry/Ticks.h"
#include "geometry/Transforms.h"
#include "numerics/Errors.h"
#include "numerics/Float48.h"
#include "numerics/Rounding.h"
#include "words/SceneText.h"

namespace kelvane::test {

struct TSceneInput {
    THPoint a, b, c;
    double x1, x2, y1, y2;
    double degrees;
    THPoint s;
};

// The record a Start makes of these values when it gets as far as `step` without a message.
inline TSceneRecord Record(const TSceneInput& in, TSceneStep step = TSceneStep::Done) {
    TSceneRecord scene;
    scene.started = true;
    scene.step = step;
    scene.width = scene.height = 500;
    scene.a = in.a;
    scene.b = in.b;
    scene.c = in.c;
    scene.x1 = in.x1;
    scene.x2 = in.x2;
    scene.y1 = in.y1;
    scene.y2 = in.y2;
    if (step > TSceneStep::ReadWindow) SetWindowMapping(scene.mapping, 500, 500, in.x1, in.x2, in.y1, in.y2);
    const Float48 degrees = ToFloat48(Extended{in.degrees});
    scene.alphaDegrees = ToDouble(degrees.Value());
    scene.alphaRadians = ToDouble(RadiansOf(degrees).Value());
    scene.s = in.s;
    if (step > TSceneStep::Rotation) {
        RotationAboutPoint(in.s, scene.alphaRadians, scene.rotation);
        TransformTriangle(in.a, in.b, in.c, scene.rotation, scene.rotA, scene.rotB, scene.rotC);
    }
    return scene;
}

// The message the program gives for an error of this kind in this record: the product's own
// text (for a tick plan's, the plan of the axis being drawn worked out again).
inline std::string MessageOf(TErrorKind kind, const TSceneRecord& scene) {
    using Kind = FloatingPointError::Kind;
    switch (kind) {
        case TErrorKind::None: return {};
        case TErrorKind::InvalidNumber: return InvalidNumberError(scene.fieldText).message();
        case TErrorKind::InvalidOperation: return FloatingPointError(Kind::InvalidOperation).message();
        case TErrorKind::DivisionByZero: return FloatingPointError(Kind::DivisionByZero).message();
        case TErrorKind::Overflow: return FloatingPointError(Kind::Overflow).message();
        case TErrorKind::TooManyTicks:
        case TErrorKind::TickNumberRange: break;
    }
    const bool xAxis = scene.step == TSceneStep::XAxis;
    try {
        PlanTicks(xAxis ? scene.x1 : scene.y1, xAxis ? scene.x2 : scene.y2, xAxis ? "x" : "y");
    } catch (const KelvaneError& error) {
        if (error.errorKind() == kind) return error.message();
    }
    return "no such message for this record";
}

// The same record for a message of this kind, its text the program's; `field` is the field
// being read when the message came, with its text.
inline TSceneRecord Record(const TSceneInput& in, TSceneStep step, TErrorKind kind,
                           TPanelField field = TPanelField::None, std::string fieldText = {}) {
    TSceneRecord scene = Record(in, step);
    scene.field = field;
    scene.fieldText = std::move(fieldText);
    scene.errorKind = kind;
    scene.message = MessageOf(kind, scene);
    return scene;
}

// The note a Start leaves when a point's pixel leaves the 32-bit range: `point` of the
// step's figure, its column or its row, and the value the check saw, from the product's
// mapping.
inline TSceneRecord PixelFailed(TSceneRecord scene, TWorkPoint point, const THPoint& p, bool column) {
    scene.work = {point, column ? TWorkValue::Column : TWorkValue::Row};
    scene.operand = OperandOf(column ? ColumnValue(scene.mapping, p.x) : RowValue(scene.mapping, p.y));
    return scene;
}

inline const TSceneInput DefaultScene{{1, 1}, {5, 2}, {4, 0}, -1, 6, -1, 6, 60, {1, 2}};

}  // namespace kelvane::test
