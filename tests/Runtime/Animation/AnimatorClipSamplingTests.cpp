#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Animation/Kinetra/ClipSampling.h"

// The tests keep the kinetra names to themselves: test files are built
// together in one unit.
namespace animator_clip_sampling_tests {
using namespace kinetra;
using namespace kinetra::memory;

namespace {

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

struct Key {
    uint32_t curve;
    float a, b, c, d;
};

// A clip whose stream holds the given frames (time, keys), dense frames and constants.
struct ClipBuilder {
    ChainedAllocator allocator;
    Clip* clip = Construct<Clip>(allocator);
    std::vector<uint32_t> words;

    void Frame(float time, std::initializer_list<Key> keys) {
        words.push_back(Bits(time));
        words.push_back(uint32_t(keys.size()));
        for (const Key& k : keys) {
            words.push_back(k.curve);
            for (float v : {k.a, k.b, k.c, k.d}) words.push_back(Bits(v));
        }
    }
    void Streamed(uint32_t curves) {
        clip->m_StreamedClip.curveCount = curves;
        ResizeArray(allocator, clip->m_StreamedClip.dataCount, clip->m_StreamedClip.data, uint32_t(words.size()));
        std::copy(words.begin(), words.end(), clip->m_StreamedClip.data.Get());
    }
    void Dense(int frames, uint32_t curves, float rate, const std::vector<float>& samples) {
        DenseClip& dense = clip->m_DenseClip;
        dense.m_FrameCount = frames;
        dense.m_CurveCount = curves;
        dense.m_SampleRate = rate;
        ResizeArray(allocator, dense.m_SampleArraySize, dense.m_SampleArray, uint32_t(samples.size()));
        std::copy(samples.begin(), samples.end(), dense.m_SampleArray.Get());
    }
    void Constants(const std::vector<float>& values) {
        ResizeArray(allocator, clip->m_ConstantClip.curveCount, clip->m_ConstantClip.data, uint32_t(values.size()));
        std::copy(values.begin(), values.end(), clip->m_ConstantClip.data.Get());
    }
};

}  // namespace

TEST(ClipSampling, StreamSeeksForwardOnceAndRestartsBackwards) {
    ClipBuilder b;
    b.Frame(0, {{0, 0, 0, 1, 0}, {1, 1, 0, 0, 2}});
    b.Frame(1, {{0, 0, 0, 0, 5}});
    b.Frame(3, {{0, 0, 0, 0, 7}, {1, 0, 0, 0, 9}});
    b.Streamed(2);
    ChainedAllocator scratch;
    ClipMemory* memory = CreateClipMemory(*b.clip, 2, scratch);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->m_LastTime, -INFINITY);
    float out[2];

    SampleClip(*b.clip, 0.5f, *memory, out);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    // Curve 1 keyed only at 0: its cubic x^3 + 2 at x = 1.5 when sampled at 1.5.
    SampleClip(*b.clip, 1.5f, *memory, out);
    EXPECT_FLOAT_EQ(out[0], 5);
    EXPECT_FLOAT_EQ(out[1], 1.5f * 1.5f * 1.5f + 2);
    const uint32_t read = memory->m_FramesRead;
    SampleClip(*b.clip, 1.5f, *memory, out);
    EXPECT_EQ(memory->m_FramesRead, read);  // the same time reads nothing

    SampleClip(*b.clip, 5, *memory, out);
    EXPECT_FLOAT_EQ(out[1], 9);
    // Past the last frame the reader stops at the end of the stream.
    EXPECT_EQ(memory->m_ReadPosition, b.words.size() * 4);

    // Backwards: restart, and equal to a fresh memory.
    SampleClip(*b.clip, 2, *memory, out);
    ClipMemory* fresh = CreateClipMemory(*b.clip, 2, scratch);
    float again[2];
    SampleClip(*b.clip, 2, *fresh, again);
    EXPECT_EQ(out[0], again[0]);
    EXPECT_EQ(out[1], again[1]);
    EXPECT_FLOAT_EQ(SampleClipCurve(*b.clip, 2, *fresh, 1), 2 * 2 * 2 + 2);
    DestroyClipMemory(fresh, scratch);
    DestroyClipMemory(memory, scratch);
    DestroyClipMemory(nullptr, scratch);
}

