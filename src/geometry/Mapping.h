#pragma once
// The mapping from world coordinates to the surface's pixels: column = ScaleX * x + OffsetX,
// row = OffsetY - ScaleY * y, each formed in extended precision from the stored doubles and
// rounded once, to the nearest 32-bit integer.

#include "numerics/Extended.h"

namespace kelvane {

struct TMapping {
    double scaleX = 0, scaleY = 0, offsetX = 0, offsetY = 0;
};

// The pixel before its rounding: where the point falls, also far beyond the 32-bit range.
inline Extended ColumnValue(const TMapping& m, double x) { return Extended{m.scaleX} * x + m.offsetX; }
inline Extended RowValue(const TMapping& m, double y) { return Extended{m.offsetY} - Extended{m.scaleY} * y; }

}  // namespace kelvane
