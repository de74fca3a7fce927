// The words of a Start, side by side in one run, over the record of the initial scene (and of
// one whose angle is not held as typed, where the report explains the turn drawn):
//
//   Start          the Start alone (picture/Start.h), for scale
//   PictureWords   what the page reads after every Start: the description, the parts and the
//                  announcement, from one report of the figures
//   Report         that one report (ReportFigures) alone
//   Numbers        the tooltip's text (SceneNumbers)
//   NumbersView    the Numbers window's text (NumbersText)
//   DrawnAngle     the turn drawn against α as typed, alone
//   ReadingNumber  one number by the reading rule, alone
//
//   bench_words --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "picture/Picture.h"
#include "picture/Start.h"
#include "words/DrawnAngle.h"
#include "words/ReadingNumber.h"
#include "words/SceneAnnouncement.h"
#include "words/SceneText.h"

namespace {

using kelvane::TFieldTexts;
using kelvane::TSceneRecord;

const TFieldTexts InitialTexts = {"1", "1", "5", "2", "4", "0", "-1", "6", "-1", "6", "60", "1", "2"};
// α = 0.1 is held as 0.10000000000002274: the report says so, with the turn drawn.
const TFieldTexts TenthTexts = {"1", "1", "5", "2", "4", "0", "-1", "6", "-1", "6", "0.1", "1", "2"};

struct TBenchPicture {
    TBenchPicture() { picture.SetDrawSize(kelvane::SurfaceWidth, kelvane::SurfaceHeight); }
    kelvane::TPicture picture;
};

kelvane::TPicture& BenchPicture() {
    static TBenchPicture bench;
    return bench.picture;
}

const TSceneRecord& Record(int scene) {
    static const TSceneRecord initial = kelvane::StartScene(BenchPicture(), InitialTexts);
    static const TSceneRecord tenth = kelvane::StartScene(BenchPicture(), TenthTexts);
    return scene == 0 ? initial : tenth;
}

void Start(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kelvane::StartScene(BenchPicture(), InitialTexts));
}
BENCHMARK(Start);

void PictureWords(benchmark::State& state) {
    const TSceneRecord& scene = Record(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(kelvane::PictureWords(scene));
}
BENCHMARK(PictureWords)->ArgName("tenth")->Arg(0)->Arg(1);

void Report(benchmark::State& state) {
    const TSceneRecord& scene = Record(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(kelvane::ReportFigures(scene));
}
BENCHMARK(Report)->ArgName("tenth")->Arg(0)->Arg(1);

void Numbers(benchmark::State& state) {
    const TSceneRecord& scene = Record(0);
    for (auto _ : state) benchmark::DoNotOptimize(kelvane::SceneNumbers(scene));
}
BENCHMARK(Numbers);

void NumbersView(benchmark::State& state) {
    const TSceneRecord& scene = Record(0);
    for (auto _ : state) benchmark::DoNotOptimize(kelvane::NumbersText(scene));
}
BENCHMARK(NumbersView);

void DrawnAngle(benchmark::State& state) {
    const TSceneRecord& scene = Record(static_cast<int>(state.range(0)));
    const std::string& typed = scene.texts[static_cast<std::size_t>(kelvane::TPanelField::Alpha) - 1];
    for (auto _ : state)
        benchmark::DoNotOptimize(kelvane::DrawnAngleClause(typed, scene.alphaDegrees, scene.alphaRadians));
}
BENCHMARK(DrawnAngle)->ArgName("tenth")->Arg(0)->Arg(1);

void ReadingNumber(benchmark::State& state) {
    double value = 1.8660254037847968;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(kelvane::ReadingNumber(value, 7));
    }
}
BENCHMARK(ReadingNumber);

}  // namespace

BENCHMARK_MAIN();
