#pragma once
// TNumbersWindow: the numbers of the last Start as a text a class can read, select and copy,
// in a monospaced font, in a window of its own beside the drawing window. It is shown only
// on demand, and only while it is shown does it hold the text.
//
// It is a window of the drawing window's (transient for it): the window manager keeps it with
// the picture it explains, above it and minimised with it, and it goes when the drawing window
// goes. Escape closes it; closing it gives the activation back to the window that had it
// when it opened.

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
