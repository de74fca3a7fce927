/*
 * Resizes a padded 24-bit pixel buffer and keeps the pixels that still fit. It tells the
 * registered listener of every resize and of the first write access after each Shown().
 */
#include "picture/Surface.h"

#include <algorithm>
#include <cstring>

namespace kelvane {

void TSurface::SetSize(std::int32_t width, std::int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes, and (15 + 3) / 4 * 4 = 16.
    const std::ptrdiff_t stride = (std::ptrdiff_t{3} * width + 3) / 4 * 4;
    std::vector<std::uint8_t> resized(static_cast<std::size_t>(stride * height), 0xFF);
    const std::int32_t keepWidth = std::min(width, width_), keepHeight = std::min(height, height_);
    for (std::int32_t y = 0; y < keepHeight; ++y)
        std::memcpy(resized.data() + y * stride, bits_.data() + y * stride_, static_cast<std::size_t>(keepWidth) * 3);
    bits_ = std::move(resized);
    width_ = width;
    height_ = height;
    stride_ = stride;
    // A resize is reported even when a change has already been reported since the last Shown().
    ReportChange();
}

void TSurface::ReportChange() {
    changeReported_ = true;
    if (listener_) listener_(listenerContext_);
}

void TSurface::SetChangeListener(void (*listener)(void*), void* context) {
    listener_ = listener;
    listenerContext_ = context;
}

}  // namespace kelvane
