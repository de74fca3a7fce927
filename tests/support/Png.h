#pragma once
// Writes a surface as a PNG file (8-bit RGB, through libpng), and reads one back. No Qt:
// the Qt-free tests and the renderer for the end-to-end tests use it.

#include <string>

#include "picture/Surface.h"

namespace kelvane::test {

// True when the whole file was written; `error` says why not otherwise.
bool WritePng(const TSurface& surface, const std::string& path, std::string& error);

// Reads an 8-bit RGB or RGBA PNG into the surface (resized to it); false with `error` else.
bool ReadPng(const std::string& path, TSurface& surface, std::string& error);

}  // namespace kelvane::test
