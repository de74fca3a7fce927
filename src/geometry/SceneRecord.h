#pragma once
// TSceneRecord: what a Start did, kept as it goes: how far it got, the values it read and
// worked out, and, when a message stopped it, the message, its kind, the field being read and
// what was being worked out, with the value that left its range.
// The picture's words (words/SceneText.h) and the message's second line read it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "geometry/Figures.h"
#include "geometry/Geometry.h"
#include "geometry/Mapping.h"
#include "geometry/PanelFields.h"
#include "geometry/WorkNote.h"
#include "numerics/Errors.h"

namespace kelvane {

// The panel's fields that a Start reads: A x, A y, B x, B y, C x, C y, x1, x2, y1, y2, α, S x, S y.
inline constexpr std::size_t FieldCount = 13;
// The texts of those fields in that order (y2 as its field shows it), UTF-8.
using TFieldTexts = std::array<std::string, FieldCount>;

// The text of one field (not None) among the texts.
inline const std::string& FieldText(const TFieldTexts& texts, TPanelField field) {
    return texts[static_cast<std::size_t>(field) - 1];
}
inline std::string& FieldText(TFieldTexts& texts, TPanelField field) {
    return texts[static_cast<std::size_t>(field) - 1];
}

struct TSceneRecord {
    bool started = false;  // false: no Start yet, nothing drawn
    TSceneStep step = TSceneStep::ReadTriangle;
    std::string message;                      // the message that stopped the Start, without its full stop
    TErrorKind errorKind = TErrorKind::None;  // and what went wrong
    // The field being read when the message came, None once the readings are over, and
    // its text then (kept only when a message stopped the Start).
    TPanelField field = TPanelField::None;
    std::string fieldText;
    // What the step was working out when the message came, and the value its check saw (see
    // TOperand); kept only when a message stopped the Start.
    TWorkNote work;
    TOperand operand;
    std::int32_t width = 0, height = 0;  // the surface
    TMapping mapping;                    // set with the window
    THPoint a, b, c;                     // the triangle ABC
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double alphaDegrees = 0;  // the angle as typed, rounded to the 6-byte real
    double alphaRadians = 0;  // and in radians, the angle the rotation was built with
    THPoint s;                // the centre
    TMatrix3 rotation;        // T(-S) * R(alpha) * T(S)
    THPoint rotA, rotB, rotC;
    // The thirteen field texts the Start read, in the panel's order (see TFieldTexts).
    TFieldTexts texts;
};

}  // namespace kelvane
