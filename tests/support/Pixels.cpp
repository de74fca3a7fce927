#include "support/Pixels.h"

#include <QDir>
#include <algorithm>
#include <iterator>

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

namespace {

QString CurrentTestName() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const QString name =
        info ? QString::fromUtf8(info->test_suite_name()) + "." + info->name() : QStringLiteral("pixels");
    return QString(name).replace('/', '_');
}

}  // namespace

testing::AssertionResult EveryPixelIsOneOf(const QImage& image, std::initializer_list<Rgb> colors) {
    std::size_t others = 0;
    auto failure = testing::AssertionFailure();
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x, row += 3) {
            const Rgb pixel{row[2], row[1], row[0]};
            if (std::find(colors.begin(), colors.end(), pixel) != colors.end()) continue;
            if (++others <= 5) failure << (others == 1 ? "" : ", ") << Pixel{x, y} << " is " << pixel;
        }
    }
    if (others == 0) return testing::AssertionSuccess();
    failure << (others > 5 ? ", ..." : "") << "; " << others
            << " pixels of another colour; picture: " << SaveForInspection(image, CurrentTestName()).toStdString();
    return failure;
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
    failure << "; picture: " << SaveForInspection(image, CurrentTestName()).toStdString();
    return failure;
}

}  // namespace kelvane::test