TEST(ClipSampling, DenseFramesInterpolateExtrapolateAndHold) {
    ClipBuilder b;
    std::vector<float> samples;
    for (int f = 0; f < 11; ++f) samples.push_back(float(f * f) + 1);
    b.Dense(11, 1, 10, samples);
    b.Constants({4, 6});
    ChainedAllocator scratch;
    ClipMemory* memory = CreateClipMemory(*b.clip, 3, scratch);
    EXPECT_EQ(memory->m_ConstantCount, 2u);
    struct Case {
        float t, expected;
    };
    const float f0 = samples[0], f1 = samples[1];
    const Case cases[] = {{2, samples[10]}, {1, samples[10]}, {-0.05f, f0 - 0.5f * (f1 - f0)}, {-1, f0},
                          {0.15f, samples[1] + 0.5f * (samples[2] - samples[1])}};
    for (const Case& c : cases) {
        float out[3] = {};
        SampleClip(*b.clip, c.t, *memory, out);
        EXPECT_NEAR(out[0], c.expected, 1e-4f) << c.t;
        EXPECT_EQ(out[1], 4);
        EXPECT_EQ(out[2], 6);
        EXPECT_NEAR(SampleClipCurve(*b.clip, c.t, *memory, 0), c.expected, 1e-4f);
    }
    EXPECT_EQ(SampleClipCurve(*b.clip, 0, *memory, 2), 6);
}

TEST(ClipSampling, DenseVectorsMatchTheCurvesBitForBit) {
    // Seven curves over three frames with awkward fractions.
    ClipBuilder b;
    std::vector<float> samples;
    for (int i = 0; i < 21; ++i) samples.push_back(std::sin(float(i) * 1.7f) * 3.1f + float(i) / 7.0f);
    b.Dense(3, 7, 10, samples);
    ChainedAllocator scratch;
    ValueArrayConstant* constant = CreateValueArrayConstant(kPositionType, 3, scratch);
    ValueArray* defaults = CreateValueArray(constant, scratch);
    defaults->m_PositionValues.Get()[1] = {9, 8, 7, 6};
    for (float t : {0.0f, 0.137f, 0.15f, 0.29f, -0.3f}) {
        SCOPED_TRACE(t);
        float curves[7];
        SampleDenseClip(b.clip->m_DenseClip, t, curves);
        // xyz from curves 0..2, a default, and the last three curves (whose
        // fourth curve lies past the frame).
        const int16_t positions[] = {0, -1, 4};
        float4 out[3];
        const DenseClip& dense = b.clip->m_DenseClip;
        ASSERT_TRUE(SampleDenseClipVectors(dense, t, positions, 3, 3, defaults->m_PositionValues, out, 5));
        const float expected[3][4] = {{curves[0], curves[1], curves[2], 5},
                                      {9, 8, 7, 6},
                                      {curves[4], curves[5], curves[6], 5}};
        for (int i = 0; i < 3; ++i) {
            const float got[4] = {out[i].x, out[i].y, out[i].z, out[i].w};
            for (int c = 0; c < 4; ++c) EXPECT_EQ(Bits(got[c]), Bits(expected[i][c])) << i << " " << c;
        }
        const int16_t rotation[] = {3};
        float4 q;
        ASSERT_TRUE(SampleDenseClipVectors(dense, t, rotation, 1, 4, defaults->m_PositionValues, &q, 5));
        EXPECT_EQ(Bits(q.x), Bits(curves[3]));
        EXPECT_EQ(Bits(q.w), Bits(curves[6]));
    }
    // Samples that disagree with the frames: nothing written, as the curve
    // sampling writes nothing.
    b.clip->m_DenseClip.m_FrameCount = 4;
    float4 untouched{1, 2, 3, 4};
    const int16_t first[] = {0};
    EXPECT_FALSE(
        SampleDenseClipVectors(b.clip->m_DenseClip, 0, first, 1, 3, defaults->m_PositionValues, &untouched, 0));
    EXPECT_EQ(untouched.x, 1);
}

TEST(ClipSampling, ClipTimeWrapsClampsAndReverses) {
    struct Case {
        bool loop, reverse;
        float n, offset, wrapped, cycles;
    };
    const Case cases[] = {{true, false, 2.25f, 0.5f, 0.75f, 2},  {false, false, 1.3f, 0.5f, 1.0f, 1},
                          {false, false, 1.3f, 0, 1.0f, 1},      {true, false, -0.25f, 0, -0.25f, 0},
                          {true, true, 0.25f, 0, 0.75f, 0}};
    for (const Case& c : cases) {
        float wrapped = -9, cycles = -9;
        const float t = ComputeClipTime(c.loop, c.reverse, c.n, 1, 3, c.offset, wrapped, cycles);
        EXPECT_FLOAT_EQ(wrapped, c.wrapped) << c.n;
        EXPECT_FLOAT_EQ(cycles, c.cycles) << c.n;
        EXPECT_FLOAT_EQ(t, 1 + 2 * c.wrapped);
    }
}

