#pragma once
// The mapping from world coordinates to the surface's pixels: column = ScaleX * x + OffsetX,
// row = OffsetY - ScaleY * y, each formed in extended precision from the stored doubles and
// rounded once, to the nearest 32-bit integer. The one home of the rule: the picture draws
// with it, and the scene's words and tests read pixels through it.

#include <cstdint>

#include "geometry/WorkNote.h"
#include "numerics/Extended.h"
#include "numerics/Rounding.h"

namespace kelvane {

struct TMapping {
    double scaleX = 0, scaleY = 0, offsetX = 0, offsetY = 0;
};

// The world window [x1, x2] x [y1, y2] on a width x height surface: the scales are the
// extended quotients of the surface's size by the window's, the offsets the extended
// products -x1 * ScaleX and y2 * ScaleY, each stored as a double, in that order. Raises the
// division's or the store's floating-point error; the values stored before it stay in m.
// A note, when given, says which scale is being worked out.
inline void SetWindowMapping(TMapping& m, std::int32_t width, std::int32_t height, double x1, double x2, double y1,
                             double y2, TWorkNote* note = nullptr) {
    const Extended w = width, h = height;
    if (note) note->value = TWorkValue::ScaleX;
    m.scaleX = ToDouble(Divide(w, Extended{x2} - x1));
    if (note) note->value = TWorkValue::ScaleY;
    m.scaleY = ToDouble(Divide(h, Extended{y2} - y1));
    if (note) note->value = TWorkValue::None;
    m.offsetX = ToDouble(-Extended{x1} * m.scaleX);
    m.offsetY = ToDouble(Extended{y2} * m.scaleY);
}

// The pixel before its rounding: where the point falls, also far beyond the 32-bit range.
inline Extended ColumnValue(const TMapping& m, double x) { return Extended{m.scaleX} * x + m.offsetX; }
inline Extended RowValue(const TMapping& m, double y) { return Extended{m.offsetY} - Extended{m.scaleY} * y; }

// The pixel itself; "Invalid floating point operation" beyond the 32-bit range.
inline std::int32_t PixelColumn(const TMapping& m, double x) { return ToInt32(ColumnValue(m, x)); }
inline std::int32_t PixelRow(const TMapping& m, double y) { return ToInt32(RowValue(m, y)); }

}  // namespace kelvane
