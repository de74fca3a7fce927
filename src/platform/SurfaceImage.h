#pragma once
// The picture's surface as Qt sees it: a QImage over its buffer, made where the desktop
// paints or copies, and Qt's painter as the canvas's drawer of wide lines.

#include <QImage>

#include "picture/Surface.h"

namespace kelvane {

// The surface's pixels as a read-only 24-bit image, without a copy: good while the surface
// keeps its size and nobody writes into it.
QImage SurfaceView(const TSurface& surface);

// A copy of the surface's pixels, its own from then on.
QImage SurfaceCopy(const TSurface& surface);

// Makes Qt's painter draw the canvas's wide lines (round ends, no antialiasing); the desktop
// sets it once, before anything is drawn.
void UseQtWideLines();

}  // namespace kelvane
