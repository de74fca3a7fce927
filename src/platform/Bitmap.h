#pragma once
// TBitmap: the 24-bit drawing surface, rows top-down, each pixel the bytes blue, green, red.
//
// ScanLine(y) gives the address of row y's first byte for direct writes. Canvas drawing and
// direct writes act on the pixels in the order they are issued: ScanLine first completes any
// canvas drawing still in progress. When none is, it is an address computation.
// The address stays good until the next canvas call, Image() or SetSize.

#include <QImage>
#include <cstddef>
#include <cstdint>

#include "platform/Canvas.h"

namespace kelvane {

// The rows of a TBitmap as plain address arithmetic, for a run of direct writes during which
// no canvas call is made.
class TRows {
public:
    TRows(std::uint8_t* bits, std::ptrdiff_t stride) : bits_(bits), stride_(stride) {}
    std::uint8_t* ScanLine(int y) const { return bits_ + static_cast<std::ptrdiff_t>(y) * stride_; }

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

    // The row access for a run of writes: completes pending canvas drawing once. Good until
    // the next canvas call, Image() or SetSize.
    TRows Rows() {
        if (!rowsReady_) PrepareRows();
        return TRows(bits_, stride_);
    }

    std::uint8_t* ScanLine(int y) { return Rows().ScanLine(y); }

    // The finished picture, for showing and for reading; completes pending canvas drawing.
    const QImage& Image();

    TCanvas& Canvas() { return canvas_; }

    // Called by the canvas after it drew (the image control repaints then).
    void SetChangeListener(void (*listener)(void*), void* context);
    void Changed() const {
        if (listener_) listener_(listenerContext_);
    }

private:
    friend class TCanvas;
    void PrepareRows();
    void RowsInvalidated() { rowsReady_ = false; }

    QImage image_;
    std::uint8_t* bits_ = nullptr;
    std::ptrdiff_t stride_ = 0;
    bool rowsReady_ = false;  // bits_ may be written: no canvas drawing pending, image not shared
    TCanvas canvas_;
    void (*listener_)(void*) = nullptr;
    void* listenerContext_ = nullptr;
};

}  // namespace kelvane
