#include "Runtime/Graphics/Kernels/SkinJob.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Math/SkinningKernels.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Graphics/Kernels/BlendShapeData.h"

void AllocateSkinPalette(SkinJob& job) {
    const size_t matrixBytes = size_t(job.boneCount > 0 ? job.boneCount : 0) * 64;
    const size_t weightBytes = size_t(job.blendShapeWeightCount > 0 ? job.blendShapeWeightCount : 0) * 4;
    job.paletteStorage = nullptr;
    job.boneMatrices = nullptr;
    job.blendShapeWeights = nullptr;
    if (matrixBytes + weightBytes == 0) return;
    uint8_t* block =
        static_cast<uint8_t*>(MallocWithLabel(matrixBytes + weightBytes, 64, kMemSkinning, 0, __FILE__, __LINE__));
    job.paletteStorage = block;
    if (!block) return;
    if (matrixBytes) job.boneMatrices = reinterpret_cast<float*>(block);
    if (weightBytes) job.blendShapeWeights = reinterpret_cast<float*>(block + matrixBytes);
}

void FreeSkinPalette(SkinJob& job) {
    if (job.paletteStorage) FreeWithLabel(job.paletteStorage, kMemSkinning);
    job.paletteStorage = nullptr;
    job.boneMatrices = nullptr;
    job.blendShapeWeights = nullptr;
}

namespace {

constexpr float kBlendShapeEpsilon = 0.0001f;

inline void AddScaled(uint8_t* target, const Vector3f& delta, float weight) {
    float v[3];
    std::memcpy(v, target, sizeof(v));
    v[0] += delta.x * weight;
    v[1] += delta.y * weight;
    v[2] += delta.z * weight;
    std::memcpy(target, v, sizeof(v));
}

float LoadFloat(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, sizeof(f));
    return f;
}

// The blended matrix of one vertex: the bone's for one bone, else the sum of
// weight x bone (weights as stored).
void BlendMatrix(const SkinJob& job, const uint8_t* influences, int vertex, float out[16]) {
    const float* bones = job.boneMatrices;
    if (job.bonesPerVertex == 1) {
        int32_t index;
        std::memcpy(&index, influences + size_t(vertex) * 4, 4);
        std::memcpy(out, bones + 16 * index, 16 * sizeof(float));
        return;
    }
    float weights[4];
    int32_t indices[4];
    const int n = job.bonesPerVertex == 2 ? 2 : 4;
    const uint8_t* record = influences + size_t(vertex) * size_t(n * 8);
    std::memcpy(weights, record, size_t(n) * 4);
    std::memcpy(indices, record + n * 4, size_t(n) * 4);
    std::memset(out, 0, 16 * sizeof(float));
    for (int i = 0; i < n; ++i)
        for (int e = 0; e < 16; ++e) out[e] += weights[i] * bones[16 * indices[i] + e];
}

// Whole when the strides match; else each vertex keeps what the destination
// has room for.
void CopyVertices(const SkinJob& job, const void* from) {
    if (job.destinationStride == job.sourceStride) {
        std::memcpy(job.destination, from, size_t(job.vertexCount) * size_t(job.sourceStride));
        return;
    }
    const size_t bytes = size_t(std::max(0, std::min(job.sourceStride, job.destinationStride)));
    for (int v = 0; v < job.vertexCount; ++v)
        std::memcpy(static_cast<uint8_t*>(job.destination) + size_t(v) * size_t(job.destinationStride),
                    static_cast<const uint8_t*>(from) + size_t(v) * size_t(job.sourceStride), bytes);
}

bool IsPackedLayout(const SkinJob& job) {
    const int stride = job.skinTangents ? 40 : job.skinNormals ? 24 : 12;
    return job.sourceStride == stride && job.destinationStride == stride &&
           (!job.skinNormals || job.normalOffset == 12) && (!job.skinTangents || job.tangentOffset == 24);
}

}  // namespace

void ApplyBlendShapeFrame(int frame, const BlendShapeData& data, const SkinJob& job, void* output, float weight) {
    if (!(weight > kBlendShapeEpsilon)) return;
    if (weight > 1.f) weight = 1.f;
    if (frame < 0 || size_t(frame) >= data.shapes.size()) return;
    const MeshBlendShape& shape = data.shapes[size_t(frame)];
    // Runs outside the loaded arrays are skipped, as are vertices past the count.
    if (uint64_t(shape.firstVertex) + shape.vertexCount > data.vertices.size()) return;
    const BlendShapeVertex* vertex = data.vertices.data() + shape.firstVertex;
    const BlendShapeVertex* end = vertex + shape.vertexCount;
    uint8_t* base = static_cast<uint8_t*>(output);
    const size_t stride = size_t(job.sourceStride);
    const uint32_t count = uint32_t(job.vertexCount > 0 ? job.vertexCount : 0);

    const bool tangents = job.skinNormals && job.skinTangents && shape.hasNormals && shape.hasTangents;
    const bool normals = job.skinNormals && shape.hasNormals;
    for (; vertex != end; ++vertex) {
        if (vertex->index >= count) continue;
        uint8_t* target = base + size_t(vertex->index) * stride;
        AddScaled(target, vertex->vertex, weight);
        if (normals) AddScaled(target + job.normalOffset, vertex->normal, weight);
        if (tangents) AddScaled(target + job.tangentOffset, vertex->tangent, weight);
    }
}

