#include "Runtime/Graphics/Kernels/BatchGeometry.h"

#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Math/VertexTransformKernels.h"

void AppendStaticBatchIndices(uint16_t* indexBuffer, uint32_t& runningCount, const uint16_t* indices,
                              uint32_t count, bool strip) {
    if (count == 0) return;
    uint16_t* out = indexBuffer + runningCount;
    if (strip && runningCount > 0) {
        *out++ = indexBuffer[runningCount - 1];
        *out++ = indices[0];
    }
    std::memcpy(out, indices, count * sizeof(uint16_t));
    out += count;
    if (strip && (count & 1)) {
        *out = out[-1];
        ++out;
    }
    runningCount = uint32_t(out - indexBuffer);
}

uint32_t AppendDynamicBatchIndices(uint16_t* destination, const uint16_t* indices, uint32_t byteOffset,
                                   uint32_t count, uint32_t firstVertex, uint32_t baseVertex, bool strip) {
    if (count == 0) return 0;
    const uint16_t* source = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(indices) + byteOffset);
    uint16_t* out = destination;
    // Modulo 2^16, as the 16-bit indices wrap.
    const uint16_t delta = uint16_t(baseVertex - firstVertex);
    if (strip && baseVertex > 0) {
        *out = destination[-1];
        ++out;
        *out++ = uint16_t(source[0] + delta);
    }
    uint16_t* __restrict rebased = out;
    const uint16_t* __restrict from = source;
    uint32_t i = 0;
#if defined(__SSE2__)
    // Eight at a time: the build's optimisation level leaves loops of an
    // unknown count scalar.
    const __m128i add = _mm_set1_epi16(short(delta));
    for (; i + 8 <= count; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rebased + i), _mm_add_epi16(v, add));
    }
#endif
    for (; i < count; ++i) rebased[i] = uint16_t(from[i] + delta);
    out += count;
    if (strip && (count & 1)) {
        *out = out[-1];
        ++out;
    }
    return uint32_t(out - destination);
}

namespace {

float Load(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, sizeof(f));
    return f;
}

void TransformGeneral(const BatchChannelIterator channels[6], uint8_t* out, const float* m, uint32_t vertexCount) {
    // Normals and tangents lose the uniform scale of the matrix.
    const float length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    const float scale = length > 1e-6f ? 1.f / length : 1.f;
    float n[9];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) n[c * 3 + r] = m[c * 4 + r] * scale;

    BatchChannelIterator it[6];
    for (int c = 0; c < 6; ++c) it[c] = channels[c];
    for (uint32_t v = 0; v < vertexCount; ++v) {
        if (it[kVertexChannelPosition].pointer) {
            const uint8_t* p = it[kVertexChannelPosition].pointer;
            const float x = Load(p), y = Load(p + 4), z = Load(p + 8);
            const float o[3] = {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                                m[2] * x + m[6] * y + m[10] * z + m[14]};
            std::memcpy(out, o, 12);
            out += 12;
        }
        if (it[kVertexChannelNormal].pointer) {
            const uint8_t* p = it[kVertexChannelNormal].pointer;
            const float x = Load(p), y = Load(p + 4), z = Load(p + 8);
            const float o[3] = {n[0] * x + n[3] * y + n[6] * z, n[1] * x + n[4] * y + n[7] * z,
                                n[2] * x + n[5] * y + n[8] * z};
            std::memcpy(out, o, 12);
            out += 12;
        }
        for (int c = kVertexChannelColor; c <= kVertexChannelTexCoord1; ++c) {
            if (!it[c].pointer) continue;
            const int size = GetDefaultVertexChannelSize(c);
            std::memcpy(out, it[c].pointer, size_t(size));
            out += size;
        }
        if (it[kVertexChannelTangent].pointer) {
            const uint8_t* p = it[kVertexChannelTangent].pointer;
            const float x = Load(p), y = Load(p + 4), z = Load(p + 8);
            const float o[4] = {n[0] * x + n[3] * y + n[6] * z, n[1] * x + n[4] * y + n[7] * z,
                                n[2] * x + n[5] * y + n[8] * z, Load(p + 12)};
            std::memcpy(out, o, 16);
            out += 16;
        }
        for (int c = 0; c < 6; ++c)
            if (it[c].pointer) it[c].pointer += it[c].stride;
    }
}

