#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/VertexChannels.h"

class Material;
class Texture;

// The vertex of every GUI quad: position (z 0), colour, one texture
// coordinate; 24 bytes.
struct GUIVertex {
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(GUIVertex) == 24);
inline constexpr uint32_t kGUIVertexChannels = kVertexPositionBit | kVertexColorBit | kVertexUV0Bit;

// floor(v + 0.5): how GUI rectangle edges snap to pixels.
float RoundGUIEdge(float v);

// Writes a quad (4 vertices, indices 0 2 1 1 2 3) or a nine-slice grid (16
// vertices row by row, 54 indices) into the dynamic buffer and releases the
// chunk. xs/us are the four columns, ys/vs the four rows (the quad uses
// entries 0 and 3). False when the device refuses the chunk.
bool WriteGUIQuadGrid(const float* xs, const float* us, const float* ys, const float* vs, bool nineSlice,
                      ColorRGBA32 color);
// Draws the last released chunk with every pass of the material's shader.
void DrawGUIChunkWithMaterial(Material& material);
// The factor the device's padding of a non-power-of-two texture of that data
// size leaves of the uploaded texture; (1, 1) when it is not padded.
Vector2f GetGUITexturePaddedScale(Texture& texture, int dataWidth, int dataHeight);
