#pragma once
// The Start command as one function of the panel's field texts: reads every field, sets the
// picture's mapping and draws the axes, the triangle, the cross at S and the
// triangle turned by alpha about S.
//
// StartScene clears the picture first and draws as far as it gets. A program error (a text
// that is no number, a floating-point failure, an axis that cannot be ticked) ends the
// drawing where it was and is kept in the record (its message, its kind, the field being
// read, what was being worked out and the value that left its range), never thrown: the
// front end decides how to report it.

#include "geometry/SceneRecord.h"
#include "picture/Picture.h"

namespace kelvane {

TSceneRecord StartScene(TPicture& picture, const TFieldTexts& texts);

}  // namespace kelvane
