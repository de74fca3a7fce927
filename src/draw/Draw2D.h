#pragma once
// TDraw2D: the drawing window. It owns the 24-bit surface (Image1 inside Panel1), the
// mapping from world coordinates to pixels, the scene that the Start command stores, and
// the operations that draw on the surface. The plane transforms are pure functions
// (geometry/Transforms.h); the static members of the same names forward to them.
//
// Drawing operations take their colour as the last three arguments, red, green, blue.
// Floating-point failures raise FloatingPointError and end the running handler.

#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "geometry/Geometry.h"
#include "geometry/SceneText.h"
#include "geometry/Transforms.h"
#include "platform/ImageControl.h"

class QAction;
class QMenu;
class QMimeData;

namespace kelvane {

// The drawing surface, W x H pixels, and the form's position as designed (start-up moves it).
inline constexpr std::int32_t SurfaceWidth = 500;
inline constexpr std::int32_t SurfaceHeight = 500;
inline constexpr int DrawFormLeft = 363;
inline constexpr int DrawFormTop = 99;

class TNumbersWindow;
class TWallView;

class TDraw2D : public QWidget {
    Q_OBJECT
public:
    explicit TDraw2D(QWidget* parent = nullptr);
    ~TDraw2D() override;

    QWidget* Panel1;
    TImage* Image1;
    std::uint8_t* Row = nullptr;  // the row that RasterLine fetched last
    double ScaleX = 0;
    double ScaleY = 0;
    double OffsetX = 0;
    double OffsetY = 0;
    THPoint TriA, TriB, TriC;
    THPoint RotA, RotB, RotC;
    double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    std::uint8_t ColorR = 0, ColorG = 0, ColorB = 0;
    TSceneRecord Scene;  // how far the last Start got, and its values, for the picture's description

    // The window and its mapping.
    void SetDrawSize(std::int32_t width, std::int32_t height);
    void SetWindow(double x1, double x2, double y1, double y2);
    std::int32_t PixelX(double x) const;
    std::int32_t PixelY(double y) const;
    void ClearImage(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    TCanvas& Canvas() { return Image1->Canvas(); }
    // Tells the image that Scene changed: its description, parts and tooltip follow.
    void DescribeScene();

    // The line rasteriser: a one-pixel line written straight into the rows, both ends
    // included; nothing at all when an end lies outside the surface.
    void RasterLine(TPixelPoint p1, TPixelPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    // Raster figures in world coordinates, drawn with RasterLine.
    void MarkPoint(THPoint p, std::uint8_t n, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void RasterSegment(THPoint p1, THPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void RasterTriangle(THPoint a, THPoint b, THPoint c, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    // Pen figures in world coordinates, drawn on the canvas with its current pen.
    void PenLine(THPoint p1, THPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void HorzPenLine(double xFrom, double xTo, double y, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void VertPenLine(double yFrom, double yTo, double x, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    // Axes with decimal ticks, integer labels and the power-of-ten label.
    void DrawXAxis(double from, double to, double y0, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void DrawYAxis(double from, double to, double x0, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    // Plane transforms (geometry/Transforms.h), under the names the program uses for them.
    static void TranslationMatrix(THPoint t, TMatrix3& m) { kelvane::TranslationMatrix(t, m); }
    static void RotationMatrix(double angle, TMatrix3& m) { kelvane::RotationMatrix(angle, m); }
    static void MatrixProduct(TMatrix3 a, TMatrix3 b, TMatrix3& c) { kelvane::MatrixProduct(a, b, c); }
    static void RotationAboutPoint(THPoint s, double angle, TMatrix3& m) { kelvane::RotationAboutPoint(s, angle, m); }
    static void TransformPoint(THPoint p, TMatrix3 m, THPoint& result) { kelvane::TransformPoint(p, m, result); }
    static void TransformTriangle(THPoint a, THPoint b, THPoint c, TMatrix3 m, THPoint& ra, THPoint& rb, THPoint& rc) {
        kelvane::TransformTriangle(a, b, c, m, ra, rb, rc);
    }

    // The picture's commands (PictureCommands.cpp): its context menu (right button, Menu key,
    // Shift+F10), copying it (Ctrl+C) and its numbers, the Numbers window (F2, from every
    // window) and the control panel back (F3). The picture takes the keyboard focus.
    QAction* CopyPictureAction;
    QAction* CopyNumbersAction;
    QAction* NumbersAction;
    QAction* ShowPanelAction;
    QAction* FullDigitsAction;  // checked: the Numbers window shows every digit (Ctrl+D)
    QAction* WallViewAction;    // the picture full-screen for a projector (F11)
    QMenu* PictureMenu;
    // The picture, 500 x 500 from the surface, and the numbers as text beside it; the numbers alone.
    void CopyPicture();
    void CopyNumbers();
    // Opens the Numbers window, or closes it when it is the active window.
    void ToggleNumbers();
    // Opens the picture full-screen, or closes that view when it is shown.
    void ToggleWallView();
    // The full-screen view once it was first opened, else null.
    TWallView* WallView() const { return wallView_.get(); }
    // The Numbers window once it was first opened, else null.
    TNumbersWindow* NumbersWindow() const { return numbersWindow_; }
    // The text of the Numbers window and of the copies: the last Start's scene.
    QString NumbersText() const;
    // The text the Numbers window shows: the numbers for reading or in full digits.
    QString NumbersWindowText() const;
    // Shows the numbers in full digits or for reading; opens the Numbers window.
    void ShowFullDigits(bool full);
    // What brings the control panel back; the panel sets it.
    void SetPanelShower(std::function<void()> showPanel) { showPanel_ = std::move(showPanel); }

protected:
    // Scene in words and places, as the image asks for it.
    TImageDescription SceneImageDescription();
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpPictureCommands();
    void ShowPictureMenu(QPoint at);
    void ShowPictureMenuFromKeyboard();
    void OpenNumbers();
    void SetNumbersData(QMimeData& data) const;
    void RefreshNumbers();
    void SetUpWallView();
    void ShowPanel();

    TNumbersWindow* numbersWindow_ = nullptr;
    std::unique_ptr<TWallView> wallView_;  // a window of its own: not minimised with the picture
    bool numbersFromTop_ = true;           // a Start came since the Numbers window last took its text
    std::function<void()> showPanel_;
};

// The drawing window's single instance, made and owned by the control panel at start-up,
// which sets this pointer (and clears it when it goes).
extern TDraw2D* Draw2D;

}  // namespace kelvane
