// The line rasteriser against Qt's painter and against the bare cost of storing the same
// pixels, side by side in one run, on the same seeded lines and the same 500 x 500 picture.
//
//   RasterLine/<set>  TPicture::RasterLine, one call per line
//   Painter/<set>     QPainter on a QImage of Format_BGR888, opened once for the whole set,
//                     one-pixel cosmetic pen, no antialiasing
//   StoreFloor/<set>  a bare loop storing the bytes blue, green, red of every pixel of the
//                     set from a precomputed list of (x, y)
//
// Sets: short lines of 1 to 8 pixels, medium of about 50, long of 300 to 500, every slope
// (steep, shallow, diagonal, horizontal and vertical, both directions). Each benchmark
// reports ns_per_pixel, the CPU time of one set over its pixel count, in nanoseconds (the
// console shows it with the suffix "s" that Google Benchmark gives every inverted rate).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "picture/Picture.h"
#include "platform/SurfaceImage.h"

namespace {

using kelvane::TPicture;
using kelvane::TPixelPoint;

constexpr int Size = 500;
constexpr std::uint8_t Red = 0, Green = 160, Blue = 160;

struct Line {
    TPixelPoint p1, p2;
};

struct StoredPixel {
    std::uint16_t x, y;
};

struct LineSet {
    std::string name;
    std::vector<Line> lines;
    std::vector<StoredPixel> pixels;  // every pixel of every line, for the floor
};

// The pixels of one line by the rasteriser's rule, in closed form: along the driving axis,
// step k puts the minor coordinate at k * b / a rounded to nearest, a half staying on the
// start's side; the line runs from its left end.
void AppendPixels(Line line, std::vector<StoredPixel>& out) {
    TPixelPoint p1 = line.p1, p2 = line.p2;
    if (p2.x < p1.x) std::swap(p1, p2);
    const std::int64_t dx = p2.x - p1.x, dy = p2.y - p1.y;
    const std::int64_t ady = dy < 0 ? -dy : dy, sy = dy < 0 ? -1 : 1;
    const bool shallow = dx >= ady;
    const std::int64_t a = shallow ? dx : ady, b = shallow ? ady : dx;
    for (std::int64_t k = 0; k <= a; ++k) {
        const std::int64_t minor = a == 0 ? 0 : (2 * k * b + a - 1) / (2 * a);
        const std::int64_t x = shallow ? p1.x + k : p1.x + minor, y = shallow ? p1.y + sy * minor : p1.y + sy * k;
        out.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
    }
}

// count lines of minPixels to maxPixels pixels each; one in eight diagonal, one in eight
// horizontal or vertical, the rest of any slope; steep or shallow and both directions at random.
LineSet MakeLines(std::string name, std::uint32_t seed, int count, int minPixels, int maxPixels) {
    std::mt19937 random(seed);
    const auto uniform = [&](int low, int high) {
        return low + static_cast<int>(random() % static_cast<std::uint32_t>(high - low + 1));
    };
    LineSet set{std::move(name), {}, {}};
    for (int i = 0; i < count; ++i) {
        const int major = uniform(minPixels, maxPixels) - 1;
        const int minor = i % 8 == 0 ? major : i % 8 == 1 ? 0 : uniform(0, major);
        const bool steep = random() & 1;
        int dx = steep ? minor : major, dy = steep ? major : minor;
        if (random() & 1) dx = -dx;
        if (random() & 1) dy = -dy;
        const int x1 = uniform(std::max(0, -dx), Size - 1 - std::max(0, dx));
        const int y1 = uniform(std::max(0, -dy), Size - 1 - std::max(0, dy));
        const Line line{{x1, y1}, {x1 + dx, y1 + dy}};
        set.lines.push_back(line);
        AppendPixels(line, set.pixels);
    }
    return set;
}

// The ns_per_pixel counter: pixels per second, inverted, in nanoseconds.
benchmark::Counter NsPerPixel(const LineSet& set) {
    return benchmark::Counter(static_cast<double>(set.pixels.size()) * 1e-9,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void StoreAll(const std::vector<StoredPixel>& pixels, std::uint8_t* bits, std::ptrdiff_t stride) {
    for (const StoredPixel p : pixels) {
        std::uint8_t* pixel = bits + p.y * stride + 3 * p.x;
        pixel[0] = Blue;
        pixel[1] = Green;
        pixel[2] = Red;
    }
}

void BenchRasterLine(benchmark::State& state, const LineSet* set) {
    TPicture draw;
    draw.SetDrawSize(Size, Size);
    for (auto _ : state) {
        for (const Line& line : set->lines) draw.RasterLine(line.p1, line.p2, Red, Green, Blue);
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_pixel"] = NsPerPixel(*set);
}

void BenchPainter(benchmark::State& state, const LineSet* set) {
    QImage image(Size, Size, QImage::Format_BGR888);
    image.fill(Qt::white);
    QPen pen(QColor(Red, Green, Blue), 1);
    pen.setCosmetic(true);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(pen);
        for (const Line& line : set->lines)
            painter.drawLine(QPoint(line.p1.x, line.p1.y), QPoint(line.p2.x, line.p2.y));
    }
    state.counters["ns_per_pixel"] = NsPerPixel(*set);
}

void BenchStoreFloor(benchmark::State& state, const LineSet* set) {
    QImage image(Size, Size, QImage::Format_BGR888);
    image.fill(Qt::white);
    std::uint8_t* bits = image.bits();
    const std::ptrdiff_t stride = image.bytesPerLine();
    for (auto _ : state) {
        StoreAll(set->pixels, bits, stride);
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_pixel"] = NsPerPixel(*set);
}

// The floor must store exactly the pixels that RasterLine writes, or the ratio means nothing.
bool FloorMatchesRasterLine(const LineSet& set) {
    TPicture draw;
    draw.SetDrawSize(Size, Size);
    for (const Line& line : set.lines) draw.RasterLine(line.p1, line.p2, Red, Green, Blue);
    QImage floor(Size, Size, QImage::Format_BGR888);
    floor.fill(Qt::white);
    StoreAll(set.pixels, floor.bits(), floor.bytesPerLine());
    return SurfaceView(draw.Surface()) == floor;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);

    static const LineSet sets[] = {
        MakeLines("short", 0x5EED0001u, 4000, 1, 8),
        MakeLines("medium", 0x5EED0002u, 400, 45, 55),
        MakeLines("long", 0x5EED0003u, 50, 300, 500),
    };
    for (const LineSet& set : sets) {
        if (!FloorMatchesRasterLine(set)) {
            std::fprintf(stderr, "bench_lines: the floor's pixels differ from RasterLine's on the %s set\n",
                         set.name.c_str());
            return 1;
        }
        benchmark::RegisterBenchmark(("RasterLine/" + set.name).c_str(), BenchRasterLine, &set);
        benchmark::RegisterBenchmark(("Painter/" + set.name).c_str(), BenchPainter, &set);
        benchmark::RegisterBenchmark(("StoreFloor/" + set.name).c_str(), BenchStoreFloor, &set);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
