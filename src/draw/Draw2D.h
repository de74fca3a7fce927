#pragma once
// TDraw2D: the drawing window, a view over the lesson (lesson/Lesson.h). It owns the lesson,
// which holds the picture and the record of the last Start, shows the picture's surface
// (Image1 inside Panel1) and shows and says what the lesson gives: the picture's words, the
// Numbers text, the copy, the commands and their keys. The drawing operations, the mapping and
// the scene's fields live in the picture; the window keeps the names of its drawing operations
// and forwards them to it, and the static ones to the plane transforms (geometry/Transforms.h).
// Everything else of the picture (its canvas, its surface) is reached through Picture.

#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "geometry/Geometry.h"
#include "geometry/Transforms.h"
#include "lesson/Lesson.h"
#include "picture/Picture.h"
#include "platform/ImageControl.h"
#include "words/SceneText.h"

class QAction;
class QMenu;
class QMimeData;

namespace kelvane {

// The form's position as designed (start-up moves it).
inline constexpr int DrawFormLeft = 363;
inline constexpr int DrawFormTop = 99;

class TNumbersWindow;
class TWallView;

class TDraw2D : public QWidget {
    Q_OBJECT
public:
    explicit TDraw2D(QWidget* parent = nullptr);
    ~TDraw2D() override;

    // The lesson, and in it the picture shown; declared before the controls, which show its
    // surface.
    TLesson Lesson;
    TPicture& Picture = Lesson.Picture();
    QWidget* Panel1;
    TImage* Image1;
    const TSceneRecord& Scene = Lesson.Scene();  // how far the last Start got, and its values

    // The surface's size: the picture's, the panel's and the image control's.
    void SetDrawSize(std::int32_t width, std::int32_t height);
    // The picture's mapping and drawing, under the names the window has always had.
    void SetWindow(double x1, double x2, double y1, double y2) { Picture.SetWindow(x1, x2, y1, y2); }
    std::int32_t PixelX(double x) const { return Picture.PixelX(x); }
    std::int32_t PixelY(double y) const { return Picture.PixelY(y); }
    void ClearImage(std::uint8_t red, std::uint8_t green, std::uint8_t blue) { Picture.ClearImage(red, green, blue); }
    void RasterLine(TPixelPoint p1, TPixelPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        Picture.RasterLine(p1, p2, red, green, blue);
    }
    void MarkPoint(THPoint p, std::uint8_t n, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        Picture.MarkPoint(p, n, red, green, blue);
    }
    void RasterSegment(THPoint p1, THPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        Picture.RasterSegment(p1, p2, red, green, blue);
    }
    void RasterTriangle(THPoint a, THPoint b, THPoint c, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        Picture.RasterTriangle(a, b, c, red, green, blue);
    }
    void PenLine(THPoint p1, THPoint p2, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        Picture.PenLine(p1, p2, red, green, blue);
    }
    void HorzPenLine(double xFrom, double xTo, double y, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        Picture.HorzPenLine(xFrom, xTo, y, red, green, blue);
    }
    void VertPenLine(double yFrom, double yTo, double x, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        Picture.VertPenLine(yFrom, yTo, x, red, green, blue);
    }
    void DrawXAxis(double from, double to, double y0, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        Picture.DrawXAxis(from, to, y0, red, green, blue);
    }
    void DrawYAxis(double from, double to, double x0, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        Picture.DrawYAxis(from, to, x0, red, green, blue);
    }
    // Tells the image that Scene changed: its description, parts and tooltip follow, and the
    // announcement is said.
    void DescribeScene();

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
    // window), the control panel back (F3) and the last result said again (F4, from every
    // window, for a screen reader). The picture takes the keyboard focus. Copying says so to a
    // screen reader.
    QAction* CopyPictureAction;
    QAction* CopyNumbersAction;
    QAction* CopyPrintPictureAction;  // the print form, each pixel a block
    QAction* NumbersAction;
    QAction* ShowPanelAction;
    QAction* FullDigitsAction;  // checked: the Numbers window shows every digit (Ctrl+D)
    QAction* WallViewAction;    // the picture full-screen for a projector (F11)
    QAction* SayResultAction;
    QMenu* PictureMenu;
    // The picture, 500 x 500 from the surface, and the numbers as text beside it; the numbers alone.
    void CopyPicture();
    void CopyNumbers();
    void CopyPrintPicture();
    void SayResultAgain();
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
    // A field's text as it is now; the panel tells every change. Where the texts differ from
    // what the last Start read, the Numbers window, the tooltip and the description say that
    // the picture is out of date, and which fields changed.
    void SetFieldText(TPanelField field, const QString& text);
    // The out-of-date note changed (the lesson said so): the words follow.
    void NoteChanged();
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
    void SetClipboard(const TCopy& copy);
    void RefreshNumbers();
    void ShowPanel();

    TNumbersWindow* numbersWindow_ = nullptr;
    std::unique_ptr<TWallView> wallView_;  // a window of its own: not minimised with the picture
    bool numbersFromTop_ = true;           // a Start came since the Numbers window last took its text
    bool fieldsChanging_ = false;          // the description changes for the fields, not for a Start
    std::function<void()> showPanel_;
};

// The drawing window's single instance, made and owned by the control panel at start-up,
// which sets this pointer (and clears it when it goes).
extern TDraw2D* Draw2D;

}  // namespace kelvane
