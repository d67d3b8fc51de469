// CPU deformation: blend shapes mixed by their channel weights, then one-,
// two- or four-bone skinning by the portable and the vectorised routines.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Graphics/Kernels/BlendShapeData.h"
#include "Runtime/Graphics/Kernels/SkinJob.h"

namespace {

// One channel over frames whose deltas are unit vectors along x, y, z, ...
// so a deformed position reads back the weight each frame was applied with.
BlendShapeData AxisFrames(const std::vector<float>& fullWeights) {
    BlendShapeData data;
    for (size_t f = 0; f < fullWeights.size(); ++f) {
        BlendShapeVertex v;
        v.vertex = Vector3f(f == 0 ? 1.f : 0.f, f == 1 ? 1.f : 0.f, f == 2 ? 1.f : 0.f);
        v.normal = v.vertex * 2.f;
        v.tangent = v.vertex * 3.f;
        v.index = 0;
        data.vertices.push_back(v);
        data.shapes.push_back(MeshBlendShape{uint32_t(f), 1, true, true});
        data.fullWeights.push_back(fullWeights[f]);
    }
    MeshBlendShapeChannel channel;
    channel.name = "Smile";
    channel.nameHash = 77;
    channel.frameIndex = 0;
    channel.frameCount = int32_t(fullWeights.size());
    data.channels.push_back(channel);
    return data;
}

// Positions only, one vertex at the origin, no bones.
Vector3f DeformOne(const BlendShapeData& data, float weight) {
    const float source[3] = {0, 0, 0};
    float out[3] = {-1, -1, -1};
    SkinJob job;
    job.source = source;
    job.destination = out;
    job.sourceStride = job.destinationStride = 12;
    job.vertexCount = 1;
    job.blendShapeData = &data;
    job.blendShapeWeights = &weight;
    job.blendShapeWeightCount = 1;
    DeformVerticesOnCPU(job);
    return Vector3f(out[0], out[1], out[2]);
}

TEST(BlendShapes, ChannelWeightsPickAndMixFrames) {
    const BlendShapeData two = AxisFrames({50.f, 100.f});
    const BlendShapeData one = AxisFrames({100.f});
    struct Case {
        const BlendShapeData* data;
        float weight;
        Vector3f frameWeights;
    } const cases[] = {
        {&two, 75.f, Vector3f(0.5f, 0.5f, 0)},   {&two, 25.f, Vector3f(0.5f, 0, 0)},
        {&two, 100.f, Vector3f(0, 1, 0)},        {&two, 150.f, Vector3f(0, 1, 0)},
        {&two, 50.f, Vector3f(1, 0, 0)},         {&two, 0.0001f, Vector3f(0, 0, 0)},
        {&two, -5.f, Vector3f(0, 0, 0)},         {&one, 250.f, Vector3f(1, 0, 0)},
        {&one, 40.f, Vector3f(0.4f, 0, 0)},
    };
    for (const Case& c : cases) {
        const Vector3f p = DeformOne(*c.data, c.weight);
        EXPECT_NEAR(c.frameWeights.x, p.x, 1e-6f) << c.weight;
        EXPECT_NEAR(c.frameWeights.y, p.y, 1e-6f) << c.weight;
        EXPECT_NEAR(c.frameWeights.z, p.z, 1e-6f) << c.weight;
    }
    // Three frames: between the second and the third.
    const Vector3f p = DeformOne(AxisFrames({10.f, 20.f, 40.f}), 30.f);
    EXPECT_NEAR(0.f, p.x, 1e-6f);
    EXPECT_NEAR(0.5f, p.y, 1e-6f);
    EXPECT_NEAR(0.5f, p.z, 1e-6f);
}

TEST(BlendShapes, NormalsAndTangentsFollowWhatTheJobDeforms) {
    const BlendShapeData data = AxisFrames({100.f});
    // Position, normal, tangent: 40 bytes.
    const float source[10] = {0, 0, 0, 0, 0, 1, 0, 1, 0, -1};
    float weight = 100.f;
    SkinJob job;
    job.source = source;
    job.sourceStride = job.destinationStride = 40;
    job.normalOffset = 12;
    job.tangentOffset = 24;
    job.vertexCount = 1;
    job.blendShapeData = &data;
    job.blendShapeWeights = &weight;
    job.blendShapeWeightCount = 1;

    struct Case {
        bool normals, tangents;
        float normalX, tangentX;
    } const cases[] = {{true, true, 2.f, 3.f}, {true, false, 2.f, 0.f}, {false, true, 0.f, 0.f}};
    for (const Case& c : cases) {
        float out[10] = {};
        job.destination = out;
        job.skinNormals = c.normals;
        job.skinTangents = c.tangents;
        ApplyBlendShapeWeights(job, out);
        EXPECT_EQ(1.f, out[0]);
        EXPECT_EQ(c.normalX, out[3]);
        EXPECT_EQ(1.f, out[5]);  // not renormalised
        EXPECT_EQ(c.tangentX, out[6]);
        EXPECT_EQ(-1.f, out[9]);  // w untouched
    }
}

TEST(BlendShapes, ChannelLookupsAndBadRunsAreSkipped) {
    BlendShapeData data = AxisFrames({50.f, 100.f});
    EXPECT_EQ("Smile", data.GetChannelName(0));
    EXPECT_EQ("", data.GetChannelName(1));
    EXPECT_EQ("", data.GetChannelName(-1));
    EXPECT_EQ(0, data.FindChannelByName("Smile"));
    EXPECT_EQ(-1, data.FindChannelByName("smile"));
    EXPECT_EQ(0, data.FindChannelByNameHash(77));
    EXPECT_EQ(-1, data.FindChannelByNameHash(78));

    // A channel running past the frames and a frame pointing past its
    // vertices apply nothing; a delta for a vertex past the count is skipped.
    BlendShapeData bad = data;
    bad.channels[0].frameCount = 3;
    EXPECT_EQ(Vector3f(0, 0, 0), DeformOne(bad, 75.f));
    bad = data;
    bad.shapes[0].vertexCount = 9;
    EXPECT_EQ(Vector3f(0, 0, 0), DeformOne(bad, 25.f));
    bad = data;
    bad.vertices[0].index = 1;
    EXPECT_EQ(Vector3f(0, 0, 0), DeformOne(bad, 25.f));

    data.Clear();
    EXPECT_TRUE(data.vertices.empty() && data.shapes.empty() && data.channels.empty() && data.fullWeights.empty());
}

// A vertex stream of position (+ normal (+ tangent)) in the packed layout.
struct Vertices {
    int stride;
    std::vector<float> floats;
};

Vertices RandomVertices(int count, bool normals, bool tangents, std::mt19937& random) {
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    Vertices v;
    v.stride = 12 + (normals ? 12 : 0) + (tangents ? 16 : 0);
    v.floats.resize(size_t(count) * size_t(v.stride / 4));
    for (float& f : v.floats) f = unit(random);
    return v;
}

std::vector<float> RandomBones(int count, std::mt19937& random) {
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    std::vector<float> bones;
    for (int b = 0; b < count; ++b) {
        Matrix4x4f m;
        m.SetTRS(Vector3f(unit(random), unit(random), unit(random)),
                 EulerToQuaternion(Vector3f(unit(random), unit(random), unit(random))), Vector3f(1.f, 2.f, 0.5f));
        bones.insert(bones.end(), m.GetPtr(), m.GetPtr() + 16);
    }
    return bones;
}

// Influence records of 1, 2 or 4 bones a vertex.
std::vector<uint8_t> RandomInfluences(int count, int bonesPerVertex, int boneCount, std::mt19937& random) {
    std::uniform_int_distribution<int32_t> bone(0, boneCount - 1);
    std::uniform_real_distribution<float> weight(0.f, 1.f);
    std::vector<uint8_t> bytes;
    for (int v = 0; v < count; ++v) {
        if (bonesPerVertex == 1) {
            const int32_t b = bone(random);
            bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&b), reinterpret_cast<const uint8_t*>(&b) + 4);
            continue;
        }
        std::vector<float> w(static_cast<size_t>(bonesPerVertex));
        std::vector<int32_t> b(static_cast<size_t>(bonesPerVertex));
        for (int i = 0; i < bonesPerVertex; ++i) {
            w[size_t(i)] = weight(random);
            b[size_t(i)] = bone(random);
        }
        const auto* wb = reinterpret_cast<const uint8_t*>(w.data());
        const auto* bb = reinterpret_cast<const uint8_t*>(b.data());
        bytes.insert(bytes.end(), wb, wb + 4 * bonesPerVertex);
        bytes.insert(bytes.end(), bb, bb + 4 * bonesPerVertex);
    }
    return bytes;
}

