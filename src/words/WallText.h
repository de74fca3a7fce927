#pragma once
// The words of the lesson's windows beside the picture, as pure functions: no window, no Qt.
//
// WallLines: what the full-screen view for a projector writes beside the picture in large
// type, one item a line: the angle, the centre and the turned vertices, as far as the last
// Start got, each number as it is read.
//
// OutOfDateNote: when the panel's fields differ from the texts the last Start read, a
// sentence saying that the picture shows the last Start and which fields changed since;
// empty when they are the same (or before the first Start). The texts in the panel's order:
// A x, A y, B x, B y, C x, C y, x1, x2, y1, y2, α, S x, S y.
//
// SameFieldText: whether a field's text is unchanged for the picture: the same text, or for
// y2, which the coupling writes, the same value ("6" and "6.00" draw the same picture).

#include <string>
#include <vector>

#include "geometry/PanelFields.h"
#include "geometry/SceneRecord.h"
#include "words/SceneText.h"

namespace kelvane {

std::vector<std::string> WallLines(const TSceneRecord& scene);

std::string OutOfDateNote(const TFieldTexts& started, const TFieldTexts& now);

bool SameFieldText(TPanelField field, const std::string& started, const std::string& now);

}  // namespace kelvane
