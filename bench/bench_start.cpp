// A whole Start with the initial fields, next to the floor of what it must do and the parts
// of its cost, side by side in one run:
//
//   Start       the Start itself (picture/Start.h) on the drawing window's picture, with the
//               initial fields' texts: what the desktop and the web page both run
//   PanelStart  the command as a click runs it: the texts collected, the Start, the scene
//               described
//   Floor       the bare minimum of the same picture: one memset that clears the surface,
//               then one loop storing exactly the pixels that a Start changes, from a
//               precomputed list
//   Clear       ClearImage(255, 255, 255) alone
//   Labels      the canvas text of the initial scene's 17 labels alone
//   StartTicks  the Start of a scene whose window, -1e32 to 1e32 on both axes, has 200 ticks
//               on each (its figures shrink to the middle): the cost of the ticks and labels
//   TicksFloor  its floor, as Floor is the default Start's: the pixels StartTicks changes,
//               stored from a list
//   Repaint     the one repaint of the drawing window that follows a Start (the surface
//               converted once, straight into the window's 32-bit buffer)
//   Copy        a memcpy of one 32-bit 500 x 500 frame, the floor of a repaint
//   Describe    the part of a Start that puts the scene into words for the picture's
//               description, its parts and its tooltip (screen reader not running)
//
//   bench_start --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "panel/ControlPanel.h"
#include "picture/Start.h"

namespace {

using kelvane::Control_Panel;
using kelvane::Draw2D;

// The labels of the initial scene, where its axes put them.
struct Label {
    int x, y;
    const char* text;
};
// clang-format off
constexpr Label Labels[] = {
    {3, 434, "-1"}, {74, 434, "0"}, {146, 434, "1"}, {217, 434, "2"}, {289, 434, "3"}, {360, 434, "4"},
    {460, 434, "*10"}, {480, 430, "0"},
    {46, 485, "-1"}, {46, 414, "0"}, {46, 342, "1"}, {46, 271, "2"}, {46, 199, "3"}, {46, 128, "4"},
    {76, 10, "    "}, {76, 10, "*10"}, {96, 3, "0"},
};
// clang-format on

// The surface changed since the last repaint, as after a Start: the whole of it is shown.
void Repaint() { Draw2D->Image1->repaint(); }

// The initial fields' texts, in the Start's order.
const kelvane::TFieldTexts InitialTexts = {"1", "1", "5", "2", "4", "0", "-1", "6", "-1", "6", "60", "1", "2"};
// The same with the window -1e32 to 1e32 on both axes: 200 ticks and labels on each.
const kelvane::TFieldTexts TicksTexts = {"1",    "1",     "5",    "2",  "4", "0", "-1e32",
                                         "1e32", "-1e32", "1e32", "60", "1", "2"};

void Start(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kelvane::StartScene(Draw2D->Picture, InitialTexts));
}
BENCHMARK(Start);

void PanelStart(benchmark::State& state) {
    for (auto _ : state) Control_Panel->Triangle();
}
BENCHMARK(PanelStart);

// A pixel that a default Start leaves other than white: its byte offset and its bytes.
struct StoredPixel {
    std::uint32_t offset;
    std::uint8_t blue, green, red;
};

struct FloorPicture {
    std::vector<StoredPixel> pixels;
    std::size_t bytes = 0;  // of the whole surface, row padding included
};

// The pixels of the Start of these texts on the drawing window's picture.
FloorPicture PixelsOfAStart(const kelvane::TFieldTexts& texts) {
    kelvane::StartScene(Draw2D->Picture, texts);
    const kelvane::TSurface& image = Draw2D->Picture.Surface();
    FloorPicture floor;
    floor.bytes = static_cast<std::size_t>(image.Stride() * image.Height());
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint8_t* p = image.ScanLine(y) + 3 * x;
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
            const auto offset = static_cast<std::uint32_t>(p - image.Bits());
            floor.pixels.push_back({offset, p[0], p[1], p[2]});
        }
    return floor;
}

void StoreFloor(const FloorPicture& floor, std::uint8_t* bits) {
    std::memset(bits, 255, floor.bytes);
    for (const StoredPixel& p : floor.pixels) {
        std::uint8_t* pixel = bits + p.offset;
        pixel[0] = p.blue;
        pixel[1] = p.green;
        pixel[2] = p.red;
    }
}

const FloorPicture* startFloor = nullptr;
const FloorPicture* ticksFloor = nullptr;

void StoreFloorPicture(benchmark::State& state, const FloorPicture& floor) {
    QImage image(500, 500, QImage::Format_BGR888);
    std::uint8_t* bits = image.bits();
    for (auto _ : state) {
        StoreFloor(floor, bits);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(floor.pixels.size());
}

void Floor(benchmark::State& state) { StoreFloorPicture(state, *startFloor); }
BENCHMARK(Floor);

void StartTicks(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kelvane::StartScene(Draw2D->Picture, TicksTexts));
    kelvane::StartScene(Draw2D->Picture, InitialTexts);
}
BENCHMARK(StartTicks);

void TicksFloor(benchmark::State& state) { StoreFloorPicture(state, *ticksFloor); }
BENCHMARK(TicksFloor);

void RepaintAfterStart(benchmark::State& state) {
    for (auto _ : state) Repaint();
}
BENCHMARK(RepaintAfterStart)->Name("Repaint");

void Copy(benchmark::State& state) {
    std::vector<std::uint32_t> from(500 * 500, 0xFFFFFFFFu), to(500 * 500);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof from[0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Copy);

void Clear(benchmark::State& state) {
    for (auto _ : state) Draw2D->ClearImage(255, 255, 255);
}
BENCHMARK(Clear);

void LabelsAlone(benchmark::State& state) {
    kelvane::TCanvas& canvas = Draw2D->Picture.Canvas();
    canvas.Brush.Color = kelvane::White;
    canvas.Font.Color = kelvane::ColorOf(255, 0, 0);
    for (auto _ : state) {
        for (std::size_t i = 0; i < std::size(Labels); ++i) canvas.TextOut(Labels[i].x, Labels[i].y, Labels[i].text);
    }
}
BENCHMARK(LabelsAlone)->Name("Labels");

void Describe(benchmark::State& state) {
    for (auto _ : state) Draw2D->DescribeScene();
}
BENCHMARK(Describe);

}  // namespace

int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    kelvane::TControl_Panel panel;
    panel.show();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();  // windows shown and exposed
    // Each floor must store exactly the picture of its Start (which also warms: fonts
    // loaded, caches filled).
    const FloorPicture ticks = PixelsOfAStart(TicksTexts), initial = PixelsOfAStart(InitialTexts);
    for (const auto& [floor, texts] : {std::pair{&ticks, &TicksTexts}, std::pair{&initial, &InitialTexts}}) {
        kelvane::StartScene(Draw2D->Picture, *texts);
        std::vector<std::uint8_t> check(floor->bytes);
        StoreFloor(*floor, check.data());
        if (std::memcmp(check.data(), Draw2D->Picture.Surface().Bits(), floor->bytes) != 0) {
            std::fprintf(stderr, "bench_start: a floor's picture differs from its Start's\n");
            return 1;
        }
    }
    ticksFloor = &ticks;
    startFloor = &initial;
    Control_Panel->Triangle();  // the panel's own Start last: the picture and its record are the default scene's
    Repaint();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
