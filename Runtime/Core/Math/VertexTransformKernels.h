#pragma once
#include <cstdint>

// Loops that transform interleaved vertex streams by a column-major 4x4
// matrix (16 floats) while copying the other attributes. Pure functions over
// caller memory. Positions transform as points, normals and tangents as
// directions (no normalisation, no inverse transpose).

// One loop of the strided family. Every input stream is a view into one
// interleaved buffer with the same stride:
// - positions from positionsBegin to positionsEnd (begin + stride * count);
//   with normals, the normal is the 3 floats right after the position;
// - extraBegin: the first of 0 to 5 consecutive 32-bit words copied as they
//   are (colour 1 word, first texture coordinate 2, second 2, in that order);
// - tangentsBegin: the tangent stream (loops with tangents only).
// Output, tightly packed per vertex: position (12 bytes), normal (12),
// the extra words (4n), tangent (16: transformed xyz, copied w).
using StridedVertexTransformLoop = void (*)(const void* positionsBegin, const void* positionsEnd,
                                            const void* extraBegin, const float* matrix, void* out, int stride,
                                            const void* tangentsBegin);

enum StridedVertexTransformGroup {
    kStridedTransformPositions = 0,                  // output stride 12 + 4n
    kStridedTransformPositionsNormals = 1,           // 24 + 4n
    kStridedTransformPositionsNormalsTangents = 2,   // 40 + 4n
    kStridedTransformGroupCount = 3
};
enum { kStridedTransformMaxExtraWords = 5 };

// The loop of a group for n = 0 to 5 extra words (null outside those ranges).
StridedVertexTransformLoop GetStridedVertexTransformLoop(int group, int extraWords);
// Bytes written per vertex by that loop.
int GetStridedVertexTransformOutputStride(int group, int extraWords);

// Sprite vertices: input of 20 bytes each (position 3 floats, texture
// coordinate 2 floats) from begin to end; colour is written into every vertex.
// position, colour, uv (24 bytes a vertex)
void TransformSpriteVertices(const void* begin, const void* end, const float* matrix, void* out, uint32_t color);
// position, normal, colour, uv (36 bytes); the normal is the negated third
// column of the matrix (sprites face -z).
void TransformSpriteVerticesWithNormal(const void* begin, const void* end, const float* matrix, void* out,
                                       uint32_t color);
// As with normal, then a tangent (52 bytes): the first column with w = -1.
void TransformSpriteVerticesWithNormalTangent(const void* begin, const void* end, const float* matrix, void* out,
                                              uint32_t color);
