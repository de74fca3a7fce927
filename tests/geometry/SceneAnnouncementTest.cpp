// What a screen reader says at the end of a Start.

#include <gtest/gtest.h>

#include <string>

#include "geometry/SceneAnnouncement.h"
#include "geometry/Transforms.h"

namespace kelvane {
namespace {

TSceneRecord DefaultScene() {
    TSceneRecord scene;
    scene.started = true;
    scene.step = TSceneStep::Done;
    scene.a = {1, 1, 1};
    scene.b = {5, 2, 1};
    scene.c = {4, 0, 1};
    scene.s = {1, 2, 1};
    RotationAboutPoint(scene.s, 1.0471975511973142, scene.rotation);
    TransformTriangle(scene.a, scene.b, scene.c, scene.rotation, scene.rotA, scene.rotB, scene.rotC);
    return scene;
}

TEST(SceneAnnouncement, SaysTheResultInOneShortSentence) {
    struct Case {
        const char* name;
        TSceneRecord scene;
        const char* said;
    };
    TSceneRecord stopped = DefaultScene();
    stopped.step = TSceneStep::ReadTriangle;
    stopped.message = "'1,5' is not a valid number";
    TSceneRecord far = DefaultScene();
    far.step = TSceneStep::RotatedTriangle;
    far.message = "Invalid floating point operation";
    TSceneRecord tiny = DefaultScene();
    tiny.rotA = {1e-7, -2.5e12, 1};
    const Case cases[] = {
        {"before any Start", TSceneRecord{}, "Nothing is drawn yet."},
        {"the default scene", DefaultScene(),
         "Drawn. A\u2032 (1.86603, 1.5), B\u2032 (3, 5.4641), C\u2032 (4.23205, 3.59808)."},
        {"six digits and exponents", tiny,
         "Drawn. A\u2032 (1e-7, -2.5e12), B\u2032 (3, 5.4641), C\u2032 (4.23205, 3.59808)."},
        {"a field not a number", stopped, "Stopped: '1,5' is not a valid number."},
        {"a message at the last step", far, "Stopped: Invalid floating point operation."},
    };
    for (const Case& c : cases) EXPECT_EQ(SceneAnnouncement(c.scene), c.said) << c.name;
}

}  // namespace
}  // namespace kelvane
