// The Start command's sequence: the four readings, then the figures in their order, each
// step noted in the scene record as it begins, and within a step what the picture is working
// out (its work note), so that a message's second line can be read from the record.

#include "picture/Start.h"

#include "geometry/Figures.h"
#include "geometry/Transforms.h"
#include "numerics/Errors.h"
#include "numerics/FieldValue.h"
#include "numerics/Float48.h"
#include "numerics/Rounding.h"

namespace kelvane {

namespace {

constexpr int AxisPenWidth = 1;
// The figures after the axes are written into the rows and use no pen; the canvas keeps
// this width until the next Start, as the command has always left it.
constexpr int FigurePenWidth = 2;

void SetColor(TPicture& picture, TFigureKind figure) {
    const TColorBytes color = FigureOf(figure).color;
    picture.ColorR = color.red;
    picture.ColorG = color.green;
    picture.ColorB = color.blue;
}

void DrawScene(TPicture& picture, TSceneRecord& scene) {
    picture.ClearImage(BackgroundColor.red, BackgroundColor.green, BackgroundColor.blue);
    // Each field's value, the field noted first: a message names the field it came from.
    const auto read = [&](TPanelField field) {
        scene.field = field;
        return FieldValue(FieldText(scene.texts, field));
    };

    scene.step = TSceneStep::ReadTriangle;
    picture.TriA.x = ToDouble(read(TPanelField::Ax));
    picture.TriA.y = ToDouble(read(TPanelField::Ay));
    picture.TriB.x = ToDouble(read(TPanelField::Bx));
    picture.TriB.y = ToDouble(read(TPanelField::By));
    picture.TriC.x = ToDouble(read(TPanelField::Cx));
    picture.TriC.y = ToDouble(read(TPanelField::Cy));
    scene.field = TPanelField::None;
    picture.TriA.w = picture.TriB.w = picture.TriC.w = 1.0;
    scene.a = picture.TriA;
    scene.b = picture.TriB;
    scene.c = picture.TriC;

    scene.step = TSceneStep::ReadWindow;
    picture.X1 = ToDouble(read(TPanelField::X1));
    picture.X2 = ToDouble(read(TPanelField::X2));
    picture.Y1 = ToDouble(read(TPanelField::Y1));
    picture.Y2 = ToDouble(read(TPanelField::Y2));
    scene.field = TPanelField::None;
    scene.x1 = picture.X1;
    scene.x2 = picture.X2;
    scene.y1 = picture.Y1;
    scene.y2 = picture.Y2;
    picture.SetWindow(picture.X1, picture.X2, picture.Y1, picture.Y2);
    scene.mapping = picture.Mapping();

    scene.step = TSceneStep::ReadAngle;
    Float48 alpha = ToFloat48(read(TPanelField::Alpha));
    scene.field = TPanelField::None;
    scene.alphaDegrees = ToDouble(alpha.Value());
    alpha = RadiansOf(alpha);
    scene.alphaRadians = ToDouble(alpha.Value());

    scene.step = TSceneStep::ReadCentre;
    THPoint s;
    s.x = ToDouble(read(TPanelField::Sx));
    s.y = ToDouble(read(TPanelField::Sy));
    scene.field = TPanelField::None;
    scene.s = s;

    TCanvas& canvas = picture.Canvas();
    SetColor(picture, TFigureKind::XAxis);
    canvas.Pen.Width = AxisPenWidth;
    scene.step = TSceneStep::XAxis;
    picture.DrawXAxis(picture.X1, picture.X2, 0.0, picture.ColorR, picture.ColorG, picture.ColorB);
    scene.step = TSceneStep::YAxis;
    picture.DrawYAxis(picture.Y1, picture.Y2, 0.0, picture.ColorR, picture.ColorG, picture.ColorB);
    canvas.Pen.Width = FigurePenWidth;

    scene.step = TSceneStep::Triangle;
    SetColor(picture, TFigureKind::Triangle);
    picture.RasterTriangle(picture.TriA, picture.TriB, picture.TriC, picture.ColorR, picture.ColorG, picture.ColorB);

    scene.step = TSceneStep::Centre;
    SetColor(picture, TFigureKind::Centre);
    picture.MarkPoint(s, CrossArm, picture.ColorR, picture.ColorG, picture.ColorB);

    scene.step = TSceneStep::Rotation;
    SetColor(picture, TFigureKind::RotatedTriangle);
    TMatrix3 m;
    picture.Work() = {TWorkPoint::None, TWorkValue::Matrix};
    RotationAboutPoint(s, ToDouble(alpha.Value()), m);
    TransformTriangle(picture.TriA, picture.TriB, picture.TriC, m, picture.RotA, picture.RotB, picture.RotC,
                      &picture.Work());
    scene.rotation = m;
    scene.rotA = picture.RotA;
    scene.rotB = picture.RotB;
    scene.rotC = picture.RotC;

    scene.step = TSceneStep::RotatedTriangle;
    picture.RasterTriangle(picture.RotA, picture.RotB, picture.RotC, picture.ColorR, picture.ColorG, picture.ColorB);
    scene.step = TSceneStep::Done;
}

}  // namespace

TSceneRecord StartScene(TPicture& picture, const TFieldTexts& texts) {
    // The scene is recorded as the command goes, so that the picture's words say what was
    // drawn, also when a message stops the command.
    TSceneRecord scene;
    scene.started = true;
    scene.texts = texts;
    scene.width = picture.Surface().Width();
    scene.height = picture.Surface().Height();
    picture.Work() = {};
    try {
        DrawScene(picture, scene);
    } catch (const KelvaneError& error) {
        scene.message = error.message();
        scene.errorKind = error.errorKind();
        scene.work = picture.Work();
        scene.operand = error.operand();
        if (scene.field != TPanelField::None) scene.fieldText = FieldText(texts, scene.field);
    }
    return scene;
}

}  // namespace kelvane
