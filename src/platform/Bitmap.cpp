#include "platform/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace kelvane {

TBitmap::TBitmap() : image_(0, 0, QImage::Format_BGR888), canvas_(*this) {}

void TBitmap::SetSize(int width, int height) {
    QImage resized(width, height, QImage::Format_BGR888);
    resized.fill(Qt::white);
    const int keepWidth = std::min(width, image_.width());
    const int keepHeight = std::min(height, image_.height());
    for (int y = 0; y < keepHeight; ++y)
        std::memcpy(resized.scanLine(y), image_.constScanLine(y), static_cast<std::size_t>(keepWidth) * 3);
    image_ = std::move(resized);
    rowsReady_ = false;
    ReportChange();
}

QImage& TBitmap::PaintDevice() {
    rowsReady_ = false;  // the painter detaches a shared image: the rows move
    if (!changeReported_) ReportChange();
    return image_;
}

const QImage& TBitmap::Image() {
    rowsReady_ = false;  // the caller may share the image: detach before the next direct write
    changeReported_ = false;
    return image_;
}

void TBitmap::PrepareRows() {
    bits_ = image_.bits();  // detaches the image if a copy shares it
    stride_ = image_.bytesPerLine();
    rowsReady_ = true;
}

void TBitmap::ReportChange() {
    changeReported_ = true;
    if (listener_) listener_(listenerContext_);
}

void TBitmap::SetChangeListener(void (*listener)(void*), void* context) {
    listener_ = listener;
    listenerContext_ = context;
}

}  // namespace kelvane
