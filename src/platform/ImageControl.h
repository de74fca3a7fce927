#pragma once
// TImage: the control that shows a TBitmap. It sizes itself to the bitmap and repaints
// whenever the canvas has drawn; direct row writes show at the next repaint.

#include <QImage>
#include <QWidget>

#include "platform/Bitmap.h"

namespace kelvane {

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    TBitmap& Bitmap() { return bitmap_; }
    TCanvas& Canvas() { return bitmap_.Canvas(); }

    // Sets the bitmap's size; the control follows it.
    void SetBitmapSize(int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitmap bitmap_;
    QImage screenCopy_;  // the surface in the window system's 32-bit format
};

}  // namespace kelvane
