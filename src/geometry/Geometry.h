#pragma once
// Points and matrices of the plane, as plain values.

#include <cstdint>

namespace kelvane {

// A point of the world plane in homogeneous coordinates, used as a row vector. Every point
// the program transforms has w = 1.
struct THPoint {
    double x = 0;
    double y = 0;
    double w = 1;
};

// A 3 x 3 matrix stored row by row: M[i][j] is row i, column j. A point P is transformed
// as the row-vector product P * M, so a translation sits in row 2.
struct TMatrix3 {
    double M[3][3] = {};
};

// A pixel of the drawing surface, or a canvas position anywhere in the 32-bit range: column,
// then row; (0, 0) is the top-left corner.
struct TPixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const TPixelPoint&, const TPixelPoint&) = default;
};

}  // namespace kelvane
