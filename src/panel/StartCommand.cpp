// The Start command: reads every field, stores the scene in the drawing window and draws
// the axes, the triangle, the cross at S and the triangle turned by alpha about S.

#include <cstdint>

#include "numerics/Errors.h"
#include "numerics/Float48.h"
#include "numerics/Rounding.h"
#include "panel/ControlPanel.h"

namespace kelvane {

namespace {

struct TFigureColor {
    std::uint8_t red, green, blue;
};

constexpr TFigureColor Background{255, 255, 255};   // white
constexpr TFigureColor AxisColor{255, 0, 0};        // red
constexpr TFigureColor TriangleColor{0, 160, 160};  // teal
constexpr TFigureColor CentreColor{0, 0, 200};      // blue
constexpr TFigureColor RotatedColor{160, 0, 160};   // purple
constexpr std::uint8_t CrossArm = 5;                // pixels on each side of S: an 11 x 11 cross
constexpr int AxisPenWidth = 1;
// The figures after the axes are written into the rows and use no pen; the canvas keeps
// this width until the next Start, as the command has always left it.
constexpr int FigurePenWidth = 2;

void SetColor(TDraw2D& draw, TFigureColor color) {
    draw.ColorR = color.red;
    draw.ColorG = color.green;
    draw.ColorB = color.blue;
}

}  // namespace

void TControl_Panel::Triangle() {
    TDraw2D& draw = *drawWindow_;
    // The scene is recorded as the command goes, so that the picture's description says
    // what was drawn, also when a message stops the command.
    TSceneRecord& scene = draw.Scene;
    scene = TSceneRecord{};
    scene.started = true;
    try {
        DrawScene(draw, scene);
    } catch (const KelvaneError& error) {
        scene.message = error.message();
        draw.DescribeScene();
        throw;
    }
    draw.DescribeScene();
}

void TControl_Panel::DrawScene(TDraw2D& draw, TSceneRecord& scene) {
    draw.ClearImage(Background.red, Background.green, Background.blue);
    draw.show();

    scene.step = TSceneStep::ReadTriangle;
    draw.TriA.x = ToDouble(FieldValue(EditA1));
    draw.TriA.y = ToDouble(FieldValue(EditA2));
    draw.TriB.x = ToDouble(FieldValue(EditB1));
    draw.TriB.y = ToDouble(FieldValue(EditB2));
    draw.TriC.x = ToDouble(FieldValue(EditC1));
    draw.TriC.y = ToDouble(FieldValue(EditC2));
    draw.TriA.w = draw.TriB.w = draw.TriC.w = 1.0;
    scene.a = draw.TriA;
    scene.b = draw.TriB;
    scene.c = draw.TriC;

    scene.step = TSceneStep::ReadWindow;
    draw.X1 = ToDouble(FieldValue(EditX1));
    draw.X2 = ToDouble(FieldValue(EditX2));
    draw.Y1 = ToDouble(FieldValue(EditY1));
    draw.Y2 = ToDouble(FieldValue(EditY2));
    draw.SetWindow(draw.X1, draw.X2, draw.Y1, draw.Y2);
    scene.x1 = draw.X1;
    scene.x2 = draw.X2;
    scene.y1 = draw.Y1;
    scene.y2 = draw.Y2;

    // Degrees to radians: (alpha * pi) * (1/180), both products in extended precision.
    scene.step = TSceneStep::ReadAngle;
    Float48 alpha = ToFloat48(FieldValue(EditAlfa));
    scene.alphaDegrees = ToDouble(alpha.Value());
    alpha = ToFloat48(alpha.Value() * Pi * OneOver180);
    scene.alphaRadians = ToDouble(alpha.Value());

    scene.step = TSceneStep::ReadCentre;
    THPoint s;
    s.x = ToDouble(FieldValue(EditS1));
    s.y = ToDouble(FieldValue(EditS2));
    scene.s = s;

    TCanvas& canvas = draw.Canvas();
    SetColor(draw, AxisColor);
    canvas.Pen.Width = AxisPenWidth;
    scene.step = TSceneStep::XAxis;
    draw.DrawXAxis(draw.X1, draw.X2, 0.0, draw.ColorR, draw.ColorG, draw.ColorB);
    scene.step = TSceneStep::YAxis;
    draw.DrawYAxis(draw.Y1, draw.Y2, 0.0, draw.ColorR, draw.ColorG, draw.ColorB);
    canvas.Pen.Width = FigurePenWidth;

    scene.step = TSceneStep::Triangle;
    SetColor(draw, TriangleColor);
    draw.RasterTriangle(draw.TriA, draw.TriB, draw.TriC, draw.ColorR, draw.ColorG, draw.ColorB);

    scene.step = TSceneStep::Centre;
    SetColor(draw, CentreColor);
    draw.MarkPoint(s, CrossArm, draw.ColorR, draw.ColorG, draw.ColorB);

    scene.step = TSceneStep::Rotation;
    SetColor(draw, RotatedColor);
    TMatrix3 m;
    TDraw2D::RotationAboutPoint(s, ToDouble(alpha.Value()), m);
    TDraw2D::TransformTriangle(draw.TriA, draw.TriB, draw.TriC, m, draw.RotA, draw.RotB, draw.RotC);
    scene.rotation = m;
    scene.rotA = draw.RotA;
    scene.rotB = draw.RotB;
    scene.rotC = draw.RotC;

    scene.step = TSceneStep::RotatedTriangle;
    draw.RasterTriangle(draw.RotA, draw.RotB, draw.RotC, draw.ColorR, draw.ColorG, draw.ColorB);
    scene.step = TSceneStep::Done;
}

}  // namespace kelvane