TEST(ClipSampling, GoalsAndRootFromChannels) {
    ClipBuilder b;
    b.Constants({1, 2, 3, 0, 0, 0, 2});
    ChainedAllocator scratch;
    ClipMuscleConstant* constant = CreateClipMuscleConstant(b.allocator);
    constant->m_Clip.Set(b.clip);
    // Goal 1 (right foot) has translation only; the root has all seven.
    for (int k = 0; k < 3; ++k) constant->m_IndexArray[14 + 7 + k] = k;
    for (int k = 0; k < 7; ++k) constant->m_IndexArray[7 + k] = k;
    ClipMemory* memory = CreateClipMemory(*b.clip, 7, scratch);
    const xform goal = GetGoalX(*constant, *memory, 1, 0);
    EXPECT_EQ(goal.t.x, 1);
    EXPECT_EQ(goal.t.z, 3);
    EXPECT_EQ(goal.q.w, 1);
    EXPECT_EQ(goal.q.x, 0);
    const xform none = GetGoalX(*constant, *memory, 3, 0);
    EXPECT_EQ(none.t.x, 0);
    EXPECT_EQ(none.q.w, 1);
    const xform root = GetRootX(*constant, *memory, 0);
    EXPECT_NEAR(root.q.w, 1, 1e-5f);  // (0,0,0,2) normalised
    EXPECT_EQ(root.s.y, 1);
    EXPECT_EQ(GetMotionX(*constant, *memory, 0).t.x, 0);
}

TEST(ClipSampling, LeafCapacityOfBlendTrees) {
    ChainedAllocator allocator;
    // nodes: root with three leaf children, as 1D and as 2D.
    auto makeTree = [&](uint32_t blendType, uint32_t leaves) {
        BlendTreeConstant* tree = Construct<BlendTreeConstant>(allocator);
        ResizeArray(allocator, tree->m_NodeArray.count, tree->m_NodeArray.elements, leaves + 1);
        for (uint32_t i = 0; i <= leaves; ++i) tree->m_NodeArray.elements.Get()[i].Set(Construct<BlendTreeNodeConstant>(allocator));
        BlendTreeNodeConstant* root = tree->m_NodeArray[0];
        root->m_BlendType = blendType;
        ResizeArray(allocator, root->m_ChildCount, root->m_ChildIndices, leaves);
        for (uint32_t i = 0; i < leaves; ++i) {
            root->m_ChildIndices.Get()[i] = i + 1;
            tree->m_NodeArray[i + 1]->m_ClipID = 100 + i;
        }
        return tree;
    };
    EXPECT_EQ(GetBlendTreeMaxClipCount(*makeTree(0, 3)), 2u);
    EXPECT_EQ(GetBlendTreeMaxClipCount(*makeTree(1, 3)), 3u);
    EXPECT_EQ(GetBlendTreeMaxClipCount(*makeTree(3, 5)), 5u);
    EXPECT_EQ(GetBlendTreeMaxClipCount(*makeTree(0, 1)), 1u);
    BlendTreeConstant empty;
    EXPECT_EQ(GetBlendTreeMaxClipCount(empty), 0u);
    // A child index that points back at the root does not recurse for ever.
    BlendTreeConstant* loop = makeTree(1, 1);
    loop->m_NodeArray[0]->m_ChildIndices.Get()[0] = 0;
    EXPECT_LE(GetBlendTreeMaxClipCount(*loop), 2u);
}

TEST(ClipSampling, ConsistencyCheckCatchesCorruptClips) {
    struct Case {
        const char* what;
        void (*corrupt)(ClipBuilder&);
        bool consistent;
    };
    const Case cases[] = {
        {"sound", [](ClipBuilder&) {}, true},
        {"key curve not below S", [](ClipBuilder& b) { b.clip->m_StreamedClip.data.Get()[2] = 2; }, false},
        {"stream ends early", [](ClipBuilder& b) { b.clip->m_StreamedClip.dataCount -= 1; }, false},
        {"key count past the end", [](ClipBuilder& b) { b.clip->m_StreamedClip.data.Get()[1] = 1000; }, false},
        {"dense samples not frames x curves", [](ClipBuilder& b) { b.clip->m_DenseClip.m_FrameCount = 3; }, false},
        {"negative frame count", [](ClipBuilder& b) { b.clip->m_DenseClip.m_FrameCount = -1; }, false},
    };
    for (const Case& c : cases) {
        ClipBuilder b;
        b.Frame(0, {{1, 0, 0, 0, 1}});
        b.Streamed(2);
        b.Dense(2, 2, 10, {1, 2, 3, 4});
        c.corrupt(b);
        EXPECT_EQ(IsClipConsistent(*b.clip), c.consistent) << c.what;
        // Sampling a corrupt clip reads nothing outside its arrays.
        ChainedAllocator scratch;
        ClipMemory* memory = CreateClipMemory(*b.clip, 4, scratch);
        float out[4] = {};
        SampleClip(*b.clip, 0.5f, *memory, out);
    }
    ClipBuilder b;
    b.Constants({1});
    ClipMuscleConstant* constant = CreateClipMuscleConstant(b.allocator);
    constant->m_Clip.Set(b.clip);
    EXPECT_TRUE(IsMuscleClipConsistent(*constant));
    constant->m_IndexArray[5] = 1;
    EXPECT_FALSE(IsMuscleClipConsistent(*constant));
}

}  // namespace animator_clip_sampling_tests