TEST(CpuSkinning, VectorisedAndPortableAgreeOverTheNineRoutines) {
    std::mt19937 random(11);
    const int kCount = 37;
    const std::vector<float> bones = RandomBones(5, random);
    for (int bonesPerVertex : {1, 2, 4}) {
        for (int set = 0; set < 3; ++set) {
            const bool normals = set >= 1, tangents = set == 2;
            const Vertices in = RandomVertices(kCount, normals, tangents, random);
            const std::vector<uint8_t> influences = RandomInfluences(kCount, bonesPerVertex, 5, random);
            SkinJob job;
            job.bonesPerVertex = bonesPerVertex;
            job.influences = influences.data();
            job.boneCount = 5;
            job.boneMatrices = const_cast<float*>(bones.data());
            job.source = in.floats.data();
            job.sourceStride = job.destinationStride = in.stride;
            job.normalOffset = 12;
            job.tangentOffset = 24;
            job.skinNormals = normals;
            job.skinTangents = tangents;
            job.vertexCount = kCount;

            std::vector<float> portable(in.floats.size(), 0.f), vectorised(in.floats.size(), 0.f);
            job.destination = portable.data();
            SkinVerticesPortable(job);
            job.destination = vectorised.data();
            ASSERT_TRUE(SkinVerticesVectorized(job));
            for (size_t i = 0; i < portable.size(); ++i)
                ASSERT_NEAR(portable[i], vectorised[i], 1e-4f) << bonesPerVertex << " bones, set " << set << " at " << i;
            // Tangent handedness is copied.
            if (tangents) {
                EXPECT_EQ(in.floats[9], portable[9]);
            }
        }
    }
}

