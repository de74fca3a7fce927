#pragma once
// TNumbersWindow: the numbers of the last Start as a text a class can read, select and copy,
// in a monospaced font, in a window of its own beside the drawing window. It is shown only
// on demand, and only while it is shown does it hold the text.
//
// It belongs to the drawing window (it is minimised and goes with it) but is an ordinary window
// for the window manager, not one kept above the picture: on a small screen it cannot stand
// beside the picture, and a click on the picture must bring the picture forward. Escape
// closes it; closing it gives the activation back to the window that had it when it opened.

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kelvane {

class TNumbersWindow : public QWidget {
    Q_OBJECT
public:
    explicit TNumbersWindow(QWidget* owner);

    QPlainTextEdit* Text;

    // Shows the window with the text, active, the focus in the text. The first time it is
    // placed beside its owner, inside the screen; later it stands where it was left.
    void Open(const QString& text);
    // Replaces the text; the caret stays on its line and the view where it was, as far as the
    // new text reaches.
    void SetText(const QString& text);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void PlaceBesideOwner();

    QPointer<QWidget> returnTo_;  // the window that was active when it opened
    bool placed_ = false;
};

}  // namespace kelvane
