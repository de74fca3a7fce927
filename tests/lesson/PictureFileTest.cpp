// The picture as a file: the CRC of PNG chunks, the resolution written into a PNG's bytes, and
// the print form's blocks.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lesson/PictureFile.h"

namespace kelvane {
namespace {

using TBytes = std::vector<std::uint8_t>;

TBytes Bytes(const std::string& text) { return TBytes(text.begin(), text.end()); }

void AppendBig(TBytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk with its length and the CRC given (computed with zlib's crc32 once, by hand).
TBytes Chunk(const std::string& type, const TBytes& data, std::uint32_t crc) {
    TBytes chunk;
    AppendBig(chunk, static_cast<std::uint32_t>(data.size()));
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    AppendBig(chunk, crc);
    return chunk;
}

const TBytes Signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// 2 x 1 pixels, 8 bits, truecolour.
const TBytes Ihdr = Chunk("IHDR", {0, 0, 0, 2, 0, 0, 0, 1, 8, 2, 0, 0, 0}, 0x7B40E8DD);
const TBytes Idat = Chunk("IDAT", {1, 2, 3}, 0x12345678);  // not decoded: carried as it is
const TBytes Iend = Chunk("IEND", {}, 0xAE426082);
const TBytes Phys3937 = Chunk("pHYs", {0, 0, 0x0F, 0x61, 0, 0, 0x0F, 0x61, 1}, 0xA83FA769);
const TBytes Phys2835 = Chunk("pHYs", {0, 0, 0x0B, 0x13, 0, 0, 0x0B, 0x13, 1}, 0x009A9C18);

TBytes Join(std::initializer_list<TBytes> parts) {
    TBytes all;
    for (const TBytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(PngCrc, IsZlibsCrc32) {
    EXPECT_EQ(PngCrc(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(PngCrc(Bytes("IEND")), 0xAE426082u);
    EXPECT_EQ(PngCrc({}), 0u);
}

// The resolution goes right after IHDR, in place of any the PNG had; the rest stays as it was.
TEST(PngWithResolution, WritesOnePhysChunkAfterTheHeader) {
    EXPECT_EQ(PicturePixelsPerMetre, 3937);
    const TBytes expected = Join({Signature, Ihdr, Phys3937, Idat, Iend});
    struct TCase {
        const char* name;
        TBytes png;
    };
    const TCase cases[] = {
        {"none", Join({Signature, Ihdr, Idat, Iend})},
        {"another before the data", Join({Signature, Ihdr, Phys2835, Idat, Iend})},
        {"another after the data", Join({Signature, Ihdr, Idat, Phys2835, Iend})},
        {"the same", expected},
    };
    for (const TCase& c : cases) EXPECT_EQ(PngWithResolution(c.png, PicturePixelsPerMetre), expected) << c.name;
}

TEST(PngWithResolution, RefusesWhatIsNoPng) {
    const TBytes png = Join({Signature, Ihdr, Idat, Iend});
    TBytes badSignature = png;
    badSignature[1] = 'Q';
    struct TBad {
        const char* name;
        TBytes bytes;
    };
    const TBad cases[] = {
        {"empty", {}},
        {"signature only", Signature},
        {"another signature", badSignature},
        {"data before the header", Join({Signature, Idat, Ihdr, Iend})},
        {"a chunk longer than the bytes", TBytes(png.begin(), png.end() - 1)},
        {"bytes after the last chunk", Join({png, {0, 0}})},
    };
    for (const TBad& c : cases) EXPECT_TRUE(PngWithResolution(c.bytes, PicturePixelsPerMetre).empty()) << c.name;
}

// Each pixel becomes a block of the same bytes, the blocks in the pixels' order, at the
// physical size of the picture.
TEST(PrintForm, EachPixelAWholeBlock) {
    EXPECT_GE(PrintBlock, 4);
    EXPECT_EQ(PrintPixelsPerMetre, PicturePixelsPerMetre * PrintBlock);
    TSurface picture;
    picture.SetSize(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            for (int b = 0; b < 3; ++b)
                picture.Rows().ScanLine(y)[x * 3 + b] = static_cast<std::uint8_t>(y * 30 + x * 3 + b);
    TSurface print;
    PrintForm(picture, print);
    ASSERT_EQ(print.Width(), 3 * PrintBlock);
    ASSERT_EQ(print.Height(), 2 * PrintBlock);
    int wrong = 0;
    for (int y = 0; y < print.Height(); ++y)
        for (int x = 0; x < print.Width(); ++x)
            for (int b = 0; b < 3; ++b)
                wrong += print.ScanLine(y)[x * 3 + b] != picture.ScanLine(y / PrintBlock)[x / PrintBlock * 3 + b];
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace kelvane
