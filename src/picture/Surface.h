#pragma once
// TSurface: the 24-bit drawing surface, W x H pixels, rows top-down, each pixel the bytes
// blue, green, red; a plain buffer whose rows start every Stride() bytes (a multiple of 4,
// so that a front end can wrap the buffer as an image of its own without copying it).
//
// Rows() is the row access for direct writes: an address per row, good until the next
// SetSize. Taking it counts as a change of the picture: the first change after the picture
// was last shown (Shown()) is reported to the listener, which a view sets to repaint then.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvane {

// The rows of a TSurface as plain address arithmetic.
class TRows {
public:
    TRows(std::uint8_t* bits, std::ptrdiff_t stride) : bits_(bits), stride_(stride) {}
    std::uint8_t* ScanLine(int y) const { return bits_ + static_cast<std::ptrdiff_t>(y) * stride_; }
    std::ptrdiff_t Stride() const { return stride_; }

private:
    std::uint8_t* bits_;
    std::ptrdiff_t stride_;
};

class TSurface {
public:
    TSurface() = default;
    TSurface(const TSurface&) = delete;
    TSurface& operator=(const TSurface&) = delete;

    // Resizes the surface; what it held stays where it fits, new pixels are white.
    void SetSize(std::int32_t width, std::int32_t height);
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::ptrdiff_t Stride() const { return stride_; }

    // The pixels for reading: row y starts at Bits() + y * Stride().
    const std::uint8_t* Bits() const { return bits_.data(); }
    const std::uint8_t* ScanLine(int y) const { return Bits() + static_cast<std::ptrdiff_t>(y) * stride_; }
    // The same for writing; a change of the picture, as Rows() is.
    std::uint8_t* Bits() {
        if (!changeReported_) ReportChange();
        return bits_.data();
    }

    TRows Rows() { return TRows(Bits(), stride_); }

    // The view has shown the picture: the next change is reported again.
    void Shown() { changeReported_ = false; }
    // Told of the first change after each Shown().
    void SetChangeListener(void (*listener)(void*), void* context);

private:
    void ReportChange();

    std::vector<std::uint8_t> bits_;
    std::int32_t width_ = 0, height_ = 0;
    std::ptrdiff_t stride_ = 0;
    bool changeReported_ = false;  // the listener knows of a change since the last Shown()
    void (*listener_)(void*) = nullptr;
    void* listenerContext_ = nullptr;
};

}  // namespace kelvane
