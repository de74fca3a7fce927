/*
 * Reads and compares 24-bit surfaces whose bytes run blue, green, red, and explains failures with
 * pictures. Each check returns a gtest AssertionResult. On a mismatch it lists the first few wrong
 * pixels, and FailurePictures saves the expected picture where there is one, the actual picture
 * and a difference image, then appends their paths. SaveForInspection writes PNGs only when
 * KELVANE_TEST_PNG is set; otherwise it returns the path with a note. FailureName counts failures
 * per test, so a second failure in one test gets file names of its own.
 */
#include "support/SurfacePixels.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>

#if KELVANE_TEST_PNG
#include "support/Png.h"
#endif

namespace kelvane::test {

std::ostream& operator<<(std::ostream& out, const Rgb& rgb) {
    return out << "(" << int{rgb.r} << ", " << int{rgb.g} << ", " << int{rgb.b} << ")";
}

std::ostream& operator<<(std::ostream& out, const Pixel& pixel) {
    return out << "(" << pixel.x << ", " << pixel.y << ")";
}

Rgb PixelAt(const TSurface& surface, int x, int y) {
    // Each pixel takes three bytes, so pixel x starts at byte 3x of its row; x and y are not
    // checked and must lie inside the surface.
    const std::uint8_t* p = surface.ScanLine(y) + 3 * x;
    // Reverses the stored blue, green, red order into Rgb's red, green, blue.
    return {p[2], p[1], p[0]};
}

// The result comes out by row, then column. Pixel's ordering compares x first, so HasExactlyPixels
// sorts it again.
std::vector<Pixel> PixelsOf(const TSurface& surface, Rgb color) {
    std::vector<Pixel> pixels;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (PixelAt(surface, x, y) == color) pixels.push_back({x, y});
    return pixels;
}

std::string SaveForInspection(const TSurface& surface, const std::string& name) {
    const std::string dir = KELVANE_TEST_OUTPUT_DIR;
    std::error_code ignored;
    // Failures to create the folder are ignored; a missing folder then shows up as WritePng's open
    // error in the returned text.
    std::filesystem::create_directories(dir, ignored);
    const std::string path = dir + "/" + name + ".png";
#if KELVANE_TEST_PNG
    std::string error;
    if (!WritePng(surface, path, error)) return path + " (not written: " + error + ")";
    return path;
#else
    // Marks surface as used in a build with no PNG writer.
    static_cast<void>(surface);
    return path + " (not written: this build has no PNG writer)";
#endif
}

void CopySurface(const TSurface& from, TSurface& to) {
    // Resizes the target first, so its rows have room for the source's width.
    to.SetSize(from.Width(), from.Height());
    const TRows rows = to.Rows();
    for (int y = 0; y < from.Height(); ++y)
        std::memcpy(rows.ScanLine(y), from.ScanLine(y), static_cast<std::size_t>(from.Width()) * 3);
}

namespace {

void SetPixel(TSurface& surface, Pixel p, Rgb color) {
    // Pixels outside the surface are skipped, so an expected list with stray coordinates draws
    // nothing there.
    if (p.x < 0 || p.y < 0 || p.x >= surface.Width() || p.y >= surface.Height()) return;
    std::uint8_t* pixel = surface.Rows().ScanLine(p.y) + 3 * p.x;
    pixel[0] = color.b;
    pixel[1] = color.g;
    pixel[2] = color.r;
}

// The picture faded towards white, with these pixels in LoudRgb.
void DifferenceImage(const TSurface& picture, const std::vector<Pixel>& differing, TSurface& difference) {
    CopySurface(picture, difference);
    const TRows rows = difference.Rows();
    for (int y = 0; y < difference.Height(); ++y) {
        std::uint8_t* row = rows.ScanLine(y);
        // Keeps a quarter of each byte's distance from white: 0 becomes 192, and 200 becomes 255 −
        // 55/4 = 242. Every faded byte is at least 192, so no faded pixel can equal LoudRgb.
        for (int x = 0; x < 3 * difference.Width(); ++x) row[x] = static_cast<std::uint8_t>(255 - (255 - row[x]) / 4);
    }
    // Drawn after the fade, so the differing pixels keep full LoudRgb.
    for (const Pixel& p : differing) SetPixel(difference, p, LoudRgb);
}

// The failing test's name, made unique within the test for a second failing comparison.
std::string FailureName() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test the name falls back to "pixels".
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("pixels");
    // Parameterised suite and test names contain '/', which would otherwise split the file path
    // into folders.
    std::replace(name.begin(), name.end(), '/', '_');
    // Counts failures per name over the whole run; a second failing comparison in DrawnAngle.X
    // saves as DrawnAngle.X-2.
    static std::map<std::string, int> failures;
    const int n = ++failures[name];
    return n == 1 ? name : name + "-" + std::to_string(n);
}

// Writes the pictures of a failed comparison and names them: "; expected ..., actual ...,
// difference ...". No expected picture for a check that has none.
std::string FailurePictures(const TSurface* expected, const TSurface& actual, const std::vector<Pixel>& differing) {
    const std::string name = FailureName();
    std::string paths = "; pictures: ";
    // EveryPixelIsOneOf passes null here, so its failures save no expected picture.
    if (expected) paths += "expected " + SaveForInspection(*expected, name + ".expected") + ", ";
    paths += "actual " + SaveForInspection(actual, name + ".actual");
    TSurface difference;
    // The difference image fades the actual picture, not the expected one.
    DifferenceImage(actual, differing, difference);
    paths += ", difference " + SaveForInspection(difference, name + ".difference");
    return paths;
}

}  // namespace