TEST(CpuSkinning, TangentsWithoutNormals) {
    std::mt19937 random(3);
    const std::vector<float> bones = RandomBones(1, random);
    const Vertices in = RandomVertices(2, true, true, random);
    const int32_t influences[2] = {0, 0};
    SkinJob job;
    job.bonesPerVertex = 1;
    job.influences = influences;
    job.boneCount = 1;
    job.boneMatrices = const_cast<float*>(bones.data());
    job.source = in.floats.data();
    job.sourceStride = job.destinationStride = 40;
    job.normalOffset = 12;
    job.tangentOffset = 24;
    job.skinTangents = true;
    job.vertexCount = 2;
    std::vector<float> out(in.floats.size(), 7.f);
    job.destination = out.data();
    EXPECT_FALSE(SkinVerticesVectorized(job));
    EXPECT_EQ(7.f, out[0]);  // declined: nothing written
    DeformVerticesOnCPU(job);
    const Vector3f p = reinterpret_cast<const Matrix4x4f*>(bones.data())
                           ->MultiplyPoint3(Vector3f(in.floats[0], in.floats[1], in.floats[2]));
    EXPECT_NEAR(p.x, out[0], 1e-5f);
    for (int i = 3; i < 10; ++i) EXPECT_EQ(7.f, out[size_t(i)]) << i;  // normal and tangent untouched
}

TEST(CpuSkinning, WeightsAreUsedAsStoredAndShapesComeFirst) {
    // Two identity bones at 0.3 each: the vertex shrinks to 0.6 of itself.
    float bones[32];
    Matrix4x4f identity;
    identity.SetIdentity();
    std::memcpy(bones, identity.GetPtr(), 64);
    std::memcpy(bones + 16, identity.GetPtr(), 64);
    struct Two {
        float weight[2];
        int32_t bone[2];
    } const influence = {{0.3f, 0.3f}, {0, 1}};
    const float source[3] = {10.f, 0.f, -5.f};
    float out[3] = {};
    SkinJob job;
    job.bonesPerVertex = 2;
    job.influences = &influence;
    job.boneCount = 2;
    job.boneMatrices = bones;
    job.source = source;
    job.destination = out;
    job.sourceStride = job.destinationStride = 12;
    job.vertexCount = 1;
    DeformVerticesOnCPU(job);
    EXPECT_FLOAT_EQ(6.f, out[0]);
    EXPECT_FLOAT_EQ(-3.f, out[2]);

    // A blend shape moves the vertex before the bones scale it; the source stays.
    const BlendShapeData data = AxisFrames({100.f});
    float weight = 100.f;
    job.blendShapeData = &data;
    job.blendShapeWeights = &weight;
    job.blendShapeWeightCount = 1;
    DeformVerticesOnCPU(job);
    EXPECT_FLOAT_EQ(6.6f, out[0]);
    EXPECT_EQ(10.f, source[0]);
}

TEST(CpuSkinning, PaletteHoldsMatricesThenWeights) {
    SkinJob job;
    AllocateSkinPalette(job);
    EXPECT_EQ(nullptr, job.paletteStorage);
    job.boneCount = 3;
    job.blendShapeWeightCount = 2;
    AllocateSkinPalette(job);
    ASSERT_NE(nullptr, job.paletteStorage);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(job.paletteStorage) % 64);
    EXPECT_EQ(job.paletteStorage, job.boneMatrices);
    EXPECT_EQ(job.boneMatrices + 48, job.blendShapeWeights);
    job.blendShapeWeights[1] = 1.f;  // within the block
    FreeSkinPalette(job);
    EXPECT_EQ(nullptr, job.paletteStorage);
    EXPECT_EQ(nullptr, job.boneMatrices);
}

}  // namespace
