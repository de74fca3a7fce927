// The Start command: reads every field, stores the scene in the drawing window and draws
// the axes, the triangle, the cross at S and the triangle turned by alpha about S.

#include <cstdint>

#include "geometry/Figures.h"
#include "numerics/Errors.h"
#include "numerics/Float48.h"
#include "numerics/Rounding.h"
#include "panel/ControlPanel.h"

namespace kelvane {

namespace {

constexpr int AxisPenWidth = 1;
// The figures after the axes are written into the rows and use no pen; the canvas keeps
// this width until the next Start, as the command has always left it.
constexpr int FigurePenWidth = 2;

void SetColor(TDraw2D& draw, TFigureKind figure) {
    const TColorBytes color = FigureOf(figure).color;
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
    scene.width = draw.Image1->width();
    scene.height = draw.Image1->height();
    try {
        DrawScene(draw, scene);
    } catch (const KelvaneError& error) {
        scene.message = error.message();
        if (QLineEdit* field = FieldOf(scene.field)) scene.fieldText = field->text().toStdString();
        draw.DescribeScene();
        throw;
    }
    draw.DescribeScene();
}

void TControl_Panel::DrawScene(TDraw2D& draw, TSceneRecord& scene) {
    draw.ClearImage(BackgroundColor.red, BackgroundColor.green, BackgroundColor.blue);
    draw.show();
    // Each field's value, the field noted first: a message names the field it came from.
    const auto read = [&](QLineEdit* edit, TPanelField field) {
        scene.field = field;
        return FieldValue(edit);
    };

    scene.step = TSceneStep::ReadTriangle;
    draw.TriA.x = ToDouble(read(EditA1, TPanelField::Ax));
    draw.TriA.y = ToDouble(read(EditA2, TPanelField::Ay));
    draw.TriB.x = ToDouble(read(EditB1, TPanelField::Bx));
    draw.TriB.y = ToDouble(read(EditB2, TPanelField::By));
    draw.TriC.x = ToDouble(read(EditC1, TPanelField::Cx));
    draw.TriC.y = ToDouble(read(EditC2, TPanelField::Cy));
    scene.field = TPanelField::None;
    draw.TriA.w = draw.TriB.w = draw.TriC.w = 1.0;
    scene.a = draw.TriA;
    scene.b = draw.TriB;
    scene.c = draw.TriC;

    scene.step = TSceneStep::ReadWindow;
    draw.X1 = ToDouble(read(EditX1, TPanelField::X1));
    draw.X2 = ToDouble(read(EditX2, TPanelField::X2));
    draw.Y1 = ToDouble(read(EditY1, TPanelField::Y1));
    draw.Y2 = ToDouble(read(EditY2, TPanelField::Y2));
    scene.field = TPanelField::None;
    scene.x1 = draw.X1;
    scene.x2 = draw.X2;
    scene.y1 = draw.Y1;
    scene.y2 = draw.Y2;
    draw.SetWindow(draw.X1, draw.X2, draw.Y1, draw.Y2);
    scene.mapping = {draw.ScaleX, draw.ScaleY, draw.OffsetX, draw.OffsetY};

    // Degrees to radians: (alpha * pi) * (1/180), both products in extended precision.
    scene.step = TSceneStep::ReadAngle;
    Float48 alpha = ToFloat48(read(EditAlfa, TPanelField::Alpha));
    scene.field = TPanelField::None;
    scene.alphaDegrees = ToDouble(alpha.Value());
    alpha = ToFloat48(alpha.Value() * Pi * OneOver180);
    scene.alphaRadians = ToDouble(alpha.Value());

    scene.step = TSceneStep::ReadCentre;
    THPoint s;
    s.x = ToDouble(read(EditS1, TPanelField::Sx));
    s.y = ToDouble(read(EditS2, TPanelField::Sy));
    scene.field = TPanelField::None;
    scene.s = s;

    TCanvas& canvas = draw.Canvas();
    SetColor(draw, TFigureKind::XAxis);
    canvas.Pen.Width = AxisPenWidth;
    scene.step = TSceneStep::XAxis;
    draw.DrawXAxis(draw.X1, draw.X2, 0.0, draw.ColorR, draw.ColorG, draw.ColorB);
    scene.step = TSceneStep::YAxis;
    draw.DrawYAxis(draw.Y1, draw.Y2, 0.0, draw.ColorR, draw.ColorG, draw.ColorB);
    canvas.Pen.Width = FigurePenWidth;

    scene.step = TSceneStep::Triangle;
    SetColor(draw, TFigureKind::Triangle);
    draw.RasterTriangle(draw.TriA, draw.TriB, draw.TriC, draw.ColorR, draw.ColorG, draw.ColorB);

    scene.step = TSceneStep::Centre;
    SetColor(draw, TFigureKind::Centre);
    draw.MarkPoint(s, CrossArm, draw.ColorR, draw.ColorG, draw.ColorB);

    scene.step = TSceneStep::Rotation;
    SetColor(draw, TFigureKind::RotatedTriangle);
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