testing::AssertionResult SamePicture(const TSurface& actual, const TSurface& expected) {
    auto failure = testing::AssertionFailure();
    // Sizes are compared first, because the pixel loop below reads both pictures using the actual
    // picture's size.
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        failure << "picture of " << actual.Width() << " x " << actual.Height() << " pixels, expected "
                << expected.Width() << " x " << expected.Height();
        // With no pixel list, the difference image is just the faded actual picture.
        return failure << FailurePictures(&expected, actual, {});
    }
    std::vector<Pixel> differing;
    for (int y = 0; y < actual.Height(); ++y)
        if (std::memcmp(actual.ScanLine(y), expected.ScanLine(y), static_cast<std::size_t>(actual.Width()) * 3) != 0)
            for (int x = 0; x < actual.Width(); ++x)
                if (PixelAt(actual, x, y) != PixelAt(expected, x, y)) differing.push_back({x, y});
    if (differing.empty()) return testing::AssertionSuccess();
    failure << differing.size() << " pixels differ";
    // The message names at most five differing pixels with both colours; the count and the
    // pictures cover the rest.
    for (std::size_t i = 0; i < std::min<std::size_t>(differing.size(), 5); ++i) {
        const Pixel p = differing[i];
        failure << (i ? ", " : ": ") << p << " is " << PixelAt(actual, p.x, p.y) << ", expected "
                << PixelAt(expected, p.x, p.y);
    }
    if (differing.size() > 5) failure << ", ...";
    return failure << FailurePictures(&expected, actual, differing);
}

testing::AssertionResult EveryPixelIsOneOf(const TSurface& surface, std::initializer_list<Rgb> colors) {
    std::vector<Pixel> others;
    auto failure = testing::AssertionFailure();
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint8_t* row = surface.ScanLine(y);
        for (int x = 0; x < surface.Width(); ++x, row += 3) {
            // Reads the pixel through the row pointer, which moves 3 bytes a step, instead of
            // calling PixelAt.
            const Rgb pixel{row[2], row[1], row[0]};
            if (std::find(colors.begin(), colors.end(), pixel) != colors.end()) continue;
            others.push_back({x, y});
            // Only the first five other pixels go into the message; all of them are marked in the
            // difference image.
            if (others.size() <= 5) failure << (others.size() == 1 ? "" : ", ") << Pixel{x, y} << " is " << pixel;
        }
    }
    if (others.empty()) return testing::AssertionSuccess();
    // For example, seven others end the message with ", ...; 7 pixels of another colour".
    failure << (others.size() > 5 ? ", ..." : "") << "; " << others.size() << " pixels of another colour";
    return failure << FailurePictures(nullptr, surface, others);
}

testing::AssertionResult HasExactlyPixels(const TSurface& surface, Rgb color, std::vector<Pixel> expected) {
    // std::set_difference needs both lists sorted; the caller's order does not matter. Actual
    // pixels are never duplicated, so a pixel listed twice in expected fails and shows up once
    // among the missing.
    std::sort(expected.begin(), expected.end());
    std::vector<Pixel> actual = PixelsOf(surface, color);
    std::sort(actual.begin(), actual.end());
    if (actual == expected) return testing::AssertionSuccess();

    std::vector<Pixel> missing, extra;
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(), std::back_inserter(missing));
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    auto failure = testing::AssertionFailure();
    failure << "colour " << color << ": " << missing.size() << " pixels missing, " << extra.size() << " extra";
    // At most ten missing and ten extra pixels are listed.
    for (std::size_t i = 0; i < std::min<std::size_t>(missing.size(), 10); ++i)
        failure << (i ? " " : "; missing ") << missing[i];
    for (std::size_t i = 0; i < std::min<std::size_t>(extra.size(), 10); ++i)
        failure << (i ? " " : "; extra ") << extra[i];
    // The expected picture: the expected pixels in the colour on white.
    TSurface expectedPicture;
    expectedPicture.SetSize(surface.Width(), surface.Height());
    for (const Pixel& p : expected) SetPixel(expectedPicture, p, color);
    // Missing and extra pixels together are marked in the difference image.
    missing.insert(missing.end(), extra.begin(), extra.end());
    return failure << FailurePictures(&expectedPicture, surface, missing);
}

}  // namespace kelvane::test
