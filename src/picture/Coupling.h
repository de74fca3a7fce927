#pragma once
// The scale-window coupling as one function of the field texts: y2 follows from x1, x2 and
// y1 so that the world window keeps the surface's aspect ratio,
// y2 = (x2 - x1) * height / width + y1, each field read as a 6-byte real and the result
// written with two decimals.

#include <cstdint>
#include <string>

#include "geometry/PanelFields.h"
#include "numerics/Errors.h"

namespace kelvane {

struct TCouplingResult {
    bool done = false;
    std::string y2Text;  // when done
    // Otherwise the error: what went wrong, its message (without the full stop), the field
    // being read (None once all three were read: the result failed) and that field's text.
    TErrorKind errorKind = TErrorKind::None;
    std::string message;
    TPanelField field = TPanelField::None;
    std::string fieldText;
};

TCouplingResult CoupleY2(const std::string& x1, const std::string& x2, const std::string& y1, std::int32_t width,
                         std::int32_t height);

}  // namespace kelvane
