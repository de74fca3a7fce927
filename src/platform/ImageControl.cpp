#include "platform/ImageControl.h"

#include <QPaintEvent>
#include <QPainter>

namespace kelvane {

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    bitmap_.SetChangeListener([](void* image) { static_cast<TImage*>(image)->update(); }, this);
}

void TImage::SetBitmapSize(int width, int height) {
    bitmap_.SetSize(width, height);
    resize(width, height);
}

void TImage::paintEvent(QPaintEvent* event) {
    // One conversion of the exposed part of the 24-bit surface into the window's format.
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), bitmap_.Image(), area);
}

}  // namespace kelvane