void ApplyBlendShapeWeights(const SkinJob& job, void* output) {
    std::memcpy(output, job.source, size_t(job.vertexCount) * size_t(job.sourceStride));
    if (!job.blendShapeData || !job.blendShapeWeights) return;
    const BlendShapeData& data = *job.blendShapeData;
    const int channels = std::min<int>(job.blendShapeWeightCount, int(data.channels.size()));
    const int frames = int(std::min(data.shapes.size(), data.fullWeights.size()));
    for (int i = 0; i < channels; ++i) {
        const float w = job.blendShapeWeights[i];
        if (!(w > kBlendShapeEpsilon)) continue;
        const MeshBlendShapeChannel& channel = data.channels[size_t(i)];
        const int f = channel.frameIndex, n = channel.frameCount;
        if (f < 0 || n <= 0 || int64_t(f) + n > frames) continue;
        const float* full = data.fullWeights.data();
        if (w < full[f] || n == 1) {
            ApplyBlendShapeFrame(f, data, job, output, w / full[f]);
            continue;
        }
        int j = 0;
        while (j < n - 1 && full[f + 1 + j] < w) ++j;
        if (j == n - 1) {
            ApplyBlendShapeFrame(f + n - 1, data, job, output, 1.f);
            continue;
        }
        const int lo = f + j, hi = lo + 1;
        const float t = (w - full[lo]) / (full[hi] - full[lo]);
        ApplyBlendShapeFrame(lo, data, job, output, 1.f - t);
        ApplyBlendShapeFrame(hi, data, job, output, t);
    }
}

void SkinVerticesPortable(const SkinJob& job) {
    const uint8_t* in = static_cast<const uint8_t*>(job.source);
    uint8_t* out = static_cast<uint8_t*>(job.destination);
    const uint8_t* influences = static_cast<const uint8_t*>(job.influences);
    for (int v = 0; v < job.vertexCount; ++v, in += job.sourceStride, out += job.destinationStride) {
        float m[16];
        BlendMatrix(job, influences, v, m);
        const float x = LoadFloat(in), y = LoadFloat(in + 4), z = LoadFloat(in + 8);
        const float p[3] = {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                            m[2] * x + m[6] * y + m[10] * z + m[14]};
        std::memcpy(out, p, sizeof(p));
        if (!job.skinNormals) continue;
        const uint8_t* nIn = in + job.normalOffset;
        const float nx = LoadFloat(nIn), ny = LoadFloat(nIn + 4), nz = LoadFloat(nIn + 8);
        const float n[3] = {m[0] * nx + m[4] * ny + m[8] * nz, m[1] * nx + m[5] * ny + m[9] * nz,
                            m[2] * nx + m[6] * ny + m[10] * nz};
        std::memcpy(out + job.normalOffset, n, sizeof(n));
        if (!job.skinTangents) continue;
        const uint8_t* tIn = in + job.tangentOffset;
        const float tx = LoadFloat(tIn), ty = LoadFloat(tIn + 4), tz = LoadFloat(tIn + 8);
        const float t[4] = {m[0] * tx + m[4] * ty + m[8] * tz, m[1] * tx + m[5] * ty + m[9] * tz,
                            m[2] * tx + m[6] * ty + m[10] * tz, LoadFloat(tIn + 12)};
        std::memcpy(out + job.tangentOffset, t, sizeof(t));
    }
}

bool SkinVerticesVectorized(const SkinJob& job) {
    if (job.skinTangents && !job.skinNormals) return false;
    // The loops step by the packed strides: another layout would be misread.
    if (!IsPackedLayout(job)) return false;
    const uint8_t* in = static_cast<const uint8_t*>(job.source);
    return SkinVertices(job.boneMatrices, job.bonesPerVertex, job.skinNormals, job.skinTangents, in,
                        in + size_t(job.vertexCount) * size_t(job.sourceStride), job.influences, job.destination);
}

void DeformVerticesOnCPU(const SkinJob& job) {
    if (!job.source || !job.destination || job.vertexCount <= 0) return;
    const bool bones = job.boneCount > 0 && job.boneMatrices;
    const bool shapes = job.blendShapeWeightCount > 0 && job.blendShapeWeights && job.blendShapeData;
    const size_t sourceBytes = size_t(job.vertexCount) * size_t(job.sourceStride);
    if (!shapes && !bones) {
        CopyVertices(job, job.source);
        return;
    }
    void* blended = nullptr;
    SkinJob skin = job;
    if (shapes) {
        blended = MallocWithLabel(sourceBytes, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
        if (!blended) return;
        ApplyBlendShapeWeights(job, blended);
        if (!bones) {
            CopyVertices(job, blended);
            FreeWithLabel(blended, kMemTempAlloc);
            return;
        }
        skin.source = blended;
    }
    if (!SkinVerticesVectorized(skin)) SkinVerticesPortable(skin);
    if (blended) FreeWithLabel(blended, kMemTempAlloc);
}

void* DeformVerticesJob(void* job) {
    DeformVerticesOnCPU(*static_cast<const SkinJob*>(job));
    return nullptr;
}
