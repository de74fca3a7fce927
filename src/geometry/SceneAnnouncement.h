#pragma once
// What a screen reader says at the end of a Start, without another key: one short sentence
// or a few with the result. After a whole scene, the rotated vertices to six significant
// digits; when a figure is not drawn whole, first what of it is not drawn and why, in the
// words of the scene report; after a message, the message that stopped the drawing. Pure
// function of a TSceneRecord (geometry/SceneText.h), UTF-8.

#include <string>

#include "geometry/SceneText.h"

namespace kelvane {

std::string SceneAnnouncement(const TSceneRecord& scene);

}  // namespace kelvane
