#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Tools/DataBuilder/PatternSource.h"
#include "Tools/DataBuilder/TextValue.h"

class Object;
class Texture2D;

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

// The picture of an image source, drawn as RGBA32 rows bottom first
// (`border`: the frame's ring width; the frame only).
void DrawImagePicture(const PatternPicture& picture, int border, std::vector<uint8_t>& pixels);

// Encodes RGBA32 rows as a PNG or JPEG file in memory and loads it back into
// the texture the way the player loads such a file; a PNG is stored in
// `stored` (RGBA32 or ARGB32).
void LoadEncodedPicture(Texture2D& texture, const std::vector<uint8_t>& pixels, int width, int height,
                        const std::string& encoding, int quality, TextureFormat stored, const std::string& sourceFile,
                        int line);
