/*
 * Writes a surface to a PNG file and reads one back through libpng's C API. Both public functions
 * open the file under a closer and create libpng's structs, with OnError as the error handler and
 * the caller's error string as its error pointer. The libpng calls run in small helpers that each
 * set their own setjmp point. A libpng error stores its message in that string and jumps back into
 * the helper, which returns false; the caller then destroys the structs. Row pointer arrays point
 * straight into the surface, so pixels are not copied.
 */
#include "support/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace kelvane::test {

namespace {

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng reports its errors through longjmp; the message is kept for the caller.
void OnError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    // libpng requires the error handler not to return; this jumps to the setjmp of whichever
    // helper is running.
    png_longjmp(png, 1);
}
// Warnings are dropped, so they neither print nor fail the call.
void OnWarning(png_structp, png_const_charp) {}

// The calls into libpng, each false when libpng reported an error: kept apart from every
// local of the callers, which a longjmp could clobber.
bool WriteImage(png_structp png, png_infop info, std::FILE* file, png_uint_32 width, png_uint_32 height,
                png_bytepp rows) {
    // setjmp returns nonzero when OnError jumps back, so any libpng failure below makes this
    // helper return false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Called after png_write_info, so libpng swaps the first and third byte of each pixel as it
    // writes and the file holds RGB.
    png_set_bgr(png);  // the surface keeps B, G, R
    png_write_rows(png, rows, height);
    png_write_end(png, nullptr);
    return true;
}

bool ReadHeader(png_structp png, png_infop info, std::FILE* file) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    return true;
}

bool ReadRgbRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    // Reduces RGBA input to three bytes a pixel to match the surface rows; RGB input passes
    // through unchanged.
    png_set_strip_alpha(png);
    png_set_bgr(png);
    // Applies the strip and swap to the info, so the rows read below have the transformed 3-byte
    // layout.
    png_read_update_info(png, info);
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool WritePng(const TSurface& surface, const std::string& path, std::string& error) {
    std::FILE* raw = std::fopen(path.c_str(), "wb");
    if (!raw) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    // From here the file is closed on every early return; the success path releases it so that
    // fclose's own result can be checked.
    std::unique_ptr<std::FILE, TFileCloser> file(raw);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failures, a null write struct and a null info struct; OnError never ran, so the
    // message is set here.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng could not start";
        return false;
    }
    // One pointer per row; a surface with no rows gives an empty array.
    std::vector<png_bytep> rows(static_cast<std::size_t>(surface.Height()));
    for (int y = 0; y < surface.Height(); ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(surface.ScanLine(y));  // only read
    const bool written = WriteImage(png, info, file.get(), static_cast<png_uint_32>(surface.Width()),
                                    static_cast<png_uint_32>(surface.Height()), rows.data());
    // Destroyed before the flush and close so that both paths free the structs; after a libpng
    // failure, error already holds libpng's message.
    png_destroy_write_struct(&png, &info);
    if (!written) return false;
    // The flush pushes out buffered output, so a write that fails at this point is reported
    // instead of lost.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
        error = "cannot write " + path;
        return false;
    }
    // release takes the file out of the unique_ptr so it is not closed twice; fclose's result
    // catches a failure of the final write.
    if (std::fclose(file.release()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, TSurface& surface, std::string& error) {
    std::FILE* raw = std::fopen(path.c_str(), "rb");
    if (!raw) {
        error = "cannot open " + path;
        return false;
    }
    std::unique_ptr<std::FILE, TFileCloser> file(raw);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "libpng could not start";
        return false;
    }
    if (!ReadHeader(png, info, file.get())) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Only 8-bit RGB and RGBA are accepted, because the rows below take 3 bytes a pixel; palette,
    // grey and 16-bit files are rejected.
    if (png_get_bit_depth(png, info) != 8 ||
        (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB && png_get_color_type(png, info) != PNG_COLOR_TYPE_RGBA)) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = path + " is not an 8-bit RGB picture";
        return false;
    }
    // The surface is resized to the file's size before its row pointers are taken.
    surface.SetSize(static_cast<std::int32_t>(png_get_image_width(png, info)),
                    static_cast<std::int32_t>(png_get_image_height(png, info)));
    const TRows surfaceRows = surface.Rows();
    std::vector<png_bytep> rows(static_cast<std::size_t>(surface.Height()));
    for (int y = 0; y < surface.Height(); ++y) rows[static_cast<std::size_t>(y)] = surfaceRows.ScanLine(y);
    const bool read = ReadRgbRows(png, info, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    // After a failed read the surface is already resized and may hold partly read rows.
    if (!read) return false;
    return true;
}

}  // namespace kelvane::test
