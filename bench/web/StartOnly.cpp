// The benchmark page's measure of the Start itself, in WebAssembly: the same call that
// bench_start's "Start" times natively (StartScene on a 500 x 500 picture with the initial
// fields' texts), here on the software back-end, repeated inside the module so that the time
// is the Start's and not the calls' across to JavaScript. No picture is handed over and no
// word made: that is the page's path, which the benchmark page times through the core.

#include <emscripten/emscripten.h>

#include "picture/Picture.h"
#include "picture/Start.h"

namespace {

const kelvane::TFieldTexts InitialTexts = {"1", "1", "5", "2", "4", "0", "-1", "6", "-1", "6", "60", "1", "2"};

struct TBenchPicture {
    TBenchPicture() { picture.SetDrawSize(kelvane::SurfaceWidth, kelvane::SurfaceHeight); }
    kelvane::TPicture picture;
};

kelvane::TPicture& BenchPicture() {
    static TBenchPicture bench;
    return bench.picture;
}

}  // namespace

extern "C" {

// count Starts one after another; the number of them that did not draw the whole scene
// (0, or the benchmark measures something else).
EMSCRIPTEN_KEEPALIVE int kelvane_bench_starts(int count) {
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        const kelvane::TSceneRecord scene = kelvane::StartScene(BenchPicture(), InitialTexts);
        if (scene.errorKind != kelvane::TErrorKind::None) ++failed;
    }
    return failed;
}

}  // extern "C"