// The word count of the colour / texture-coordinate tail that the core's
// fixed routines copy, or -1 when the tail is not one they handle.
int TailWords(const BatchChannelIterator channels[6], const uint8_t** tailBegin) {
    const bool color = channels[kVertexChannelColor].pointer != nullptr;
    const bool uv0 = channels[kVertexChannelTexCoord0].pointer != nullptr;
    const bool uv1 = channels[kVertexChannelTexCoord1].pointer != nullptr;
    *tailBegin = nullptr;
    if (!color && !uv0 && !uv1) return 0;
    if (color && uv1 && !uv0) return -1;
    const int first = color ? kVertexChannelColor : uv0 ? kVertexChannelTexCoord0 : kVertexChannelTexCoord1;
    const uint8_t* begin = channels[first].pointer;
    // The tail must be packed in channel order right after each other.
    const uint8_t* expected = begin;
    for (int c = first; c <= kVertexChannelTexCoord1; ++c) {
        if (!channels[c].pointer) continue;
        if (channels[c].pointer != expected) return -1;
        expected += GetDefaultVertexChannelSize(c);
    }
    *tailBegin = begin;
    return int(expected - begin) / 4;
}

}  // namespace

void TransformVerticesForBatch(const BatchChannelIterator channels[6], void* output, const float* matrix,
                               uint32_t vertexCount, bool separateStreams) {
    const BatchChannelIterator& position = channels[kVertexChannelPosition];
    const BatchChannelIterator& normal = channels[kVertexChannelNormal];
    const BatchChannelIterator& tangent = channels[kVertexChannelTangent];
    const bool fixedShape = !separateStreams && position.pointer && !(tangent.pointer && !normal.pointer) &&
                            (!normal.pointer || normal.pointer == position.pointer + 12);
    const uint8_t* tail = nullptr;
    const int words = fixedShape ? TailWords(channels, &tail) : -1;
    if (words >= 0 && vertexCount > 0) {
        const int group = tangent.pointer  ? kStridedTransformPositionsNormalsTangents
                          : normal.pointer ? kStridedTransformPositionsNormals
                                           : kStridedTransformPositions;
        StridedVertexTransformLoop loop = GetStridedVertexTransformLoop(group, words);
        if (loop) {
            const uint8_t* begin = position.pointer;
            loop(begin, begin + size_t(position.stride) * vertexCount, tail, matrix, output, int(position.stride),
                 tangent.pointer);
            return;
        }
    }
    TransformGeneral(channels, static_cast<uint8_t*>(output), matrix, vertexCount);
}

int GetSpriteBatchVertexSize(bool wantNormal, bool wantTangent) {
    return !wantNormal ? 24 : wantTangent ? 52 : 36;
}

void TransformSpriteVertices(void* output, const void* input, uint32_t inputBytes, const float* matrix,
                             uint32_t color, bool wantNormal, bool wantTangent) {
    const uint8_t* begin = static_cast<const uint8_t*>(input);
    const uint8_t* end = begin + inputBytes;
    if (!wantNormal)
        ::TransformSpriteVertices(begin, end, matrix, output, color);
    else if (!wantTangent)
        TransformSpriteVerticesWithNormal(begin, end, matrix, output, color);
    else
        TransformSpriteVerticesWithNormalTangent(begin, end, matrix, output, color);
}

uint32_t AppendDynamicBatchVertices(void* destination, const float* matrix, const VertexUploadData& vertices,
                                    uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask) {
    BatchChannelIterator channels[6];
    bool separateStreams = false;
    for (int c = 0; c < 6; ++c) {
        const ChannelInfo& info = vertices.m_Channels[c];
        if (!(channelMask & (1u << c)) || info.dimension == 0 || !vertices.m_Data) continue;
        const ::StreamInfo& stream = vertices.m_Streams[info.stream];
        channels[c].pointer = vertices.m_Data + stream.offset + info.offset + size_t(firstVertex) * stream.stride;
        channels[c].stride = stream.stride;
        if (info.stream != 0) separateStreams = true;
    }
    TransformVerticesForBatch(channels, destination, matrix, vertexCount, separateStreams);
    return vertexCount;
}

void AppendDynamicBatchSprite(void* vertexDestination, uint16_t* indexDestination, uint32_t channelMask,
                              const float* matrix, const void* spriteVertices, uint32_t vertexCount,
                              const uint16_t* indices, uint32_t indexCount, uint32_t color, uint32_t baseVertex) {
    const bool wantNormal = (channelMask & (1u << kVertexChannelNormal)) != 0;
    const bool wantTangent = (channelMask & (1u << kVertexChannelTangent)) != 0;
    TransformSpriteVertices(vertexDestination, spriteVertices, vertexCount * 20, matrix, color, wantNormal,
                            wantTangent);
    if (baseVertex == 0) {
        std::memcpy(indexDestination, indices, indexCount * sizeof(uint16_t));
        return;
    }
    for (uint32_t i = 0; i < indexCount; ++i) indexDestination[i] = uint16_t(indices[i] + baseVertex);
}
