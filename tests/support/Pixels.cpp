#include "support/Pixels.h"

#include <QColor>
#include <QDir>
#include <algorithm>
#include <iterator>
#include <map>
#include <string>

namespace kelvane::test {

std::ostream& operator<<(std::ostream& out, const Rgb& rgb) {
    return out << "(" << int{rgb.r} << ", " << int{rgb.g} << ", " << int{rgb.b} << ")";
}

std::ostream& operator<<(std::ostream& out, const Pixel& pixel) {
    return out << "(" << pixel.x << ", " << pixel.y << ")";
}

Rgb PixelAt(const QImage& image, int x, int y) {
    const std::uint8_t* p = image.constScanLine(y) + 3 * x;
    return {p[2], p[1], p[0]};
}

std::vector<Pixel> PixelsOf(const QImage& image, Rgb color) {
    std::vector<Pixel> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) == color) pixels.push_back({x, y});
    return pixels;
}

QString SaveForInspection(const QImage& image, const QString& name) {
    const QString dir = QStringLiteral(KELVANE_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    image.save(path);
    return path;
}

QImage DifferenceImage(const QImage& picture, const std::vector<Pixel>& differing) {
    QImage difference = picture.convertToFormat(QImage::Format_BGR888);
    for (int y = 0; y < difference.height(); ++y) {
        std::uint8_t* row = difference.scanLine(y);
        for (int x = 0; x < 3 * difference.width(); ++x) row[x] = static_cast<std::uint8_t>(255 - (255 - row[x]) / 4);
    }
    for (const Pixel& p : differing) {
        if (p.x < 0 || p.y < 0 || p.x >= difference.width() || p.y >= difference.height()) continue;
        std::uint8_t* pixel = difference.scanLine(p.y) + 3 * p.x;
        pixel[0] = LoudRgb.b;
        pixel[1] = LoudRgb.g;
        pixel[2] = LoudRgb.r;
    }
    return difference;
}

namespace {

// The failing test's name, made unique within the test for a second failing comparison.
QString FailureName() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    QString name = info ? QString::fromUtf8(info->test_suite_name()) + "." + info->name() : QStringLiteral("pixels");
    name.replace('/', '_');
    static std::map<QString, int> failures;
    const int n = ++failures[name];
    return n == 1 ? name : name + "-" + QString::number(n);
}

// Writes the pictures of a failed comparison and names them: "; expected ..., actual ...,
// difference ...". No expected picture for a check that has none.
std::string FailurePictures(const QImage* expected, const QImage& actual, const std::vector<Pixel>& differing) {
    const QString name = FailureName();
    std::string paths = "; pictures: ";
    if (expected) paths += "expected " + SaveForInspection(*expected, name + ".expected").toStdString() + ", ";
    paths += "actual " + SaveForInspection(actual, name + ".actual").toStdString();
    paths +=
        ", difference " + SaveForInspection(DifferenceImage(actual, differing), name + ".difference").toStdString();
    return paths;
}

}  // namespace

testing::AssertionResult SamePicture(const QImage& actualImage, const QImage& expectedImage) {
    const QImage actual = actualImage.convertToFormat(QImage::Format_BGR888);
    const QImage expected = expectedImage.convertToFormat(QImage::Format_BGR888);
    auto failure = testing::AssertionFailure();
    if (actual.size() != expected.size()) {
        failure << "picture of " << actual.width() << " x " << actual.height() << " pixels, expected "
                << expected.width() << " x " << expected.height();
        return failure << FailurePictures(&expected, actual, {});
    }
    std::vector<Pixel> differing;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (PixelAt(actual, x, y) != PixelAt(expected, x, y)) differing.push_back({x, y});
    if (differing.empty()) return testing::AssertionSuccess();
    failure << differing.size() << " pixels differ";
    for (std::size_t i = 0; i < std::min<std::size_t>(differing.size(), 5); ++i) {
        const Pixel p = differing[i];
        failure << (i ? ", " : ": ") << p << " is " << PixelAt(actual, p.x, p.y) << ", expected "
                << PixelAt(expected, p.x, p.y);
    }
    if (differing.size() > 5) failure << ", ...";
    return failure << FailurePictures(&expected, actual, differing);
}

testing::AssertionResult EveryPixelIsOneOf(const QImage& image, std::initializer_list<Rgb> colors) {
    std::vector<Pixel> others;
    auto failure = testing::AssertionFailure();
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x, row += 3) {
            const Rgb pixel{row[2], row[1], row[0]};
            if (std::find(colors.begin(), colors.end(), pixel) != colors.end()) continue;
            others.push_back({x, y});
            if (others.size() <= 5) failure << (others.size() == 1 ? "" : ", ") << Pixel{x, y} << " is " << pixel;
        }
    }
    if (others.empty()) return testing::AssertionSuccess();
    failure << (others.size() > 5 ? ", ..." : "") << "; " << others.size() << " pixels of another colour";
    return failure << FailurePictures(nullptr, image, others);
}

testing::AssertionResult HasExactlyPixels(const QImage& image, Rgb color, std::vector<Pixel> expected) {
    std::sort(expected.begin(), expected.end());
    std::vector<Pixel> actual = PixelsOf(image, color);
    std::sort(actual.begin(), actual.end());
    if (actual == expected) return testing::AssertionSuccess();

    std::vector<Pixel> missing, extra;
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(), std::back_inserter(missing));
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    auto failure = testing::AssertionFailure();
    failure << "colour " << color << ": " << missing.size() << " pixels missing, " << extra.size() << " extra";
    for (std::size_t i = 0; i < std::min<std::size_t>(missing.size(), 10); ++i)
        failure << (i ? " " : "; missing ") << missing[i];
    for (std::size_t i = 0; i < std::min<std::size_t>(extra.size(), 10); ++i)
        failure << (i ? " " : "; extra ") << extra[i];
    // The expected picture: the expected pixels in the colour on white.
    QImage expectedPicture(image.size(), QImage::Format_BGR888);
    expectedPicture.fill(Qt::white);
    for (const Pixel& p : expected) {
        if (p.x < 0 || p.y < 0 || p.x >= image.width() || p.y >= image.height()) continue;
        expectedPicture.setPixelColor(p.x, p.y, QColor(color.r, color.g, color.b));
    }
    missing.insert(missing.end(), extra.begin(), extra.end());
    return failure << FailurePictures(&expectedPicture, image, missing);
}

}  // namespace kelvane::test
