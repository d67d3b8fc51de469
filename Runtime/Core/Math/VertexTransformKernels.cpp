#include "Runtime/Core/Math/VertexTransformKernels.h"

#include <cstring>

#include "Runtime/Core/Math/SimdFloat4.h"

namespace {

inline float LoadFloat(const unsigned char* p) {
    float f;
    std::memcpy(&f, p, sizeof(f));
    return f;
}

// Every output element is stored with its exact width, so nothing past the
// end of the caller's output is touched.
template <bool kNormals, bool kTangents, int kExtraWords>
void TransformStrided(const void* positionsBegin, const void* positionsEnd, const void* extraBegin,
                      const float* matrix, void* out, int stride, const void* tangentsBegin) {
    static_assert(!kTangents || kNormals, "tangents come with normals");
    const SimdMatrix4 m = SimdMatrix4::Load(matrix);
    const unsigned char* p = static_cast<const unsigned char*>(positionsBegin);
    const unsigned char* end = static_cast<const unsigned char*>(positionsEnd);
    const unsigned char* extra = static_cast<const unsigned char*>(extraBegin);
    const unsigned char* tangent = static_cast<const unsigned char*>(tangentsBegin);
    unsigned char* dst = static_cast<unsigned char*>(out);

    while (p < end) {
        SimdStore3(dst, m.TransformPoint(LoadFloat(p), LoadFloat(p + 4), LoadFloat(p + 8)));
        dst += 12;
        if constexpr (kNormals) {
            SimdStore3(dst, m.TransformDirection(LoadFloat(p + 12), LoadFloat(p + 16), LoadFloat(p + 20)));
            dst += 12;
        }
        if constexpr (kExtraWords > 0) {
            std::memcpy(dst, extra, 4 * kExtraWords);
            dst += 4 * kExtraWords;
            extra += stride;
        }
        if constexpr (kTangents) {
            SimdStore3(dst, m.TransformDirection(LoadFloat(tangent), LoadFloat(tangent + 4), LoadFloat(tangent + 8)));
            std::memcpy(dst + 12, tangent + 12, 4);
            dst += 16;
            tangent += stride;
        }
        p += stride;
    }
}

template <bool kNormals, bool kTangents>
constexpr StridedVertexTransformLoop kGroupLoops[kStridedTransformMaxExtraWords + 1] = {
    TransformStrided<kNormals, kTangents, 0>, TransformStrided<kNormals, kTangents, 1>,
    TransformStrided<kNormals, kTangents, 2>, TransformStrided<kNormals, kTangents, 3>,
    TransformStrided<kNormals, kTangents, 4>, TransformStrided<kNormals, kTangents, 5>,
};

enum SpriteLayout { kSpriteColor, kSpriteNormal, kSpriteNormalTangent };

template <SpriteLayout kLayout>
void TransformSprite(const void* begin, const void* end, const float* matrix, void* out, uint32_t color) {
    const SimdMatrix4 m = SimdMatrix4::Load(matrix);
    const float normal[3] = {-matrix[8], -matrix[9], -matrix[10]};
    const float tangent[4] = {matrix[0], matrix[1], matrix[2], -1.0f};
    const unsigned char* p = static_cast<const unsigned char*>(begin);
    const unsigned char* last = static_cast<const unsigned char*>(end);
    unsigned char* dst = static_cast<unsigned char*>(out);

    for (; p < last; p += 20) {
        SimdStore3(dst, m.TransformPoint(LoadFloat(p), LoadFloat(p + 4), LoadFloat(p + 8)));
        dst += 12;
        if constexpr (kLayout != kSpriteColor) {
            std::memcpy(dst, normal, sizeof(normal));
            dst += sizeof(normal);
        }
        std::memcpy(dst, &color, 4);
        std::memcpy(dst + 4, p + 12, 8);
        dst += 12;
        if constexpr (kLayout == kSpriteNormalTangent) {
            std::memcpy(dst, tangent, sizeof(tangent));
            dst += sizeof(tangent);
        }
    }
}

}  // namespace

StridedVertexTransformLoop GetStridedVertexTransformLoop(int group, int extraWords) {
    if (extraWords < 0 || extraWords > kStridedTransformMaxExtraWords) return nullptr;
    switch (group) {
        case kStridedTransformPositions: return kGroupLoops<false, false>[extraWords];
        case kStridedTransformPositionsNormals: return kGroupLoops<true, false>[extraWords];
        case kStridedTransformPositionsNormalsTangents: return kGroupLoops<true, true>[extraWords];
        default: return nullptr;
    }
}

int GetStridedVertexTransformOutputStride(int group, int extraWords) {
    static const int kBase[kStridedTransformGroupCount] = {12, 24, 40};
    if (group < 0 || group >= kStridedTransformGroupCount) return 0;
    if (extraWords < 0 || extraWords > kStridedTransformMaxExtraWords) return 0;
    return kBase[group] + 4 * extraWords;
}

void TransformSpriteVertices(const void* begin, const void* end, const float* matrix, void* out, uint32_t color) {
    TransformSprite<kSpriteColor>(begin, end, matrix, out, color);
}

void TransformSpriteVerticesWithNormal(const void* begin, const void* end, const float* matrix, void* out,
                                       uint32_t color) {
    TransformSprite<kSpriteNormal>(begin, end, matrix, out, color);
}

void TransformSpriteVerticesWithNormalTangent(const void* begin, const void* end, const float* matrix, void* out,
                                              uint32_t color) {
    TransformSprite<kSpriteNormalTangent>(begin, end, matrix, out, color);
}
