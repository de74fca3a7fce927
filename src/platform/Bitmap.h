#pragma once
// TBitmap: the 24-bit drawing surface, rows top-down, each pixel the bytes blue, green, red.
//
// Rows() is the row access for direct writes: an address per row, good until the next
// Image(), PaintDevice() or SetSize. Taking it, like taking the paint device, counts as a
// change of the picture: the first change after the picture was last taken is reported to
// the listener (the image control, which repaints then).

#include <QImage>
#include <cstddef>
#include <cstdint>

#include "platform/Canvas.h"

namespace kelvane {

// The rows of a TBitmap as plain address arithmetic.
class TRows {
public:
    TRows(std::uint8_t* bits, std::ptrdiff_t stride) : bits_(bits), stride_(stride) {}
    std::uint8_t* ScanLine(int y) const { return bits_ + static_cast<std::ptrdiff_t>(y) * stride_; }
    std::ptrdiff_t Stride() const { return stride_; }

private:
    std::uint8_t* bits_;
    std::ptrdiff_t stride_;
};

class TBitmap {
public:
    TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Resizes the surface; what it held stays where it fits, new pixels are white.
    void SetSize(int width, int height);
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    TRows Rows() {
        if (!rowsReady_) PrepareRows();
        if (!changeReported_) ReportChange();
        return TRows(bits_, stride_);
    }

    // The image itself, for a QPainter that the caller ends before the next row access.
    QImage& PaintDevice();

    // The finished picture, for showing and for reading.
    const QImage& Image();

    TCanvas& Canvas() { return canvas_; }

    // Told of the first change after each Image().
    void SetChangeListener(void (*listener)(void*), void* context);

private:
    void PrepareRows();
    void ReportChange();

    QImage image_;
    std::uint8_t* bits_ = nullptr;
    std::ptrdiff_t stride_ = 0;
    bool rowsReady_ = false;       // bits_ may be written: the image is not shared
    bool changeReported_ = false;  // the listener knows of a change since the last Image()
    TCanvas canvas_;
    void (*listener_)(void*) = nullptr;
    void* listenerContext_ = nullptr;
};

}  // namespace kelvane
