// Homogeneous plane transforms: each element a sum of three products, accumulated in the
// order of its index with the running sum rounded to double after every term.

#include "geometry/Transforms.h"
#include "numerics/Rounding.h"

namespace kelvane {

namespace {

// sum + a * b, product and addition in extended precision, stored as a double.
double AddProduct(double sum, double a, double b) { return ToDouble(Extended{sum} + Extended{a} * b); }

}  // namespace

void TranslationMatrix(THPoint t, TMatrix3& m) {
    m = TMatrix3{};
    for (int i = 0; i < 3; ++i) m.M[i][i] = 1.0;
    m.M[2][0] = t.x;
    m.M[2][1] = t.y;
}

void RotationMatrix(double angle, TMatrix3& m) {
    // Sine and cosine correctly rounded to extended, for every finite angle (so the matrix is
    // always a rotation), the same on every processor.
    Extended sine, cosine;
    SinCos(angle, sine, cosine);
    const double c = ToDouble(cosine);
    const double s = ToDouble(sine);
    m = TMatrix3{};
    m.M[0][0] = c;
    m.M[0][1] = s;
    m.M[1][0] = -s;
    m.M[1][1] = c;
    m.M[2][2] = 1.0;
}

void MatrixProduct(TMatrix3 a, TMatrix3 b, TMatrix3& c) {
    TMatrix3 p{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j) p.M[i][j] = AddProduct(p.M[i][j], a.M[i][k], b.M[k][j]);
    c = p;
}

void RotationAboutPoint(THPoint s, double angle, TMatrix3& m) {
    TMatrix3 toOrigin, rotation, back, turned;
    TranslationMatrix({-s.x, -s.y, 0}, toOrigin);
    RotationMatrix(angle, rotation);
    TranslationMatrix({s.x, s.y, 0}, back);
    MatrixProduct(toOrigin, rotation, turned);
    MatrixProduct(turned, back, m);
}

void TransformPoint(THPoint p, TMatrix3 m, THPoint& result) {
    const double in[3] = {p.x, p.y, p.w};
    double out[3] = {0, 0, 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) out[j] = AddProduct(out[j], in[i], m.M[i][j]);
    result = {out[0], out[1], out[2]};
}

void TransformTriangle(THPoint a, THPoint b, THPoint c, TMatrix3 m, THPoint& ra, THPoint& rb, THPoint& rc,
                       TWorkNote* note) {
    const auto carry = [&](THPoint p, TWorkPoint vertex, THPoint& result) {
        if (note) *note = {vertex, TWorkValue::Turned};
        TransformPoint(p, m, result);
    };
    carry(a, TWorkPoint::Vertex1, ra);
    carry(b, TWorkPoint::Vertex2, rb);
    carry(c, TWorkPoint::Vertex3, rc);
}

Float48 RadiansOf(Float48 degrees) { return ToFloat48(degrees.Value() * Pi * OneOver180); }

}  // namespace kelvane
