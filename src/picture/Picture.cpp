// The picture's surface and the world-to-pixel mapping.

#include "picture/Picture.h"

namespace kelvane {

// canvas_ is declared after surface_, so the surface it is bound to already exists here.
TPicture::TPicture() : canvas_(surface_) {}

void TPicture::SetDrawSize(std::int32_t width, std::int32_t height) { surface_.SetSize(width, height); }

void TPicture::SetWindow(double x1, double x2, double y1, double y2) {
    // This starts from the current mapping, so any field SetWindowMapping has not set when it
    // throws keeps its previous value.
    TMapping m = Mapping();
    const auto store = [&] {
        ScaleX = m.scaleX;
        ScaleY = m.scaleY;
        OffsetX = m.offsetX;
        OffsetY = m.offsetY;
    };
    try {
        SetWindowMapping(m, surface_.Width(), surface_.Height(), x1, x2, y1, y2, &work_);
    } catch (...) {
        store();  // what was worked out before the failure, as the fields are set one by one
        throw;
    }
    store();
}

std::int32_t TPicture::PixelX(double x) const { return PixelColumn(Mapping(), x); }

std::int32_t TPicture::PixelY(double y) const { return PixelRow(Mapping(), y); }

TPixelPoint TPicture::PixelOf(THPoint p) {
    // Each coordinate is noted before its conversion, so a failure in PixelX or PixelY leaves the
    // work note naming the one that failed.
    work_.value = TWorkValue::Column;
    const std::int32_t x = PixelX(p.x);
    work_.value = TWorkValue::Row;
    return {x, PixelY(p.y)};
}

void TPicture::ClearImage(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const TColor color = ColorOf(red, green, blue);
    canvas_.Pen.Color = color;
    canvas_.Brush.Color = color;
    // Pen and brush share the colour, so the rectangle covering the surface paints it in one
    // colour, border included.
    canvas_.Rectangle(0, 0, surface_.Width(), surface_.Height());
}

}  // namespace kelvane
