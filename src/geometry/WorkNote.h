#pragma once
// TWorkNote: what a Start is working out at the moment, noted as it goes (a byte or two per
// point mapped), so that when a check fails the message's second line can say which value
// left its range without working the step out again. The step itself is in the scene record;
// the note says which point of the step's figure, and which of its values.

#include <cstdint>

namespace kelvane {

enum class TWorkPoint : std::uint8_t {
    None,
    Vertex1,   // a triangle's first point: A, or A′ in the rotated triangle
    Vertex2,   // B or B′
    Vertex3,   // C or C′
    AxisLine,  // an axis's line
    Tick,      // an axis's ticks and labels
};

enum class TWorkValue : std::uint8_t {
    None,
    Column,  // the point's pixel column
    Row,     // its pixel row
    ScaleX,  // the window's scales
    ScaleY,
    Matrix,  // the rotation's matrix
    Turned,  // the point carried by the matrix
};

struct TWorkNote {
    TWorkPoint point = TWorkPoint::None;
    TWorkValue value = TWorkValue::None;
};

}  // namespace kelvane
