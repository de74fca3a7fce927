#include "platform/ImageControl.h"

#include <QPaintEvent>
#include <QPainter>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kelvane {

static_assert(std::endian::native == std::endian::little, "the 24-to-32-bit copy reads pixels as little-endian words");

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    bitmap_.SetChangeListener([](void* image) { static_cast<TImage*>(image)->update(); }, this);
}

void TImage::SetBitmapSize(int width, int height) {
    bitmap_.SetSize(width, height);
    resize(width, height);
}

void TImage::paintEvent(QPaintEvent* event) {
    // The exposed part of the 24-bit surface is converted once, here, into the 32-bit format
    // of the window system's buffers, which Qt then copies without a second conversion (its
    // own drawing of a 24-bit image converts twice, on a thread pool).
    const QImage& surface = bitmap_.Image();
    if (screenCopy_.size() != surface.size()) screenCopy_ = QImage(surface.size(), QImage::Format_RGB32);
    const QRect area = event->rect() & surface.rect();
    if (area.isEmpty()) return;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* in = surface.constScanLine(y) + 3 * area.left();
        auto* out = reinterpret_cast<QRgb*>(screenCopy_.scanLine(y)) + area.left();
        // Bytes B, G, R read as a little-endian word are already 0x..RRGGBB: one load and
        // the opaque alpha make the 32-bit pixel. The last pixel of a row is read bytewise,
        // so that no load reaches past the row.
        const int last = area.width() - 1;
        for (int x = 0; x < last; ++x, in += 3) {
            std::uint32_t word;
            std::memcpy(&word, in, sizeof word);
            out[x] = word | 0xFF000000u;
        }
        out[last] = 0xFF000000u | (QRgb{in[2]} << 16) | (QRgb{in[1]} << 8) | in[0];
    }
    QPainter painter(this);
    painter.drawImage(area.topLeft(), screenCopy_, area);
}

}  // namespace kelvane
