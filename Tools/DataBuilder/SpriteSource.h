#pragma once
#include <string>

#include "Tools/DataBuilder/TextValue.h"

class Object;

// Gives a sprite (the object, of class Sprite) the quad mesh of its rectangle
// a source's "sprite" member asks for, after its fields ("m_Rect",
// "m_PixelsToUnits" and the texture in "m_RD"):
//     { "pivot": [x, y], "padding": [left, bottom, right, top] }
// with the pivot in 0..1 of the rectangle (default [0.5, 0.5]) and the
// padding in whole pixels trimmed off its edges (default none). The four
// corners of the rectangle inside the padding, around the pivot, in world
// units, two triangles, that inner rectangle as texture rectangle (its
// offset in the rectangle the padding's left and bottom), texture coordinates computed at load (bit
// 7 of "settingsRaw") through "uvTransform" (pixels per unit, pivot x in
// texels, pixels per unit, pivot y in texels), and "m_Offset" from the
// rectangle's centre to the pivot. Faults raise BuildError at the value's
// line.
void ApplySpriteSource(Object& object, const TextValue& source, const std::string& sourceFile);
