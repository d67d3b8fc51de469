#pragma once
#include <string>

#include "Tools/DataBuilder/TextValue.h"

class Object;

// Gives a texture the texels a source's "texels" member describes, stored
// in the texture's own format with mip maps rebuilt from level 0:
//   a Texture2D:
//     { "pattern": "checker" | "gradient", "width": 64, "height": 64,
//       "colors": [[r, g, b, a], [r, g, b, a]], "cell": 8,
//       "format": "RGBA32" | "RGB24" | "RGB16" | "Alpha8", "mipmaps": true }
//   a Cubemap (six square faces, each blending from its colour in the
//   bottom row to white in the top one):
//     { "size": 16, "colors": [six colours], "format": ..., "mipmaps": false }
// ("cell" for the checker only; "mipmaps" defaults to false). Faults raise
// BuildError at the value's line.
void ApplyTexelSource(Object& object, const TextValue& source, const std::string& sourceFile);
