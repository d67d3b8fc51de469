#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/Runtime/Animation/KinetraFixtures.h"

namespace kinetra_blend_tree_tests {
using namespace KinetraFixture;

namespace {

void ExpectWeights(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " child " << i;
}

// A 2D data record over the positions; pair vectors P_j - P_i with their
// inverse squared lengths, neighbour lists as given.
Blend2dDataConstant* Make2d(Allocator& allocator, const std::vector<kinetra::Vector2f>& positions,
                            const std::vector<std::vector<uint32_t>>& neighbours) {
    Blend2dDataConstant* data = Construct<Blend2dDataConstant>(allocator);
    uint32_t n = uint32_t(positions.size());
    ResizeArray(allocator, data->m_ChildPositionCount, data->m_ChildPositionArray, n);
    ResizeArray(allocator, data->m_ChildMagnitudeCount, data->m_ChildMagnitudeArray, n);
    ResizeArray(allocator, data->m_ChildPairVectorCount, data->m_ChildPairVectorArray, n * n);
    ResizeArray(allocator, data->m_ChildPairAvgMagInvCount, data->m_ChildPairAvgMagInvArray, n * n);
    ResizeArray(allocator, data->m_ChildNeighborListCount, data->m_ChildNeighborListArray, n);
    for (uint32_t i = 0; i < n; ++i) {
        data->m_ChildPositionArray.Get()[i] = positions[i];
        data->m_ChildMagnitudeArray.Get()[i] = std::sqrt(positions[i].x * positions[i].x + positions[i].y * positions[i].y);
        for (uint32_t j = 0; j < n; ++j) {
            kinetra::Vector2f& v = data->m_ChildPairVectorArray.Get()[i + j * n];
            v.x = positions[j].x - positions[i].x;
            v.y = positions[j].y - positions[i].y;
            float square = v.x * v.x + v.y * v.y;
            data->m_ChildPairAvgMagInvArray.Get()[i + j * n] = square > 0 ? 1.0f / square : 0.0f;
        }
        MotionNeighborList& list = data->m_ChildNeighborListArray.Get()[i];
        SetArray(allocator, list.m_Count, list.m_NeighborArray, neighbours[i]);
    }
    return data;
}

}  // namespace

TEST(KinetraBlendTree, OneDimensionalWeightsAreClampedAndShareOne) {
    const float thresholds[] = {0, 1, 2};
    struct Case {
        float x;
        std::vector<float> weights;
    };
    const Case cases[] = {{0.25f, {0.75f, 0.25f, 0}}, {-5, {1, 0, 0}}, {7, {0, 0, 1}}, {1.5f, {0, 0.5f, 0.5f}}};
    for (const Case& c : cases) {
        std::vector<float> weights(3, -1.0f);
        ComputeBlend1dWeights(thresholds, 3, c.x, weights.data());
        ExpectWeights(weights, c.weights, "1d");
    }
    // Equal thresholds: the first of the two children takes the weight.
    const float equal[] = {0, 1, 1, 2};
    std::vector<float> weights(4);
    ComputeBlend1dWeights(equal, 4, 1.0f, weights.data());
    ExpectWeights(weights, {0, 1, 0, 0}, "equal thresholds");
}

TEST(KinetraBlendTree, SimpleDirectionalWeights) {
    struct Case {
        std::vector<kinetra::Vector2f> positions;
        float x, y;
        std::vector<float> weights;
        const char* what;
    };
    const std::vector<kinetra::Vector2f> star = {{0, 0}, {1, 0}, {0, 1}};
    const Case cases[] = {
        {star, 0.5f, 0.5f, {0, 0.5f, 0.5f}, "between two children"},
        {star, 0.1f, 0.1f, {0.8f, 0.1f, 0.1f}, "near the centre"},
        {star, 0, 0, {1, 0, 0}, "at the centre"},
        {{{0, 0}, {0, 0}, {1, 0}}, 1, 1, {0, 0, 0}, "two children at the origin"},
        {{{1, 0}, {0, 1}}, 0, 0, {0.5f, 0.5f}, "origin without centre child"},
        {{{2, 3}}, 5, -1, {1}, "one child"},
        // Opposite children span nothing: no division by a zero determinant.
        {{{1, 0}, {-1, 0}}, 0, 1, {0.5f, 0.5f}, "opposite children"},
    };
    for (const Case& c : cases) {
        std::vector<float> weights(c.positions.size(), -1.0f);
        ComputeSimpleDirectional2dWeights(c.positions.data(), uint32_t(c.positions.size()), c.x, c.y, weights.data());
        ExpectWeights(weights, c.weights, c.what);
    }
}

TEST(KinetraBlendTree, FreeformChildWithoutNeighboursKeepsOneBeforeNormalising) {
    ChainedAllocator allocator;
    // Cartesian: child 0 has no neighbour (1), child 1 against child 0 gives 0.5.
    Blend2dDataConstant* cartesian = Make2d(allocator, {{0, 0}, {1, 0}}, {{}, {0}});
    std::vector<kinetra::Vector2f> scratch(2);
    std::vector<float> weights(2);
    ComputeFreeformCartesian2dWeights(*cartesian, scratch.data(), 0.5f, 0, weights.data());
    ExpectWeights(weights, {2.0f / 3.0f, 1.0f / 3.0f}, "cartesian");

    // Directional: neither child has neighbours, both start from 1.
    Blend2dDataConstant* directional = Make2d(allocator, {{1, 0}, {0, 1}}, {{}, {}});
    ComputeFreeformDirectional2dWeights(*directional, scratch.data(), 1, 1, weights.data());
    ExpectWeights(weights, {0.5f, 0.5f}, "directional");

    // Half way between two neighbours.
    Blend2dDataConstant* far = Make2d(allocator, {{0, 0}, {1, 0}}, {{1}, {0}});
    ComputeFreeformCartesian2dWeights(*far, scratch.data(), 0.5f, 0, weights.data());
    ExpectWeights(weights, {0.5f, 0.5f}, "between");
    // Both children see the input past the other: every weight 0, then equal.
    Blend2dDataConstant* crossed = Make2d(allocator, {{0, 0}, {0, 0}}, {{1}, {0}});
    crossed->m_ChildPairVectorArray.Get()[1] = {1, 0};
    crossed->m_ChildPairVectorArray.Get()[2] = {1, 0};
    crossed->m_ChildPairAvgMagInvArray.Get()[1] = 1;
    crossed->m_ChildPairAvgMagInvArray.Get()[2] = 1;
    ComputeFreeformCartesian2dWeights(*crossed, scratch.data(), 3, 0, weights.data());
    ExpectWeights(weights, {0.5f, 0.5f}, "all zero");
}

namespace {

// A 1D tree: root over leaves with the thresholds, leaf l playing clip
// ID 10 + l; the blend parameter is float ID 77.
BlendTreeConstant* Make1dTree(Allocator& allocator, const std::vector<float>& thresholds,
                              const std::vector<float>& durations) {
    BlendTreeConstant* tree = Construct<BlendTreeConstant>(allocator);
    uint32_t n = uint32_t(thresholds.size());
    SetRecords(allocator, tree->m_NodeArray, n + 1);
    BlendTreeNodeConstant& root = *tree->m_NodeArray[0];
    root.m_BlendEventID = 77;
    std::vector<uint32_t> children;
    for (uint32_t i = 0; i < n; ++i) children.push_back(i + 1);
    SetArray(allocator, root.m_ChildCount, root.m_ChildIndices, children);
    root.m_Blend1dData.Set(Construct<Blend1dDataConstant>(allocator));
    SetArray(allocator, root.m_Blend1dData->m_ChildCount, root.m_Blend1dData->m_ChildThresholdArray, thresholds);
    for (uint32_t i = 0; i < n; ++i) {
        tree->m_NodeArray[i + 1]->m_ClipID = 10 + i;
        tree->m_NodeArray[i + 1]->m_Duration = durations[i];
    }
    return tree;
}

struct TreeRun {
    explicit TreeRun(uint32_t nodes, uint32_t leaves = 4) {
        constant = MakeParameters(allocator, {{77, kFloatType}});
        values = CreateValueArray(constant, allocator);
        input.m_Values = constant;
        input.m_Parameters = values;
        output = CreateBlendTreeOutput(leaves, allocator);
        workspace = CreateBlendTreeWorkspace(nodes, allocator);
    }
    ChainedAllocator allocator;
    ValueArrayConstant* constant;
    ValueArray* values;
    BlendTreeInput input;
    BlendTreeOutput* output;
    BlendTreeWorkspace* workspace;
};

}  // namespace

TEST(KinetraBlendTree, TreesWithoutWeightedLeavesLastOneSecond) {
    ClipTable clips({2, 3});
    TreeRun run(3);
    // Without nodes.
    BlendTreeConstant empty;
    EvaluateBlendTree(empty, run.input, *run.output, *run.workspace, clips.View(), 0);
    EXPECT_EQ(run.output->m_Duration, 1.0f);
    EXPECT_EQ(run.output->m_Leaves[0].m_ClipID, kNoLeafClip);
    // A blend parameter the values lack passes 0 to every leaf.
    BlendTreeConstant* tree = Make1dTree(run.allocator, {0, 1}, {1, 1});
    tree->m_NodeArray[0]->m_BlendEventID = 78;
    EvaluateBlendTree(*tree, run.input, *run.output, *run.workspace, clips.View(), 0);
    EXPECT_EQ(run.output->m_Duration, 1.0f);
    EXPECT_EQ(run.output->m_Leaves[0].m_ClipID, kNoLeafClip);
    // A blend type past the known ones does the same.
    tree->m_NodeArray[0]->m_BlendEventID = 77;
    tree->m_NodeArray[0]->m_BlendType = 4;
    EvaluateBlendTree(*tree, run.input, *run.output, *run.workspace, clips.View(), 0);
    EXPECT_EQ(run.output->m_Leaves[0].m_ClipID, kNoLeafClip);
}

TEST(KinetraBlendTree, LeavesCarryWeightsDurationAndReverse) {
    ClipTable clips({2, 4});
    TreeRun run(3);
    BlendTreeConstant* tree = Make1dTree(run.allocator, {0, 1}, {1, -1});
    run.values->m_FloatValues.Get()[0] = 0.25f;
    uint32_t written = EvaluateBlendTreeNodes(*tree, run.input, *run.output, *run.workspace, clips.View(), 0);
    ASSERT_EQ(written, 2u);
    EXPECT_FLOAT_EQ(run.output->m_Leaves[0].m_Weight, 0.75f);
    EXPECT_FALSE(run.output->m_Leaves[0].m_Reverse);
    EXPECT_FLOAT_EQ(run.output->m_Leaves[1].m_Weight, 0.25f);
    EXPECT_TRUE(run.output->m_Leaves[1].m_Reverse);
    // The reversed clip adds its length, positive.
    EXPECT_FLOAT_EQ(run.output->m_Duration, 0.75f * 2 + 0.25f * 4);

    // A leaf of weight 0 is not written, but the next leaf still reads its
    // own clip's length.
    run.values->m_FloatValues.Get()[0] = 1.0f;
    EvaluateBlendTree(*tree, run.input, *run.output, *run.workspace, clips.View(), 0);
    EXPECT_EQ(run.output->m_Leaves[0].m_ClipID, 11u);
    EXPECT_EQ(run.output->m_Leaves[1].m_ClipID, kNoLeafClip);
    EXPECT_FLOAT_EQ(run.output->m_Duration, 4.0f);
}

namespace {

// A state of one or two motion sets, each a 1D tree over two clips; motion
// set m's leaves are clips 2m and 2m + 1 of the set.
StateConstant* MakeTreeState(Allocator& allocator, uint32_t motionSets, const std::vector<float>& durations) {
    StateConstant* state = Construct<StateConstant>(allocator);
    ResizeArray(allocator, state->m_MotionSetCount, state->m_BlendTreeConstantIndexArray, motionSets);
    uint32_t count = motionSets;
    ResizeArray(allocator, count, state->m_LeafInfoArray, motionSets);
    SetRecords(allocator, state->m_BlendTreeConstantArray, motionSets);
    for (uint32_t m = 0; m < motionSets; ++m) {
        state->m_BlendTreeConstantIndexArray.Get()[m] = int32_t(m);
        BlendTreeConstant* tree = Make1dTree(allocator, {0, 1}, durations);
        state->m_BlendTreeConstantArray.elements.Get()[m].Set(tree);
        LeafInfoConstant& info = state->m_LeafInfoArray.Get()[m];
        SetArray<uint32_t>(allocator, info.m_Count, info.m_IDArray, {10, 11});
        info.m_IndexOffset = 2 * m;
    }
    return state;
}

struct StateRun {
    StateRun(uint32_t motionSets, std::vector<float> lengths) : clips(lengths) {
        constant = MakeParameters(allocator, {{77, kFloatType}});
        values = CreateValueArray(constant, allocator);
        set = CreateBlendTreeWorkspaceSet(motionSets, 3, 4, allocator);
        output.m_LeafLists = lists;
        for (LeafList& list : lists) {
            list.m_Capacity = 4;
            list.m_ClipIndices = indices[&list - lists];
            list.m_Weights = weights[&list - lists];
            list.m_Reverse = reverse[&list - lists];
            list.m_Mirror = mirror[&list - lists];
            list.m_CycleOffsets = offsets[&list - lists];
        }
    }
    float Evaluate(const StateConstant& state, const float* timing) {
        return EvaluateStateBlendTrees(state, output, *set, constant, values, timing, clips.View(), 1.0f);
    }
    ChainedAllocator allocator;
    ClipTable clips;
    ValueArrayConstant* constant;
    ValueArray* values;
    BlendTreeWorkspaceSet* set;
    StateOutput output;
    LeafList lists[2];
    uint32_t indices[2][4];
    float weights[2][4];
    uint8_t reverse[2][4], mirror[2][4];
    float offsets[2][4];
};

}  // namespace

TEST(KinetraBlendTree, StateLeafListsFlipReverseAndAddOffsets) {
    StateRun run(1, {2, 2});
    StateConstant* state = MakeTreeState(run.allocator, 1, {1, -1});
    run.values->m_FloatValues.Get()[0] = 0.5f;
    state->m_CycleOffset = 0.25f;
    state->m_Mirror = true;
    const float timing[] = {1};
    EXPECT_FLOAT_EQ(run.Evaluate(*state, timing), 2.0f);
    LeafList& list = run.lists[0];
    ASSERT_EQ(list.m_Count, 2u);
    EXPECT_EQ(list.m_ClipIndices[0], 0u);
    EXPECT_EQ(list.m_ClipIndices[1], 1u);
    EXPECT_EQ(list.m_Reverse[0], 0);
    EXPECT_EQ(list.m_Reverse[1], 1);
    EXPECT_EQ(list.m_Mirror[0], 1);
    EXPECT_FLOAT_EQ(list.m_CycleOffsets[1], 0.25f);
    // A negative speed flips both.
    state->m_Speed = -1;
    run.Evaluate(*state, timing);
    EXPECT_EQ(list.m_Reverse[0], 1);
    EXPECT_EQ(list.m_Reverse[1], 0);
    // A leaf whose ID the leaf info lacks drops it and every later leaf.
    state->m_LeafInfoArray.Get()[0].m_IDArray.Get()[0] = 99;
    run.Evaluate(*state, timing);
    EXPECT_EQ(list.m_Count, 0u);
}

TEST(KinetraBlendTree, HigherMotionSetsOverrideTimingByTheirWeights) {
    // Motion set 0 lasts 2 s, motion set 1 4 s; weights 1 and 0.5.
    StateRun run(2, {2, 2, 4, 4});
    StateConstant* state = MakeTreeState(run.allocator, 2, {1, 1});
    const float timing[] = {1, 0.5f};
    EXPECT_FLOAT_EQ(run.Evaluate(*state, timing), 0.5f * 2 + 0.5f * 4);
    EXPECT_EQ(run.lists[1].m_ClipIndices[0], 2u);
}

}  // namespace kinetra_blend_tree_tests
