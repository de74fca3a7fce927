#pragma once
// Assistive technology: makes Qt describe the program's own controls (the image as a
// graphic with its parts, platform/ImageControl.h). Call it once the application object
// exists: a factory installed before it is never asked.

namespace kelvane {

void InstallAccessibility();

}  // namespace kelvane
