#include "platform/Bitmap.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace kelvane {

TBitmap::TBitmap() : image_(0, 0, QImage::Format_BGR888), canvas_(*this) {}

void TBitmap::SetSize(int width, int height) {
    canvas_.EndPainting();
    QImage resized(width, height, QImage::Format_BGR888);
    resized.fill(Qt::white);
    const int keepWidth = std::min(width, image_.width());
    const int keepHeight = std::min(height, image_.height());
    for (int y = 0; y < keepHeight; ++y)
        std::memcpy(resized.scanLine(y), image_.constScanLine(y), static_cast<std::size_t>(keepWidth) * 3);
    image_ = std::move(resized);
    rowsReady_ = false;
    Changed();
}

const QImage& TBitmap::Image() {
    canvas_.EndPainting();
    rowsReady_ = false;  // the caller may share the image: detach before the next direct write
    return image_;
}

void TBitmap::PrepareRows() {
    canvas_.EndPainting();
    bits_ = image_.bits();  // detaches the image if a copy shares it
    stride_ = image_.bytesPerLine();
    rowsReady_ = true;
}

void TBitmap::SetChangeListener(void (*listener)(void*), void* context) {
    listener_ = listener;
    listenerContext_ = context;
}

}  // namespace kelvane
