#include "Runtime/Core/Math/SkinningKernels.h"

#include <cstring>

#include "Runtime/Core/Math/SimdFloat4.h"

namespace {

inline SimdMatrix4 Weighted(const float* bones, int32_t index, float weight) {
    const SimdMatrix4 b = SimdMatrix4::Load(bones + 16 * index);
    const SimdFloat4 w = SimdSplat(weight);
    return SimdMatrix4{b.c0 * w, b.c1 * w, b.c2 * w, b.c3 * w};
}

inline void Accumulate(SimdMatrix4& sum, const SimdMatrix4& m) {
    sum.c0 += m.c0;
    sum.c1 += m.c1;
    sum.c2 += m.c2;
    sum.c3 += m.c3;
}

template <int kBones>
SimdMatrix4 BlendMatrix(const float* bones, const unsigned char* influence);

template <>
SimdMatrix4 BlendMatrix<1>(const float* bones, const unsigned char* influence) {
    BoneInfluence1 b;
    std::memcpy(&b, influence, sizeof(b));
    return SimdMatrix4::Load(bones + 16 * b.boneIndex);
}

template <>
SimdMatrix4 BlendMatrix<2>(const float* bones, const unsigned char* influence) {
    BoneInfluence2 b;
    std::memcpy(&b, influence, sizeof(b));
    SimdMatrix4 m = Weighted(bones, b.boneIndex[0], b.weight[0]);
    Accumulate(m, Weighted(bones, b.boneIndex[1], b.weight[1]));
    return m;
}

template <>
SimdMatrix4 BlendMatrix<4>(const float* bones, const unsigned char* influence) {
    BoneInfluence4 b;
    std::memcpy(&b, influence, sizeof(b));
    SimdMatrix4 m = Weighted(bones, b.boneIndex[0], b.weight[0]);
    for (int i = 1; i < 4; ++i) Accumulate(m, Weighted(bones, b.boneIndex[i], b.weight[i]));
    return m;
}

template <int kBones>
constexpr int kInfluenceSize = kBones == 1 ? sizeof(BoneInfluence1) : kBones == 2 ? sizeof(BoneInfluence2) : sizeof(BoneInfluence4);

template <int kBones, bool kNormals, bool kTangents>
void Skin(const float* bones, const void* inBegin, const void* inEnd, const void* influences, void* out) {
    constexpr int kStride = 12 + (kNormals ? 12 : 0) + (kTangents ? 16 : 0);
    const unsigned char* src = static_cast<const unsigned char*>(inBegin);
    const unsigned char* end = static_cast<const unsigned char*>(inEnd);
    const unsigned char* influence = static_cast<const unsigned char*>(influences);
    unsigned char* dst = static_cast<unsigned char*>(out);

    // Each vertex is read whole before its output is written, so the output
    // may be the input buffer.
    for (; src < end; src += kStride, dst += kStride, influence += kInfluenceSize<kBones>) {
        const SimdMatrix4 m = BlendMatrix<kBones>(bones, influence);
        float in[kStride / 4];
        std::memcpy(in, src, kStride);
        const SimdFloat4 position = m.TransformPoint(in[0], in[1], in[2]);
        SimdStore3(dst, position);
        if constexpr (kNormals) SimdStore3(dst + 12, m.TransformDirection(in[3], in[4], in[5]));
        if constexpr (kTangents) {
            SimdStore3(dst + 24, m.TransformDirection(in[6], in[7], in[8]));
            std::memcpy(dst + 36, &in[9], 4);
        }
    }
}

}  // namespace

SkinningLoop GetSkinningLoop(int bonesPerVertex, bool normals, bool tangents) {
    if (tangents && !normals) return nullptr;
    const int attributes = normals ? (tangents ? 2 : 1) : 0;
    static const SkinningLoop kLoops[3][3] = {
        {Skin<1, false, false>, Skin<1, true, false>, Skin<1, true, true>},
        {Skin<2, false, false>, Skin<2, true, false>, Skin<2, true, true>},
        {Skin<4, false, false>, Skin<4, true, false>, Skin<4, true, true>},
    };
    switch (bonesPerVertex) {
        case 1: return kLoops[0][attributes];
        case 2: return kLoops[1][attributes];
        case 4: return kLoops[2][attributes];
        default: return nullptr;
    }
}

bool SkinVertices(const float* boneMatrices, int bonesPerVertex, bool normals, bool tangents, const void* inBegin,
                  const void* inEnd, const void* influences, void* out) {
    const SkinningLoop loop = GetSkinningLoop(bonesPerVertex, normals, tangents);
    if (!loop) return false;
    loop(boneMatrices, inBegin, inEnd, influences, out);
    return true;
}
