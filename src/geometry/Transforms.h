#pragma once
// Homogeneous plane transforms: pure arithmetic on THPoint and TMatrix3, no window.
//
// A point P = (x, y, w) is a row vector and P * M its image, so a translation sits in row 2
// and in a product A * B the transform A acts first. Inputs are copied on entry, so an
// output may be the same variable as an input.
//
// Every element of a product or an image is a sum of three products, accumulated from 0 in
// the order of the summation index, each product and addition in extended precision and the
// running sum rounded to double after every term; a sum beyond the double range raises
// "Floating point overflow". Angles are radians; a positive angle turns counter-clockwise.

#include "geometry/Geometry.h"
#include "geometry/WorkNote.h"
#include "numerics/Float48.h"

namespace kelvane {

// T(t): the identity with t.x, t.y in row 2 (t.w is not read).
void TranslationMatrix(THPoint t, TMatrix3& m);
// R(angle): rows (c, s, 0), (-s, c, 0), (0, 0, 1); c and s accurate for every finite angle.
void RotationMatrix(double angle, TMatrix3& m);
// C = A * B.
void MatrixProduct(TMatrix3 a, TMatrix3 b, TMatrix3& c);
// T(-S) * R(angle) * T(S): the turn by angle about S (S.w is not read).
void RotationAboutPoint(THPoint s, double angle, TMatrix3& m);
// P' = P * M, all three components.
void TransformPoint(THPoint p, TMatrix3 m, THPoint& result);
// Degrees to radians as the Start turns its angle: (degrees * pi) * (1/180), both products
// in extended precision, stored as a 6-byte real.
Float48 RadiansOf(Float48 degrees);
// A' = A * M, B' = B * M, C' = C * M. A note, when given, says which vertex is being carried.
void TransformTriangle(THPoint a, THPoint b, THPoint c, TMatrix3 m, THPoint& ra, THPoint& rb, THPoint& rc,
                       TWorkNote* note = nullptr);

}  // namespace kelvane
