#pragma once
#include <string>

#include "Tools/DataBuilder/TextValue.h"

class Object;

// Gives a texture (the object, of class Texture2D) the pixels a source's
// "image" member describes: a picture the builder draws,
//     { "pattern": "checker" | "gradient" | "flareatlas", "width": 64, "height": 64,
//       "colors": [[r, g, b, a], [r, g, b, a]], "cell": 8,
//       "encoding": "png" | "jpg", "quality": 90 }
// ("cell" for the checker only, "quality" for JPEG only; colours are
// bytes), encoded to a PNG or JPEG file in memory and loaded back into the
// texture the way the player loads such a file, so the stored pixels are
// what a file of that encoding gives. Faults raise BuildError at the
// value's line.
void ApplyTextureSource(Object& object, const TextValue& source, const std::string& sourceFile);
