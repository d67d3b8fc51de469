#include "Runtime/Graphics/Kernels/SkinMeshInfo.h"

#include <cstring>

#include "Runtime/Core/Math/SkinningKernels.h"
#include "Runtime/Core/Memory/MemoryManager.h"

void ReleaseSkinMeshInfo(SkinMeshInfo* info) {
    if (!info || !info->allocatedBuffer) return;
    FreeWithLabel(info->allocatedBuffer, kMemSkinning);
    info->allocatedBuffer = nullptr;
}

namespace {

float Load(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, sizeof(f));
    return f;
}

// The blended matrix of one vertex: the bone's for one bone, else the sum of
// weight x bone (weights as stored).
void BlendMatrix(const SkinMeshInfo& info, const uint8_t* influences, int vertex, float out[16]) {
    const float* bones = info.cachedPose;
    if (info.bonesPerVertex == 1) {
        BoneInfluence1 b;
        std::memcpy(&b, influences + size_t(vertex) * sizeof(b), sizeof(b));
        std::memcpy(out, bones + 16 * b.boneIndex, 16 * sizeof(float));
        return;
    }
    float weights[4];
    int32_t indices[4];
    const int n = info.bonesPerVertex == 2 ? 2 : 4;
    const uint8_t* record = influences + size_t(vertex) * size_t(n * 8);
    std::memcpy(weights, record, size_t(n) * 4);
    std::memcpy(indices, record + n * 4, size_t(n) * 4);
    std::memset(out, 0, 16 * sizeof(float));
    for (int i = 0; i < n; ++i)
        for (int e = 0; e < 16; ++e) out[e] += weights[i] * bones[16 * indices[i] + e];
}

void SkinPortable(const SkinMeshInfo& info) {
    const uint8_t* in = static_cast<const uint8_t*>(info.inVertices);
    uint8_t* out = static_cast<uint8_t*>(info.outVertices);
    const uint8_t* influences = static_cast<const uint8_t*>(info.influences);
    for (int v = 0; v < info.vertexCount; ++v, in += info.inStride, out += info.outStride) {
        float m[16];
        BlendMatrix(info, influences, v, m);
        const float x = Load(in), y = Load(in + 4), z = Load(in + 8);
        const float p[3] = {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                            m[2] * x + m[6] * y + m[10] * z + m[14]};
        std::memcpy(out, p, sizeof(p));
        if (!info.skinNormals) continue;
        const uint8_t* nIn = in + info.normalOffset;
        const float nx = Load(nIn), ny = Load(nIn + 4), nz = Load(nIn + 8);
        const float n[3] = {m[0] * nx + m[4] * ny + m[8] * nz, m[1] * nx + m[5] * ny + m[9] * nz,
                            m[2] * nx + m[6] * ny + m[10] * nz};
        std::memcpy(out + info.normalOffset, n, sizeof(n));
        if (!info.skinTangents) continue;
        const uint8_t* tIn = in + info.tangentOffset;
        const float tx = Load(tIn), ty = Load(tIn + 4), tz = Load(tIn + 8);
        const float t[4] = {m[0] * tx + m[4] * ty + m[8] * tz, m[1] * tx + m[5] * ty + m[9] * tz,
                            m[2] * tx + m[6] * ty + m[10] * tz, Load(tIn + 12)};
        std::memcpy(out + info.tangentOffset, t, sizeof(t));
    }
}

// The core's loops read the packed skin layout: position, normal, tangent.
bool IsPackedLayout(const SkinMeshInfo& info) {
    const int stride = info.skinTangents ? 40 : info.skinNormals ? 24 : 12;
    return info.inStride == stride && info.outStride == stride && (!info.skinNormals || info.normalOffset == 12) &&
           (!info.skinTangents || info.tangentOffset == 24);
}

}  // namespace

void DeformSkinnedMesh(SkinMeshInfo& info) {
    if (!info.inVertices || !info.outVertices || info.vertexCount <= 0) return;
    if (info.boneCount == 0 || !info.cachedPose) {
        std::memcpy(info.outVertices, info.inVertices, size_t(info.vertexCount) * size_t(info.inStride));
        return;
    }
    if (IsPackedLayout(info) && !(info.skinTangents && !info.skinNormals)) {
        const uint8_t* in = static_cast<const uint8_t*>(info.inVertices);
        if (SkinVertices(info.cachedPose, info.bonesPerVertex, info.skinNormals, info.skinTangents, in,
                         in + size_t(info.vertexCount) * size_t(info.inStride), info.influences, info.outVertices))
            return;
    }
    SkinPortable(info);
}

void* DeformSkinnedMeshJob(void* info) {
    DeformSkinnedMesh(*static_cast<SkinMeshInfo*>(info));
    return nullptr;
}
