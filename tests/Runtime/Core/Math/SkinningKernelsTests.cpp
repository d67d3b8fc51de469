#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/SkinningKernels.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

namespace {

struct SkinVertex {
    float position[3];
    float normal[3];
    float tangent[4];
};

std::vector<Matrix4x4f> SampleBones() {
    std::vector<Matrix4x4f> bones(3);
    bones[0].SetTRS(Vector3f(1, 0, 0), Normalize(Quaternionf(0, 0.3f, 0, 0.95f)), Vector3f(1, 1, 1));
    bones[1].SetTRS(Vector3f(0, 2, -1), Normalize(Quaternionf(0.4f, 0, 0.1f, 0.9f)), Vector3f(2, 2, 2));
    bones[2].SetTranslate(Vector3f(0, 0, 5));
    return bones;
}

const SkinVertex kVertices[2] = {{{1, 2, 3}, {0, 1, 0}, {1, 0, 0, -1}}, {{-1, 0, 0.5f}, {0, 0, 1}, {0, 1, 0, 1}}};

Matrix4x4f Blend(const std::vector<Matrix4x4f>& bones, const BoneInfluence2& b) {
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i) m[i] = bones[b.boneIndex[0]][i] * b.weight[0] + bones[b.boneIndex[1]][i] * b.weight[1];
    return m;
}

}  // namespace

TEST(VertexSkinning, FourBonesWithOneFullWeightEqualOneBone) {
    const std::vector<Matrix4x4f> bones = SampleBones();
    const BoneInfluence1 one[2] = {{1}, {1}};
    const BoneInfluence4 four[2] = {{{1, 0, 0, 0}, {1, 0, 2, 0}}, {{1, 0, 0, 0}, {1, 2, 2, 0}}};
    SkinVertex a[2], b[2];
    ASSERT_TRUE(SkinVertices(bones[0].GetPtr(), 1, true, true, kVertices, kVertices + 2, one, a));
    ASSERT_TRUE(SkinVertices(bones[0].GetPtr(), 4, true, true, kVertices, kVertices + 2, four, b));
    EXPECT_EQ(0, std::memcmp(a, b, sizeof(a)));

    const Matrix4x4f& m = bones[1];
    ExpectVectorNear(m.MultiplyPoint3(Vector3f(kVertices[0].position)), Vector3f(a[0].position));
    ExpectVectorNear(m.MultiplyVector3(Vector3f(kVertices[0].normal)), Vector3f(a[0].normal));
    ExpectVectorNear(m.MultiplyVector3(Vector3f(kVertices[1].tangent)), Vector3f(a[1].tangent));
    EXPECT_EQ(kVertices[1].tangent[3], a[1].tangent[3]);
}

TEST(VertexSkinning, TwoBonesBlendWithTheWeightsAsGiven) {
    const std::vector<Matrix4x4f> bones = SampleBones();
    // Weights that do not sum to 1 are used as they are.
    const BoneInfluence2 influences[2] = {{{0.25f, 0.5f}, {0, 2}}, {{0.7f, 0.3f}, {1, 0}}};
    float out[2][6];
    // Position and normal only: input and output share the packed layout.
    const float packedIn[2][6] = {{1, 2, 3, 0, 1, 0}, {-1, 0, 0.5f, 0, 0, 1}};
    ASSERT_TRUE(SkinVertices(bones[0].GetPtr(), 2, true, false, packedIn, packedIn + 2, influences, out));
    for (int i = 0; i < 2; ++i) {
        const Matrix4x4f m = Blend(bones, influences[i]);
        ExpectVectorNear(m.MultiplyPoint3(Vector3f(packedIn[i])), Vector3f(out[i]));
        ExpectVectorNear(m.MultiplyVector3(Vector3f(packedIn[i] + 3)), Vector3f(out[i] + 3));
    }

    // In place: the output may be the input buffer.
    float inPlace[2][6];
    std::memcpy(inPlace, packedIn, sizeof(inPlace));
    ASSERT_TRUE(SkinVertices(bones[0].GetPtr(), 2, true, false, inPlace, inPlace + 2, influences, inPlace));
    EXPECT_EQ(0, std::memcmp(out, inPlace, sizeof(out)));
}

TEST(VertexSkinning, PositionsOnlyAndUnsupportedCombinations) {
    const std::vector<Matrix4x4f> bones = SampleBones();
    const float positions[2][3] = {{1, 1, 1}, {0, 0, 0}};
    const BoneInfluence1 one[2] = {{2}, {0}};
    float out[2][3];
    ASSERT_TRUE(SkinVertices(bones[0].GetPtr(), 1, false, false, positions, positions + 2, one, out));
    ExpectVectorNear(Vector3f(1, 1, 6), Vector3f(out[0]));
    ExpectVectorNear(Vector3f(1, 0, 0), Vector3f(out[1]));

    EXPECT_EQ(nullptr, GetSkinningLoop(4, false, true));  // tangents without normals
    EXPECT_FALSE(SkinVertices(bones[0].GetPtr(), 1, false, true, positions, positions + 2, one, out));
    EXPECT_EQ(nullptr, GetSkinningLoop(3, true, false));
}
