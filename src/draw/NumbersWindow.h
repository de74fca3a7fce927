#pragma once
// TNumbersWindow: the numbers of the last Start as a text a class can read, select and copy,
// in a monospaced font, in a window of its own beside the drawing window. It is shown only
// on demand.
//
// Prose lines wrap to the window's width; an indented line whose columns are aligned with
// runs of spaces is a row of a table (points, the matrix) and keeps its columns, with a horizontal scroll bar where the
// window is narrower. Ctrl++, Ctrl+- and Ctrl+0 make the text larger, smaller and its usual size again.
//
// It belongs to the drawing window (it is minimised and goes with it) but is an ordinary window
// for the window manager, not one kept above the picture: on a small screen it cannot stand
// beside the picture, and a click on the picture must bring the picture forward. Escape
// closes it; closing it gives the activation back to the window that had it when it opened.

#include <QPointer>
#include <QString>
#include <QTextEdit>
#include <QWidget>

namespace kelvane {

class TNumbersWindow : public QWidget {
    Q_OBJECT
public:
    explicit TNumbersWindow(QWidget* owner);

    QTextEdit* Text;

    // Shows the window with the text, active, the focus in the text. The first time it is
    // placed where it covers none of the program's other windows when the screen has room,
    // else where it covers the least of them, inside the screen; later it stands where it was
    // left. `fromTop` as for SetText.
    void Open(const QString& text, bool fromTop);
    // Replaces the text. `fromTop`: a new text, shown from its top with the caret there;
    // otherwise the caret stays on its line and the view where it was, as far as the new
    // text reaches.
    void SetText(const QString& text, bool fromTop);
    // The text's size: steps up or down from the usual size, 0 the usual.
    int TextZoom() const { return zoom_; }
    void SetTextZoom(int steps);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void Place();

    QPointer<QWidget> returnTo_;  // the window that was active when it opened
    bool placed_ = false;
    int basePixels_ = 12;  // the font's usual pixel size
    int zoom_ = 0;
};

}  // namespace kelvane
