#include "platform/ImageControl.h"

#include <QPaintEvent>
#include <QPainter>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kelvane {

static_assert(std::endian::native == std::endian::little, "the 24-to-32-bit copy reads pixels as little-endian words");

namespace {

// Bytes B, G, R read as a little-endian word are already 0x..RRGGBB: the opaque alpha makes
// the 32-bit pixel.
inline std::uint32_t Opaque(const std::uint8_t* in) {
    return 0xFF000000u | (std::uint32_t{in[2]} << 16) | (std::uint32_t{in[1]} << 8) | in[0];
}

#if defined(__GNUC__)
// Four pixels at a time: 16 bytes loaded (12 used), one byte shuffle, the alpha or-ed in.
// The compiler's vector extensions become SSSE3's pshufb or NEON's tbl.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

[[gnu::always_inline]] inline void ConvertRowVector(const std::uint8_t* in, std::uint32_t* out, int width) {
    const Bytes16 alpha = {0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF};
    int x = 0;
    for (; x + 6 <= width; x += 4) {  // the 16-byte load stays inside the row
        Bytes16 v;
        std::memcpy(&v, in + 3 * x, sizeof v);
#if defined(__clang__)
        v = __builtin_shufflevector(v, v, 0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0, 9, 10, 11, 0);
#else
        v = __builtin_shuffle(v, Bytes16{0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0, 9, 10, 11, 0});
#endif
        v |= alpha;
        std::memcpy(out + x, &v, sizeof v);
    }
    for (; x < width; ++x) out[x] = Opaque(in + 3 * x);  // the last pixels of the row
}

#if defined(__x86_64__) || defined(__i386__)
// SSE2, the baseline, has no byte shuffle: the same code for SSSE3, chosen at run time.
[[gnu::target("ssse3")]] void ConvertRowSsse3(const std::uint8_t* in, std::uint32_t* out, int width) {
    ConvertRowVector(in, out, width);
}
void ConvertRowPlain(const std::uint8_t* in, std::uint32_t* out, int width) {
    for (int x = 0; x < width; ++x) out[x] = Opaque(in + 3 * x);
}
void (*const ConvertRow)(const std::uint8_t*, std::uint32_t*, int) = [] {
    __builtin_cpu_init();  // this runs among the static initialisers
    return __builtin_cpu_supports("ssse3") ? ConvertRowSsse3 : ConvertRowPlain;
}();
#else
void ConvertRow(const std::uint8_t* in, std::uint32_t* out, int width) { ConvertRowVector(in, out, width); }
#endif

#else
void ConvertRow(const std::uint8_t* in, std::uint32_t* out, int width) {
    for (int x = 0; x < width; ++x) out[x] = Opaque(in + 3 * x);
}
#endif

}  // namespace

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
        ConvertRow(surface.constScanLine(y) + 3 * area.left(),
                   reinterpret_cast<std::uint32_t*>(screenCopy_.scanLine(y)) + area.left(), area.width());
    }
    QPainter painter(this);
    painter.drawImage(area.topLeft(), screenCopy_, area);
}

}  // namespace kelvane
