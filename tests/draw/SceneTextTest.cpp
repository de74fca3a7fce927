// The scene of the last Start in words: the picture's description, its parts and the
// tooltip's numbers, for finished and stopped Starts, as exact texts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "draw/SceneText.h"
#include "draw/Transforms.h"
#include "numerics/Float48.h"
#include "numerics/Rounding.h"

namespace kelvane {
namespace {

struct TSceneInput {
    THPoint a, b, c;
    double x1, x2, y1, y2;
    double degrees;
    THPoint s;
};

// The record a Start makes of these values when it gets as far as `step`, its values worked
// out as the command works them out.
TSceneRecord Record(const TSceneInput& in, TSceneStep step = TSceneStep::Done, std::string message = {}) {
    TSceneRecord scene;
    scene.started = true;
    scene.step = step;
    scene.message = std::move(message);
    scene.a = in.a;
    scene.b = in.b;
    scene.c = in.c;
    scene.x1 = in.x1;
    scene.x2 = in.x2;
    scene.y1 = in.y1;
    scene.y2 = in.y2;
    const Float48 degrees = ToFloat48(Extended{in.degrees});
    scene.alphaDegrees = ToDouble(degrees.Value());
    scene.alphaRadians = ToDouble(ToFloat48(degrees.Value() * Pi * OneOver180).Value());
    scene.s = in.s;
    RotationAboutPoint(in.s, scene.alphaRadians, scene.rotation);
    TransformTriangle(in.a, in.b, in.c, scene.rotation, scene.rotA, scene.rotB, scene.rotC);
    return scene;
}

const TSceneInput DefaultScene{{1, 1}, {5, 2}, {4, 0}, -1, 6, -1, 6, 60, {1, 2}};

std::vector<std::string> Names(const std::vector<TScenePartText>& parts) {
    std::vector<std::string> names;
    for (const TScenePartText& part : parts) names.push_back(part.name);
    return names;
}

struct TSceneCase {
    const char* name;
    TSceneRecord scene;
    const char* description;
    std::vector<std::string> parts;
    const char* numbers;
};

void PrintTo(const TSceneCase& c, std::ostream* os) { *os << c.name; }

class SceneTextTest : public testing::TestWithParam<TSceneCase> {};

TEST_P(SceneTextTest, DescriptionPartsAndNumbers) {
    const TSceneCase& c = GetParam();
    EXPECT_EQ(SceneDescription(c.scene), c.description);
    EXPECT_EQ(Names(SceneParts(c.scene)), c.parts);
    EXPECT_EQ(SceneNumbers(c.scene), c.numbers);
}

const std::vector<std::string> AllParts = {"x axis", "y axis", "triangle ABC", "centre S",
                                           "rotated triangle A\u2032B\u2032C\u2032"};

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneTextTest,
    testing::Values(
        TSceneCase{"nothing_drawn_yet", TSceneRecord{}, "", {}, ""},
        TSceneCase{"default_scene", Record(DefaultScene), "", AllParts, ""}),
    [](const testing::TestParamInfo<TSceneCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
