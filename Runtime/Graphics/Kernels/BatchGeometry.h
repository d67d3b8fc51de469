#pragma once
#include <cstdint>

#include "Runtime/Core/Math/VBO.h"

// Assembly of batch geometry, shared by the graphics devices' batching and
// the mesh code: index copies with strip joining, and vertices transformed
// into the batch's packed layout (the channels of its mask in channel order,
// at their default sizes).

// Appends count indices at indexBuffer[runningCount] and advances the count.
// A strip after earlier indices is joined through two degenerate indices (the
// last index so far, then the first new one), and a strip of odd length gets
// its last index repeated, so the next strip keeps its winding.
void AppendStaticBatchIndices(uint16_t* indexBuffer, uint32_t& runningCount, const uint16_t* indices,
                              uint32_t count, bool strip);

// Writes every source index (from byteOffset) as index - firstVertex +
// baseVertex, with the same strip joining when baseVertex is above 0. Returns
// the number of indices written.
uint32_t AppendDynamicBatchIndices(uint16_t* destination, const uint16_t* indices, uint32_t byteOffset,
                                   uint32_t count, uint32_t firstVertex, uint32_t baseVertex, bool strip);

// Transforms vertexCount vertices from firstVertex of the channels in
// channelMask into destination; returns vertexCount.
uint32_t AppendDynamicBatchVertices(void* destination, const float* matrix, const VertexUploadData& vertices,
                                    uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask);

// Sprite vertices (20 bytes: position, texture coordinates) transformed with
// the colour (normals with channel bit 1, tangents with bit 5 as well), then
// the indices plus baseVertex.
void AppendDynamicBatchSprite(void* vertexDestination, uint16_t* indexDestination, uint32_t channelMask,
                              const float* matrix, const void* spriteVertices, uint32_t vertexCount,
                              const uint16_t* indices, uint32_t indexCount, uint32_t color, uint32_t baseVertex);

// One source channel for TransformVerticesForBatch: null pointer when absent.
struct BatchChannelIterator {
    const uint8_t* pointer = nullptr;
    uint32_t stride = 0;
};
// Writes vertexCount packed vertices of the present channels.
void TransformVerticesForBatch(const BatchChannelIterator channels[6], void* output, const float* matrix,
                               uint32_t vertexCount, bool separateStreams);
// Bytes per output vertex of TransformSpriteVertices.
int GetSpriteBatchVertexSize(bool wantNormal, bool wantTangent);
void TransformSpriteVertices(void* output, const void* input, uint32_t inputBytes, const float* matrix,
                             uint32_t color, bool wantNormal, bool wantTangent);
