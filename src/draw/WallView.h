#pragma once
// TWallView: the last picture full-screen, for a projector. The picture is enlarged by the
// largest whole factor k at which it fits the screen, each of its pixels an exact k x k block
// of screen pixels; it stands at the left, as far from the screen's left edge as from its
// top, and beside it, in large type, the angle, the centre and the turned vertices. Escape
// or F11 leaves it and gives the activation back to the window that had it. The drawing
// window and its picture are not touched: the view shows a copy, taken when it opens and at
// every Start while it is shown.

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace kelvane {

class TWallView : public QWidget {
    Q_OBJECT
public:
    // `picture` gives the surface as it is now; `lines` the words beside it.
    TWallView(std::function<QImage()> picture, std::function<QStringList()> lines);

    // Opens the view full-screen on `screenOf`'s screen; takes the picture and words anew.
    void Open(QWidget* screenOf);
    // Takes the picture and words anew while shown.
    void Refresh();
    // The whole factor of the last layout (in screen pixels per picture pixel).
    int Factor() const { return factor_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Layout();

    std::function<QImage()> picture_;
    std::function<QStringList()> lines_;
    QImage surface_;   // the copy of the surface
    QImage enlarged_;  // in screen pixels, each surface pixel a factor x factor block
    QStringList text_;
    int factor_ = 1;
    QPointer<QWidget> returnTo_;
};

}  // namespace kelvane
