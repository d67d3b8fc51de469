#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/VertexTransformKernels.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

namespace {

// One interleaved vertex with every attribute, in attribute order.
struct FullVertex {
    float position[3];
    float normal[3];
    uint32_t color;
    float uv0[2];
    float uv1[2];
    float tangent[4];
};

constexpr unsigned char kGuard = 0xA5;

Matrix4x4f SampleMatrix() {
    Matrix4x4f m;
    return m.SetTRS(Vector3f(1, 2, 3), Normalize(Quaternionf(0.1f, 0.5f, -0.2f, 0.8f)), Vector3f(2, 1, 0.5f));
}

std::vector<FullVertex> SampleVertices(int count) {
    std::vector<FullVertex> v(count);
    for (int i = 0; i < count; ++i) {
        const float f = float(i);
        v[i] = FullVertex{{f, 1 - f, 2 * f}, {0, 1, f}, 0x11223344u + uint32_t(i), {f * 0.1f, 0.5f},
                          {0.25f, f}, {1, 0, f, -1}};
    }
    return v;
}

Vector3f ReadVector(const unsigned char* p) {
    float f[3];
    std::memcpy(f, p, sizeof(f));
    return Vector3f(f);
}

}  // namespace

TEST(VertexTransformKernels, StridedFamilyLayoutsAndExactWidth) {
    const int kCount = 5;
    const std::vector<FullVertex> vertices = SampleVertices(kCount);
    const Matrix4x4f m = SampleMatrix();
    const unsigned char* base = reinterpret_cast<const unsigned char*>(vertices.data());
    const int stride = int(sizeof(FullVertex));

    for (int group = 0; group < kStridedTransformGroupCount; ++group) {
        for (int n = 0; n <= kStridedTransformMaxExtraWords; ++n) {
            SCOPED_TRACE(testing::Message() << "group " << group << ", extra words " << n);
            const StridedVertexTransformLoop loop = GetStridedVertexTransformLoop(group, n);
            ASSERT_NE(nullptr, loop);
            const int outStride = GetStridedVertexTransformOutputStride(group, n);
            EXPECT_EQ((group == 0 ? 12 : group == 1 ? 24 : 40) + 4 * n, outStride);

            std::vector<unsigned char> out(size_t(outStride) * kCount + 32, kGuard);
            loop(base, base + stride * kCount, &vertices[0].color, m.GetPtr(), out.data(), stride,
                 vertices[0].tangent);

            for (int i = 0; i < kCount; ++i) {
                const FullVertex& v = vertices[i];
                const unsigned char* o = out.data() + outStride * i;
                EXPECT_EQ(m.MultiplyPoint3(Vector3f(v.position)), ReadVector(o));
                o += 12;
                if (group >= 1) {
                    EXPECT_EQ(m.MultiplyVector3(Vector3f(v.normal)), ReadVector(o));
                    o += 12;
                }
                EXPECT_EQ(0, std::memcmp(o, &v.color, 4 * n));
                o += 4 * n;
                if (group == 2) {
                    EXPECT_EQ(m.MultiplyVector3(Vector3f(v.tangent)), ReadVector(o));
                    EXPECT_EQ(0, std::memcmp(o + 12, &v.tangent[3], 4));
                }
            }
            for (size_t b = size_t(outStride) * kCount; b < out.size(); ++b) ASSERT_EQ(kGuard, out[b]) << b;
        }
    }
    EXPECT_EQ(nullptr, GetStridedVertexTransformLoop(0, 6));
    EXPECT_EQ(nullptr, GetStridedVertexTransformLoop(3, 0));
}

TEST(VertexTransformKernels, ColourAndFirstTexCoordWithoutNormalsWrite24BytesAVertex) {
    const int kCount = 7;
    const std::vector<FullVertex> vertices = SampleVertices(kCount);
    const unsigned char* base = reinterpret_cast<const unsigned char*>(vertices.data());
    std::vector<unsigned char> out(24 * kCount + 16, kGuard);
    GetStridedVertexTransformLoop(kStridedTransformPositions, 3)(base, base + sizeof(FullVertex) * kCount,
                                                                 &vertices[0].color, SampleMatrix().GetPtr(),
                                                                 out.data(), int(sizeof(FullVertex)), nullptr);
    int written = 0;
    for (size_t b = 0; b < out.size(); ++b)
        if (out[b] != kGuard) written = int(b) + 1;
    EXPECT_EQ(24 * kCount, written);
    EXPECT_EQ(0, std::memcmp(out.data() + 24 * 6 + 16, vertices[6].uv0, 8));
}

TEST(VertexTransformKernels, SpriteLayouts) {
    struct SpriteVertex {
        float position[3];
        float uv[2];
    };
    const SpriteVertex in[2] = {{{1, 2, 0}, {0, 1}}, {{-1, 0.5f, 0}, {1, 0}}};
    const Matrix4x4f m = SampleMatrix();
    const uint32_t color = 0xAABBCCDDu;

    using SpriteLoop = void (*)(const void*, const void*, const float*, void*, uint32_t);
    struct Case {
        SpriteLoop loop;
        int stride;
        bool normal, tangent;
    };
    for (const Case& c : {Case{TransformSpriteVertices, 24, false, false},
                          Case{TransformSpriteVerticesWithNormal, 36, true, false},
                          Case{TransformSpriteVerticesWithNormalTangent, 52, true, true}}) {
        SCOPED_TRACE(c.stride);
        std::vector<unsigned char> out(c.stride * 2 + 8, kGuard);
        c.loop(in, in + 2, m.GetPtr(), out.data(), color);
        for (int i = 0; i < 2; ++i) {
            const unsigned char* o = out.data() + c.stride * i;
            EXPECT_EQ(m.MultiplyPoint3(Vector3f(in[i].position)), ReadVector(o));
            o += 12;
            if (c.normal) {
                EXPECT_EQ(Vector3f(-m[8], -m[9], -m[10]), ReadVector(o));
                o += 12;
            }
            EXPECT_EQ(0, std::memcmp(o, &color, 4));
            EXPECT_EQ(0, std::memcmp(o + 4, in[i].uv, 8));
            o += 12;
            if (c.tangent) {
                float t[4];
                std::memcpy(t, o, sizeof(t));
                EXPECT_EQ(Vector3f(m[0], m[1], m[2]), Vector3f(t));
                EXPECT_EQ(-1.0f, t[3]);
            }
        }
        for (size_t b = size_t(c.stride) * 2; b < out.size(); ++b) ASSERT_EQ(kGuard, out[b]);
    }
}
