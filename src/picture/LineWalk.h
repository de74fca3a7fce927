#pragma once
// The program's one rule for a one-pixel line: one pixel per step along the major axis (the
// one with the larger extent a), the minor axis moving by one where the decision value e
// is above 0. e starts at 2b - a, b being the minor extent; it grows by 2b on a step that
// keeps the minor coordinate and by 2(b - a) on one that moves it. Horizontal, vertical and
// diagonal lines need no case of their own: b = 0 never moves, b = a always does.
//
// WalkLine writes `count` pixels (at least 1) from `pixel`, each the bytes blue, green, red;
// the two steps are byte offsets (3 per column, the row stride per row, either sign).

#include <cstddef>
#include <cstdint>

namespace kelvane {

struct TLineSteps {
    std::ptrdiff_t major;  // bytes from one pixel to the next along the major axis
    std::ptrdiff_t minor;  // bytes added where the minor axis moves
};

inline void WalkLine(std::uint8_t* pixel, TLineSteps steps, std::int64_t a, std::int64_t b, std::int64_t e,
                     std::int64_t count, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const std::int64_t keep = 2 * b, move = 2 * (b - a);
    for (;;) {
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
        if (--count == 0) return;
        pixel += steps.major;
        if (e > 0) {
            pixel += steps.minor;
            e += move;
        } else {
            e += keep;
        }
    }
}

}  // namespace kelvane
