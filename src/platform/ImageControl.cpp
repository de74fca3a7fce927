#include "platform/ImageControl.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <cstdint>
#include <cstring>

#include "platform/SurfaceImage.h"

namespace kelvane {

namespace {

// Bytes B, G, R read as a little-endian word are already 0x..RRGGBB: the opaque alpha makes
// the 32-bit pixel.
inline std::uint32_t Opaque(const std::uint8_t* in) {
    return 0xFF000000u | (std::uint32_t{in[2]} << 16) | (std::uint32_t{in[1]} << 8) | in[0];
}

// One pixel at a time: the whole row where no vector code is chosen, else the row's last pixels.
void ConvertRowPlain(const std::uint8_t* in, std::uint32_t* out, int width) {
    for (int x = 0; x < width; ++x) out[x] = Opaque(in + 3 * x);
}

// The vector copy writes each 32-bit pixel as the bytes B, G, R, alpha: the pixel's word on a
// little-endian processor only. Big-endian ones take the plain copy, which builds the word.
#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// Sixteen pixels at a time: three 16-byte loads, four byte shuffles (the middle two across
// two loads), the alpha or-ed in. The compiler's vector extensions become SSSE3's pshufb
// and palignr, or NEON's tbl.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

#if defined(__clang__)
#define KELVANE_SHUFFLE(a, b, ...) __builtin_shufflevector(a, b, __VA_ARGS__)
#else
#define KELVANE_SHUFFLE(a, b, ...) __builtin_shuffle(a, b, Bytes16{__VA_ARGS__})
#endif

[[gnu::always_inline]] inline void ConvertRowVector(const std::uint8_t* in, std::uint32_t* out, int width) {
    const Bytes16 alpha = {0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF};
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        Bytes16 v0, v1, v2;  // bytes 0-15, 16-31, 32-47 of the 16 pixels; index 16+ is the second operand
        std::memcpy(&v0, in + 3 * x, sizeof v0);
        std::memcpy(&v1, in + 3 * x + 16, sizeof v1);
        std::memcpy(&v2, in + 3 * x + 32, sizeof v2);
        const Bytes16 p0 = KELVANE_SHUFFLE(v0, v0, 0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0, 9, 10, 11, 0) | alpha;
        const Bytes16 p1 = KELVANE_SHUFFLE(v0, v1, 12, 13, 14, 0, 15, 16, 17, 0, 18, 19, 20, 0, 21, 22, 23, 0) | alpha;
        const Bytes16 p2 = KELVANE_SHUFFLE(v1, v2, 8, 9, 10, 0, 11, 12, 13, 0, 14, 15, 16, 0, 17, 18, 19, 0) | alpha;
        const Bytes16 p3 = KELVANE_SHUFFLE(v2, v2, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0, 13, 14, 15, 0) | alpha;
        std::memcpy(out + x, &p0, sizeof p0);
        std::memcpy(out + x + 4, &p1, sizeof p1);
        std::memcpy(out + x + 8, &p2, sizeof p2);
        std::memcpy(out + x + 12, &p3, sizeof p3);
    }
    ConvertRowPlain(in + 3 * x, out + x, width - x);
}
#undef KELVANE_SHUFFLE

#if defined(__x86_64__) || defined(__i386__)
// SSE2, the baseline, has no byte shuffle: the same code for SSSE3, chosen at run time.
[[gnu::target("ssse3")]] void ConvertRowSsse3(const std::uint8_t* in, std::uint32_t* out, int width) {
    ConvertRowVector(in, out, width);
}
void (*const ConvertRow)(const std::uint8_t*, std::uint32_t*, int) = [] {
    __builtin_cpu_init();  // this runs among the static initialisers
    return __builtin_cpu_supports("ssse3") ? ConvertRowSsse3 : ConvertRowPlain;
}();
#else
void ConvertRow(const std::uint8_t* in, std::uint32_t* out, int width) { ConvertRowVector(in, out, width); }
#endif

#else
constexpr auto ConvertRow = ConvertRowPlain;
#endif

}  // namespace

TImage::TImage(TSurface& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    UseQtWideLines();
    surface_.SetChangeListener([](void* image) { static_cast<TImage*>(image)->update(); }, this);
    FitSurface();
}

TImage::~TImage() { surface_.SetChangeListener(nullptr, nullptr); }

void TImage::FitSurface() { resize(surface_.Width(), surface_.Height()); }

namespace {

// Converts the rows of `area` of the 24-bit surface into a 32-bit image, its top-left corner at `to`.
void ConvertArea(const TSurface& surface, const QRect& area, std::uint8_t* to, qsizetype toBytesPerLine) {
    const std::uint8_t* in = surface.ScanLine(area.top()) + 3 * area.left();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        ConvertRow(in, reinterpret_cast<std::uint32_t*>(to), area.width());
        in += surface.Stride();
        to += toBytesPerLine;
    }
}

// The window's own 32-bit buffer that the painter paints into, with the offset of this widget's
// origin in it, when the surface can be converted straight into it: a raster buffer of one of
// the opaque 32-bit formats, at one device pixel per pixel, the painter only translated.
QImage* DirectTarget(QPainter& painter, QPoint& offset) {
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || image->devicePixelRatio() != 1.0) return nullptr;
    offset = QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    if (offset.x() != transform.dx() || offset.y() != transform.dy()) return nullptr;
    return image;
}

}  // namespace

void TImage::paintEvent(QPaintEvent* event) {
    // The exposed part of the 24-bit surface is converted once, here, into the 32-bit format
    // of the window system's buffers: straight into the window's buffer where the painter's
    // is one, else into a copy that Qt then copies without a second conversion (its own
    // drawing of a 24-bit image converts twice, on a thread pool).
    const TSurface& surface = surface_;
    surface_.Shown();
    const QRect surfaceRect(0, 0, surface.Width(), surface.Height());
    if (!event->region().intersects(surfaceRect)) return;
    QPainter painter(this);
    QPoint offset;
    if (QImage* target = DirectTarget(painter, offset)) {
        const QRect targetRect = target->rect();
        bool inside = true;
        for (const QRect& rect : event->region())
            inside = inside && targetRect.contains((rect & surfaceRect).translated(offset));
        if (inside) {
            for (const QRect& rect : event->region()) {
                const QRect area = rect & surfaceRect;
                if (area.isEmpty()) continue;
                const QPoint at = area.topLeft() + offset;
                ConvertArea(surface, area, target->bits() + target->bytesPerLine() * at.y() + 4 * at.x(),
                            target->bytesPerLine());
            }
            return;
        }
    }
    if (screenCopy_.size() != surfaceRect.size()) screenCopy_ = QImage(surfaceRect.size(), QImage::Format_RGB32);
    const QRect area = event->rect() & surfaceRect;
    ConvertArea(surface, area, screenCopy_.bits() + screenCopy_.bytesPerLine() * area.top() + 4 * area.left(),
                screenCopy_.bytesPerLine());
    painter.drawImage(area.topLeft(), screenCopy_, area);
}

}  // namespace kelvane
