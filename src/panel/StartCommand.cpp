// The Start command: reads every field, stores the scene in the drawing window and draws
// the axes, the triangle, the cross at S and the triangle turned by alpha about S.

#include "numerics/Float48.h"
#include "numerics/Rounding.h"
#include "panel/ControlPanel.h"

namespace kelvane {

void TControl_Panel::Triangle() {
    TDraw2D& draw = *Draw2D;
    draw.ClearImage(255, 255, 255);
    draw.show();

    draw.TriA.x = ToDouble(FieldValue(EditA1));
    draw.TriA.y = ToDouble(FieldValue(EditA2));
    draw.TriB.x = ToDouble(FieldValue(EditB1));
    draw.TriB.y = ToDouble(FieldValue(EditB2));
    draw.TriC.x = ToDouble(FieldValue(EditC1));
    draw.TriC.y = ToDouble(FieldValue(EditC2));
    draw.TriA.w = draw.TriB.w = draw.TriC.w = 1.0;

    draw.X1 = ToDouble(FieldValue(EditX1));
    draw.X2 = ToDouble(FieldValue(EditX2));
    draw.Y1 = ToDouble(FieldValue(EditY1));
    draw.Y2 = ToDouble(FieldValue(EditY2));
    draw.SetWindow(draw.X1, draw.X2, draw.Y1, draw.Y2);

    // Degrees to radians: (alpha * pi) * (1/180), both products in extended precision.
    Float48 alpha = ToFloat48(FieldValue(EditAlfa));
    alpha = ToFloat48(alpha.Value() * Pi * OneOver180);

    THPoint s;
    s.x = ToDouble(FieldValue(EditS1));
    s.y = ToDouble(FieldValue(EditS2));

    TCanvas& canvas = draw.Canvas();
    draw.ColorR = 255, draw.ColorG = 0, draw.ColorB = 0;
    canvas.Pen.Width = 1;
    draw.DrawXAxis(draw.X1, draw.X2, 0.0, draw.ColorR, draw.ColorG, draw.ColorB);
    draw.DrawYAxis(draw.Y1, draw.Y2, 0.0, draw.ColorR, draw.ColorG, draw.ColorB);
    canvas.Pen.Width = 2;

    draw.ColorR = 0, draw.ColorG = 160, draw.ColorB = 160;
    draw.RasterTriangle(draw.TriA, draw.TriB, draw.TriC, draw.ColorR, draw.ColorG, draw.ColorB);

    draw.ColorR = 0, draw.ColorG = 0, draw.ColorB = 200;
    draw.MarkPoint(s, 5, draw.ColorR, draw.ColorG, draw.ColorB);

    draw.ColorR = 160, draw.ColorG = 0, draw.ColorB = 160;
    TMatrix3 m;
    TDraw2D::RotationAboutPoint(s, ToDouble(alpha.Value()), m);
    TDraw2D::TransformTriangle(draw.TriA, draw.TriB, draw.TriC, m, draw.RotA, draw.RotB, draw.RotC);
    draw.RasterTriangle(draw.RotA, draw.RotB, draw.RotC, draw.ColorR, draw.ColorG, draw.ColorB);
}

}  // namespace kelvane
