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

// The scene's values while the Start runs, under the names the drawing window has always
// given them: the vertices as typed and turned, the world window and the colour being drawn.
// What the words need of them afterwards is kept in the scene record.
struct TStartScene {
    THPoint TriA, TriB, TriC;
    THPoint RotA, RotB, RotC;
    double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    std::uint8_t ColorR = 0, ColorG = 0, ColorB = 0;

    void SetColor(TFigureKind figure) {
        const TColor color = FigureOf(figure).color;
        ColorR = RedOf(color);
        ColorG = GreenOf(color);
        ColorB = BlueOf(color);
    }
};

void DrawScene(TPicture& picture, TSceneRecord& scene) {
    picture.ClearImage(RedOf(BackgroundColor), GreenOf(BackgroundColor), BlueOf(BackgroundColor));
    TStartScene values;
    // Each field's value, the field noted first: a message names the field it came from.
    const auto read = [&](TPanelField field) {
        scene.field = field;
        return FieldValue(FieldText(scene.texts, field));
    };

    scene.step = TSceneStep::ReadTriangle;
    values.TriA.x = ToDouble(read(TPanelField::Ax));
    values.TriA.y = ToDouble(read(TPanelField::Ay));
    values.TriB.x = ToDouble(read(TPanelField::Bx));
    values.TriB.y = ToDouble(read(TPanelField::By));
    values.TriC.x = ToDouble(read(TPanelField::Cx));
    values.TriC.y = ToDouble(read(TPanelField::Cy));
    scene.field = TPanelField::None;
    values.TriA.w = values.TriB.w = values.TriC.w = 1.0;
    scene.a = values.TriA;
    scene.b = values.TriB;
    scene.c = values.TriC;

    scene.step = TSceneStep::ReadWindow;
    values.X1 = ToDouble(read(TPanelField::X1));
    values.X2 = ToDouble(read(TPanelField::X2));
    values.Y1 = ToDouble(read(TPanelField::Y1));
    values.Y2 = ToDouble(read(TPanelField::Y2));
    scene.field = TPanelField::None;
    scene.x1 = values.X1;
    scene.x2 = values.X2;
    scene.y1 = values.Y1;
    scene.y2 = values.Y2;
    picture.SetWindow(values.X1, values.X2, values.Y1, values.Y2);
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
    values.SetColor(TFigureKind::XAxis);
    canvas.Pen.Width = AxisPenWidth;
    scene.step = TSceneStep::XAxis;
    picture.DrawXAxis(values.X1, values.X2, 0.0, values.ColorR, values.ColorG, values.ColorB);
    scene.step = TSceneStep::YAxis;
    picture.DrawYAxis(values.Y1, values.Y2, 0.0, values.ColorR, values.ColorG, values.ColorB);
    canvas.Pen.Width = FigurePenWidth;

    scene.step = TSceneStep::Triangle;
    values.SetColor(TFigureKind::Triangle);
    picture.RasterTriangle(values.TriA, values.TriB, values.TriC, values.ColorR, values.ColorG, values.ColorB);

    scene.step = TSceneStep::Centre;
    values.SetColor(TFigureKind::Centre);
    picture.MarkPoint(s, CrossArm, values.ColorR, values.ColorG, values.ColorB);

    scene.step = TSceneStep::Rotation;
    values.SetColor(TFigureKind::RotatedTriangle);
    TMatrix3 m;
    picture.Work() = {TWorkPoint::None, TWorkValue::Matrix};
    RotationAboutPoint(s, ToDouble(alpha.Value()), m);
    TransformTriangle(values.TriA, values.TriB, values.TriC, m, values.RotA, values.RotB, values.RotC, &picture.Work());
    scene.rotation = m;
    scene.rotA = values.RotA;
    scene.rotB = values.RotB;
    scene.rotC = values.RotC;

    scene.step = TSceneStep::RotatedTriangle;
    picture.RasterTriangle(values.RotA, values.RotB, values.RotC, values.ColorR, values.ColorG, values.ColorB);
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
