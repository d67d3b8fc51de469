#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Kinetra/HumanPose.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"

namespace kinetra_skeleton_tests {
using namespace kinetra;
using namespace kinetra::memory;

namespace {

// Normalisations use the portable refined estimates: about 5e-6 relative.
void ExpectVec(const float4& v, float x, float y, float z, float eps = 1e-4f) {
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

void ExpectQuat(const float4& q, const float4& e, float eps = 1e-4f) {
    // q and -q are one rotation.
    const float sign = Dot4(q, e) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(q.x, sign * e.x, eps);
    EXPECT_NEAR(q.y, sign * e.y, eps);
    EXPECT_NEAR(q.z, sign * e.z, eps);
    EXPECT_NEAR(q.w, sign * e.w, eps);
}

// A chain 0 <- 1 <- 2 <- 3 plus node 4 under 1, IDs given.
Skeleton* MakeChain(ChainedAllocator& allocator, std::initializer_list<uint32_t> ids) {
    Skeleton* skeleton = CreateSkeleton(uint32_t(ids.size()), 0, allocator);
    const int32_t parents[5] = {-1, 0, 1, 2, 1};
    uint32_t i = 0;
    for (uint32_t id : ids) {
        skeleton->m_Node.Get()[i] = {parents[i], -1};
        skeleton->m_ID.Get()[i] = id;
        ++i;
    }
    return skeleton;
}

}  // namespace

TEST(KinetraSkeleton, PosesAreIdentitiesAndCopyTheCommonPrefix) {
    ChainedAllocator allocator;
    Skeleton* three = MakeChain(allocator, {1, 2, 3});
    Skeleton* five = MakeChain(allocator, {1, 2, 3, 4, 5});
    SkeletonPose* small = CreateSkeletonPose(*three, allocator);
    SkeletonPose* large = CreateSkeletonPose(*five, allocator);
    ASSERT_EQ(small->m_Count, 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        ExpectQuat(small->m_X.Get()[i].q, {0, 0, 0, 1}, 0);
        ExpectVec(small->m_X.Get()[i].s, 1, 1, 1, 0);
    }
    for (uint32_t i = 0; i < 5; ++i) large->m_X.Get()[i].t = {float(i + 1), 0, 0, 0};
    SkeletonPoseCopy(*large, *small);
    EXPECT_EQ(small->m_X.Get()[2].t.x, 3.0f);
    SkeletonPoseCopy(*small, *large);  // the other way copies 3 and leaves the rest
    EXPECT_EQ(large->m_X.Get()[4].t.x, 5.0f);
    EXPECT_EQ(CreateSkeletonPose(0, allocator)->m_X.Get(), nullptr);
}

TEST(KinetraSkeleton, NodeLookupsAndIndexMaps) {
    ChainedAllocator allocator;
    Skeleton* source = MakeChain(allocator, {10, 20, 30});
    Skeleton* target = MakeChain(allocator, {30, 7, 20, 20, 8});
    EXPECT_EQ(SkeletonFindNodeIndex(*target, 99), -1);
    EXPECT_EQ(SkeletonFindNodeIndex(*target, 20), 2);  // the lower of two equal IDs
    int32_t index[3];
    SkeletonBuildIndexArray(index, *source, *target);
    EXPECT_EQ(index[0], -1);
    EXPECT_EQ(index[1], 2);
    EXPECT_EQ(index[2], 0);
    int32_t reverse[5];
    SkeletonBuildReverseIndexArray(reverse, index, *source, *target);
    const int32_t expected[5] = {2, -1, 1, -1, -1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(reverse[i], expected[i]) << i;
}

TEST(KinetraSkeleton, GlobalAndLocalConversions) {
    ChainedAllocator allocator;
    Skeleton* skeleton = MakeChain(allocator, {1, 2, 3, 4, 5});
    SkeletonPose* local = CreateSkeletonPose(*skeleton, allocator);
    SkeletonPose* global = CreateSkeletonPose(*skeleton, allocator);
    xform* l = local->m_X.Get();
    const float h = std::sqrt(0.5f);
    l[0].t = {1, 2, 3, 0};
    l[1].q = {0, 0, h, h};  // 90 degrees about z
    l[1].s = {2, 2, 2, 1};
    l[2].t = {1, 0, 0, 0};
    l[3].t = {0, 1, 0, 0};
    l[3].q = {h, 0, 0, h};
    l[4].t = {0, 0, 1, 0};
    SkeletonPoseComputeGlobal(*skeleton, *local, *global);
    // The scaled parent places the child 2 along its rotated x axis.
    ExpectVec(global->m_X.Get()[2].t, 1, 4, 3);
    ExpectVec(global->m_X.Get()[3].t, -1, 4, 3);
    ExpectVec(global->m_X.Get()[4].t, 1, 2, 5);

    // Back to local, whole and branch by branch, in place too.
    SkeletonPose* back = CreateSkeletonPose(*skeleton, allocator);
    SkeletonPoseComputeLocal(*skeleton, *global, *back);
    for (int i = 0; i < 5; ++i) {
        ExpectVec(back->m_X.Get()[i].t, l[i].t.x, l[i].t.y, l[i].t.z);
        ExpectQuat(back->m_X.Get()[i].q, l[i].q);
    }
    SkeletonPose* chain = CreateSkeletonPose(*skeleton, allocator);
    SkeletonPoseCopy(*global, *chain);
    SkeletonPoseComputeLocalChain(*skeleton, *chain, *chain, 3, 2);
    ExpectVec(chain->m_X.Get()[3].t, 0, 1, 0);
    ExpectVec(chain->m_X.Get()[2].t, 1, 0, 0);
    ExpectVec(chain->m_X.Get()[1].t, 1, 2, 3);  // above the stop node: untouched global

    // A chain stopping at node 2 composes 2 and 3 from node 1's global.
    SkeletonPose* partial = CreateSkeletonPose(*skeleton, allocator);
    partial->m_X.Get()[1] = global->m_X.Get()[1];
    SkeletonPoseComputeGlobalChain(*skeleton, *local, *partial, 3, 2);
    ExpectVec(partial->m_X.Get()[3].t, -1, 4, 3);
    ExpectVec(partial->m_X.Get()[0].t, 0, 0, 0);  // not visited
    SkeletonPoseComputeGlobalRotationChain(*skeleton, *local, *partial, 3, -1);
    ExpectQuat(partial->m_X.Get()[3].q, global->m_X.Get()[3].q);
}

TEST(KinetraSkeleton, ZeroParentScaleStaysFinite) {
    xform parent;
    parent.s = {0, 1, 1, 1};
    xform child;
    child.t = {1, 1, 1, 0};
    const xform local = XformInvMul(parent, child);
    EXPECT_TRUE(std::isfinite(local.t.x));
    EXPECT_TRUE(std::isfinite(local.s.x));
    EXPECT_NEAR(local.t.y, 1.0f, 1e-6f);
}

TEST(KinetraSkeleton, ValueArrayRoundTripKeepsDefaultsAndHumanNodes) {
    ChainedAllocator allocator;
    SkeletonPose* defaults = CreateSkeletonPose(3, allocator);
    SkeletonPose* pose = CreateSkeletonPose(3, allocator);
    for (int i = 0; i < 3; ++i) defaults->m_X.Get()[i].t = {9, 9, 9, 0};
    ValueArray values;
    float4 positions[2] = {{1, 0, 0, 0}, {2, 0, 0, 0}};
    float4 rotations[1] = {{0, 1, 0, 0}};
    values.m_PositionCount = 2;
    values.m_PositionValues.Set(positions);
    values.m_QuaternionCount = 1;
    values.m_QuaternionValues.Set(rotations);
    const SkeletonNodeValueIndex indices[3] = {{0, 0, -1}, {1, -1, -1}, {-1, -1, -1}};
    const int32_t humanMap[3] = {-1, 4, -1};
    ValueArrayToSkeletonPose(3, *defaults, values, indices, *pose, humanMap, 0);
    ExpectVec(pose->m_X.Get()[0].t, 1, 0, 0);
    ExpectQuat(pose->m_X.Get()[0].q, {0, 1, 0, 0});
    ExpectVec(pose->m_X.Get()[1].t, 0, 0, 0);  // a human node: left alone
    ExpectVec(pose->m_X.Get()[2].t, 9, 9, 9);  // no values: the default pose

    pose->m_X.Get()[1].t = {5, 0, 0, 0};
    SkeletonPoseToValueArray(3, *pose, indices, values);
    EXPECT_EQ(positions[1].x, 5.0f);
}

}  // namespace kinetra_skeleton_tests
