// The report against the surface, over seeded random scenes of the whole Start: every figure it
// calls drawn has pixels of its colour, and every tick label it calls seen has glyph pixels in
// the axes' red inside its box. The scenes are the Start's own (StartScene); the label boxes are
// the one rule the axes draw with (geometry/AxisLabels.h).

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "geometry/AxisLabels.h"
#include "geometry/Ticks.h"
#include "picture/Picture.h"
#include "picture/Start.h"
#include "support/SurfacePixels.h"
#include "words/SceneText.h"
#include "words/SceneWords.h"

namespace kelvane {
namespace {

using test::PixelAt;
using test::PixelsOf;
using test::Rgb;

// A scene from a student's to an awkward one: windows that cut the axes, the labels and the
// triangles at the surface's edges, whole angles and huge ones.
TFieldTexts RandomTexts(std::mt19937_64& random) {
    const auto pick = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
    const auto whole = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    const auto text = [](double v) { return ExactNumber(v); };
    const double x1 = whole(0, 3) == 0 ? 0 : pick(-8, 4), size = whole(0, 2) == 0 ? 7 : pick(0.5, 40);
    const double y1 = whole(0, 3) == 0 ? 0 : pick(-8, 4);
    const double angles[] = {60, 90, 0, 360, 1e20, pick(-720, 720)};
    TFieldTexts texts;
    for (int i = 0; i < 6; ++i) texts[static_cast<std::size_t>(i)] = text(pick(-10, 12));
    texts[6] = text(x1);
    texts[7] = text(x1 + size);
    texts[8] = text(y1);
    texts[9] = text(y1 + size);
    texts[10] = text(angles[whole(0, 5)]);
    texts[11] = text(pick(-5, 8));
    texts[12] = text(pick(-5, 8));
    return texts;
}

Rgb ColorOf(TFigureKind kind) {
    const TColor c = FigureOf(kind).color;
    return {RedOf(c), GreenOf(c), BlueOf(c)};
}

TEST(ReportTruth, WhatTheReportCallsDrawnAndSeenIsOnTheSurface) {
    std::mt19937_64 random(2027);
    TPicture picture;
    picture.SetDrawSize(500, 500);
    for (int round = 0; round < 300; ++round) {
        const TFieldTexts texts = RandomTexts(random);
        const TSceneRecord scene = StartScene(picture, texts);
        std::string trace;
        for (const std::string& t : texts) trace += t + " ";
        SCOPED_TRACE(trace);
        const TSurface& surface = picture.Surface();

        for (const TFigureReport& report : ReportFigures(scene)) {
            if (report.drawn != TDrawn::Whole && report.drawn != TDrawn::InPart) continue;
            // A turn by a whole number of turns draws A′B′C′ over ABC: the teal is covered.
            const auto samePixel = [&](const THPoint& p, const THPoint& q) {
                const auto a = scene_words::PixelOf(scene, p), b = scene_words::PixelOf(scene, q);
                return a && b && a->x == b->x && a->y == b->y;
            };
            if (report.kind == TFigureKind::Triangle && scene.step == TSceneStep::Done &&
                samePixel(scene.a, scene.rotA) && samePixel(scene.b, scene.rotB) && samePixel(scene.c, scene.rotC))
                continue;
            EXPECT_FALSE(PixelsOf(surface, ColorOf(report.kind)).empty())
                << FigureOf(report.kind).name << " is called drawn";
        }

        // Each tick label called seen: a red pixel inside its box, on the surface.
        const auto sights = scene_words::LabelSights(scene);
        for (const int axis : {0, 1}) {
            const bool xAxis = axis == 0;
            if (!sights[axis].drawn) continue;
            const auto plan = PlanTicks(xAxis ? scene.x1 : scene.y1, xAxis ? scene.x2 : scene.y2, xAxis ? "x" : "y");
            const std::int32_t line = xAxis ? PixelRow(scene.mapping, 0) : PixelColumn(scene.mapping, 0);
            for (const auto& [tick, sight] : sights[axis].ticks) {
                if (sight != TLabelSight::Seen) continue;
                const double at = TickCoordinate(tick, plan.step);
                const TLabelBox box =
                    TickLabel(xAxis, xAxis ? PixelColumn(scene.mapping, at) : PixelRow(scene.mapping, at), line, tick);
                bool red = false;
                for (std::int64_t y = std::max<std::int64_t>(box.y, 0);
                     y < std::min<std::int64_t>(std::int64_t{box.y} + box.height, 500) && !red; ++y)
                    for (std::int64_t x = std::max<std::int64_t>(box.x, 0);
                         x < std::min<std::int64_t>(std::int64_t{box.x} + box.width, 500) && !red; ++x)
                        red = PixelAt(surface, static_cast<int>(x), static_cast<int>(y)) == test::RedRgb;
                EXPECT_TRUE(red) << (xAxis ? "x" : "y") << " label " << tick << " is called seen";
            }
        }
    }
}

}  // namespace
}  // namespace kelvane
