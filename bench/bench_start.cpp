// A whole Start with the initial fields, next to its two costs that belong to the platform:
// clearing the surface, and the canvas text of the same labels. Everything else of a Start
// (mapping, axis lines and ticks, raster figures, transforms) should be small beside them.
//
//   bench_start --benchmark_format=json
// Start is the command as a click runs it. Repaint, for information, is the one repaint of
// the drawing window that follows it (the surface converted once to the window's format).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <cstdlib>

#include "panel/ControlPanel.h"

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

void Repaint() {
    Draw2D->Image1->repaint();
}

void Start(benchmark::State& state) {
    for (auto _ : state) Control_Panel->Triangle();
}
BENCHMARK(Start);

void RepaintAfterStart(benchmark::State& state) {
    for (auto _ : state) Repaint();
}
BENCHMARK(RepaintAfterStart)->Name("Repaint");

void Clear(benchmark::State& state) {
    for (auto _ : state) Draw2D->ClearImage(255, 255, 255);
}
BENCHMARK(Clear);

void LabelsAlone(benchmark::State& state) {
    kelvane::TCanvas& canvas = Draw2D->Canvas();
    canvas.Brush.Color = kelvane::White;
    canvas.Font.Color = kelvane::ColorOf(255, 0, 0);
    QString texts[std::size(Labels)];
    for (std::size_t i = 0; i < std::size(Labels); ++i) texts[i] = QString::fromLatin1(Labels[i].text);
    for (auto _ : state) {
        for (std::size_t i = 0; i < std::size(Labels); ++i) canvas.TextOut(Labels[i].x, Labels[i].y, texts[i]);
    }
}
BENCHMARK(LabelsAlone)->Name("Labels");

}  // namespace

int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    kelvane::TControl_Panel panel;
    panel.show();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();  // windows shown and exposed
    Control_Panel->Triangle();  // warm: fonts loaded, caches filled
    Repaint();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
