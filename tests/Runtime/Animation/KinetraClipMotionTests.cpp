#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "Runtime/Animation/Kinetra/ClipMotion.h"

namespace kinetra_clip_motion_tests {
using namespace kinetra;
using namespace kinetra::memory;

namespace {

// A one-second dense clip: each listed channel goes linearly from its first
// to its second value (two frames at one frame per second).
struct LinearClip {
    ChainedAllocator allocator;
    ClipMuscleConstant* constant;
    ClipMemory* memory;
    std::vector<float> buffer;

    explicit LinearClip(const std::vector<std::pair<int, std::pair<float, float>>>& channels) {
        constant = CreateClipMuscleConstant(allocator);
        constant->m_StartTime = 0;
        constant->m_StopTime = 1;
        constant->m_KeepOriginalPositionY = false;
        Clip* clip = Construct<Clip>(allocator);
        DenseClip& dense = clip->m_DenseClip;
        const uint32_t count = uint32_t(channels.size());
        dense.m_FrameCount = 2;
        dense.m_CurveCount = count;
        dense.m_SampleRate = 1;
        ResizeArray(allocator, dense.m_SampleArraySize, dense.m_SampleArray, 2 * count);
        for (uint32_t i = 0; i < count; ++i) {
            constant->m_IndexArray[channels[i].first] = int32_t(i);
            dense.m_SampleArray.Get()[i] = channels[i].second.first;
            dense.m_SampleArray.Get()[count + i] = channels[i].second.second;
        }
        constant->m_Clip.Set(clip);
        memory = CreateClipMemory(*clip, count, allocator);
        buffer.resize(count);
    }
    const float* Sample(float normalized) {
        float wrapped, cycles;
        const float time = ComputeClipTime(constant->m_LoopTime, false, normalized, 0, 1, constant->m_CycleOffset,
                                           wrapped, cycles);
        SampleClip(*constant->m_Clip, time, *memory, buffer.data());
        return buffer.data();
    }
    // The humanoid pass over one frame from previous to time.
    void Human(float previous, float time, MotionOutput& motion, HumanPose& pose, ClipInput input = {}) {
        input.previousTime = previous;
        input.time = time;
        EvaluatePreviousHumanRoot(*constant, input, motion, *memory);
        EvaluateHumanClip(*constant, input, Sample(time), motion, pose, *memory);
    }
};

ClipInput Times(float previous, float time) {
    ClipInput input;
    input.previousTime = previous;
    input.time = time;
    return input;
}

void ExpectIdentity(const xform& x) {
    EXPECT_NEAR(x.t.x, 0, 1e-6f);
    EXPECT_NEAR(x.t.y, 0, 1e-6f);
    EXPECT_NEAR(x.t.z, 0, 1e-6f);
    EXPECT_NEAR(std::fabs(x.q.w), 1, 1e-5f);
}

constexpr int kMotionTX = 0, kRootTX = 7, kRootTY = 8, kRootQY = 11, kLeftFootTY = 15, kRightFootTY = 22;

}  // namespace

TEST(KinetraClipMotion, GenericMotionCrossesTheLoopThroughTheStop) {
    LinearClip clip({{kMotionTX, {0, 1}}});
    clip.constant->m_LoopTime = true;
    clip.constant->m_MotionStopX.t = {1, 0, 0, 0};
    struct Case {
        float previous, time, dx;
    } cases[] = {{0.2f, 0.4f, 0.2f}, {0.9f, 1.1f, 0.2f}, {0.25f, 0.75f, 0.5f}, {0.75f, 1.25f, -0.5f}, {0.4f, 0.4f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previous << " -> " << c.time);
        MotionOutput motion;
        EvaluateGenericClipMotion(*clip.constant, Times(c.previous, c.time), motion, *clip.memory);
        EXPECT_NEAR(motion.m_DX.t.x, c.dx, 1e-5f);
        EXPECT_NEAR(motion.m_MotionX.t.x, std::fmod(c.time, 1.0f), 1e-5f);
        EXPECT_NEAR(motion.m_MotionStopX.t.x, 1, 1e-6f);
    }
}

TEST(KinetraClipMotion, GenericClipWithoutMotionTranslationXHasNoMotion) {
    LinearClip clip({{1, {0, 1}}, {4, {0, 0.5f}}});  // MotionT.y and MotionQ.y only
    MotionOutput motion;
    motion.m_MotionStartX.t = {7, 0, 0, 0};
    EvaluateGenericClipMotion(*clip.constant, Times(0, 0.5f), motion, *clip.memory);
    ExpectIdentity(motion.m_DX);
    ExpectIdentity(motion.m_MotionX);
    EXPECT_EQ(motion.m_MotionStartX.t.x, 7.0f);
}

TEST(KinetraClipMotion, HumanBodyMotionWithAllLoopBlendsHasNoDelta) {
    LinearClip clip({{kRootTX, {0, 2}}, {kRootTY, {1, 1.5f}}, {kRootQY, {0, 0.4f}}});
    clip.constant->m_LoopTime = true;
    clip.constant->m_LoopBlendOrientation = clip.constant->m_LoopBlendPositionY = true;
    clip.constant->m_LoopBlendPositionXZ = true;
    for (float t : {0.1f, 0.5f, 0.95f, 1.2f}) {
        MotionOutput motion;
        HumanPose pose;
        clip.Human(t - 0.1f, t, motion, pose);
        ExpectIdentity(motion.m_DX);
    }
}

TEST(KinetraClipMotion, HumanMotionCurvesCrossTheLoopAndTheTargetAtTheStop) {
    LinearClip clip({{kMotionTX, {0, 1}}, {kRootTX, {0, 1}}});
    clip.constant->m_LoopTime = true;
    clip.constant->m_MotionStopX.t = {1, 0, 0, 0};
    MotionOutput motion;
    HumanPose pose;
    clip.Human(0.9f, 1.1f, motion, pose);
    EXPECT_NEAR(motion.m_DX.t.x, 0.2f, 1e-5f);
    // The root relative to the motion: both move together.
    EXPECT_NEAR(pose.m_RootX.t.x, 0, 1e-5f);
    // Target time 1: the stop motion relative to the current one.
    EXPECT_NEAR(motion.m_TargetX.t.x, 1 - 0.1f, 1e-5f);
}

TEST(KinetraClipMotion, MirroringTwiceCancels) {
    LinearClip clip({{kRootTX, {0.3f, 0.3f}}, {42 + 1, {0.5f, 0.5f}}});
    clip.constant->m_Mirror = true;
    ClipInput mirrored;
    mirrored.mirror = true;
    MotionOutput a, b;
    HumanPose plain, both;
    clip.constant->m_Mirror = false;
    clip.Human(0, 0.5f, a, plain);
    clip.constant->m_Mirror = true;
    clip.Human(0, 0.5f, b, both, mirrored);
    EXPECT_FLOAT_EQ(both.m_DoFArray[1], plain.m_DoFArray[1]);
    EXPECT_FLOAT_EQ(both.m_DoFArray[1], 0.5f);
}

TEST(KinetraClipMotion, HeightFromFeetTakesTheLowerFoot) {
    LinearClip clip({{kRootTY, {1, 1}}, {kLeftFootTY, {-0.9f, -0.9f}}, {kRightFootTY, {-0.8f, -0.8f}}});
    clip.constant->m_HeightFromFeet = true;
    MotionOutput motion;
    HumanPose pose;
    clip.Human(0, 0.5f, motion, pose);
    EXPECT_NEAR(motion.m_MotionX.t.y, 0.1f, 1e-5f);
    EXPECT_NEAR(pose.m_RootX.t.y, 0.9f, 1e-5f);
}

TEST(KinetraClipMotion, OrientationOffsetHalfAngleIsClamped) {
    const float4 zero = OrientationOffsetRotation(0);
    EXPECT_EQ(zero.y, 0.0f);
    const float4 half = OrientationOffsetRotation(90);
    EXPECT_NEAR(half.y, std::sin(0.785398f), 1e-4f);
    const float4 turned = OrientationOffsetRotation(180);
    EXPECT_TRUE(std::isfinite(turned.y) && std::isfinite(turned.w));
    EXPECT_GT(std::fabs(turned.y), 0.9999f);
    EXPECT_LT(std::fabs(turned.w), 0.01f);
}

}  // namespace kinetra_clip_motion_tests
