/*
 * Makes the print form of the picture by pixel replication, and rewrites a PNG so it carries a
 * chosen resolution. PrintForm widens each 3-byte pixel into a PrintBlock × PrintBlock block.
 * PngWithResolution copies the signature and IHDR, adds a new pHYs chunk sealed with PngCrc, then
 * copies every later chunk except an old pHYs. Any malformed or truncated input yields an empty
 * vector rather than a partial file.
 */
#include "lesson/PictureFile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kelvane {

void PrintForm(const TSurface& picture, TSurface& print) {
    // A 500 × 500 picture becomes 3000 × 3000 with PrintBlock 6.
    print.SetSize(picture.Width() * PrintBlock, picture.Height() * PrintBlock);
    const TRows rows = print.Rows();
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* from = picture.ScanLine(y);
        std::uint8_t* first = rows.ScanLine(y * PrintBlock);
        // First builds the top row of each block strip, writing each source pixel PrintBlock times
        // in a row. The strip's other rows are then copies of that finished row.
        for (int x = 0; x < picture.Width(); ++x)
            for (int k = 0; k < PrintBlock; ++k) std::memcpy(first + (x * PrintBlock + k) * 3, from + x * 3, 3);
        for (int k = 1; k < PrintBlock; ++k)
            std::memcpy(rows.ScanLine(y * PrintBlock + k), first, static_cast<std::size_t>(print.Width()) * 3);
    }
}

namespace {

// Table-driven CRC-32 in its reflected, least-significant-bit-first form, built at compile time.
constexpr std::array<std::uint32_t, 256> CrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> Crc = CrcTable();

constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t ReadBig(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void AppendBig(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::uint32_t PngCrc(std::span<const std::uint8_t> bytes) {
    // The register starts all ones and is inverted at the end, as PNG's CRC requires.
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) c = Crc[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> PngWithResolution(std::span<const std::uint8_t> png, std::int32_t pixelsPerMetre) {
    // Signature, then IHDR: length (13), type, data, CRC.
    constexpr std::size_t headerEnd = 8 + 4 + 4 + 13 + 4;
    // Accepts only input that begins with the signature followed by an IHDR whose length field is
    // 13.
    if (png.size() < headerEnd || !std::equal(std::begin(Signature), std::end(Signature), png.begin()) ||
        ReadBig(png.data() + 8) != 13 || std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        return {};
    std::vector<std::uint8_t> out(png.begin(), png.begin() + headerEnd);
    const std::size_t chunk = out.size();
    AppendBig(out, 9);
    out.insert(out.end(), {'p', 'H', 'Y', 's'});
    AppendBig(out, static_cast<std::uint32_t>(pixelsPerMetre));
    AppendBig(out, static_cast<std::uint32_t>(pixelsPerMetre));
    out.push_back(1);  // the unit: the metre
    // The CRC covers the chunk's type and its 9 data bytes, skipping the 4 length bytes.
    AppendBig(out, PngCrc(std::span(out).subspan(chunk + 4)));
    // The other chunks as they are, any pHYs among them left out.
    for (std::size_t at = headerEnd; at < png.size();) {
        // Every chunk needs at least 12 bytes (length, type, CRC). A truncated tail makes the
        // whole result empty.
        if (png.size() - at < 12) return {};
        const std::uint32_t length = ReadBig(png.data() + at);
        // The length is compared with the space that is left, not added to at, so a huge length
        // cannot overflow.
        if (length > png.size() - at - 12) return {};
        const std::size_t next = at + 12 + length;
        if (std::memcmp(png.data() + at + 4, "pHYs", 4) != 0)
            out.insert(out.end(), png.begin() + at, png.begin() + next);
        at = next;
    }
    return out;
}

}  // namespace kelvane
