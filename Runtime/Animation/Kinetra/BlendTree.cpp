#include "Runtime/Animation/Kinetra/BlendTree.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kinetra {

namespace {

using memory::FreeBlock;
using memory::NewArray;

// The float slot of a parameter named by ID; false when it does not exist.
[[gnu::always_inline]] inline bool ReadFloatParameter(const BlendTreeInput& input, uint32_t id, float& value) {
    if (!input.m_Values || !input.m_Parameters) return false;
    int32_t index = FindValueIndex(input.m_Values, id);
    if (index < 0) return false;
    uint32_t slot = input.m_Values->m_ValueArray.Get()[index].m_Index;
    if (slot >= input.m_Parameters->m_FloatCount) return false;
    value = input.m_Parameters->m_FloatValues.Get()[slot];
    return true;
}

float Cross(const Vector2f& a, float x, float y) { return a.x * y - a.y * x; }

// Weights of sum `sum` scaled to sum to 1; equal weights when no child
// reaches the input (sum 0).
void NormalizeWeights(float* weights, uint32_t n, float sum) {
    if (sum > 0.0f) {
        float inverse = 1.0f / sum;
        for (uint32_t i = 0; i < n; ++i) weights[i] *= inverse;
    } else {
        for (uint32_t i = 0; i < n; ++i) weights[i] = 1.0f / float(n);
    }
}

}  // namespace

BlendTreeInput* CreateBlendTreeInput(memory::Allocator& allocator) { return Construct<BlendTreeInput>(allocator); }

void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator) { FreeBlock(allocator, input); }

BlendTreeOutput* CreateBlendTreeOutput(uint32_t leafCapacity, memory::Allocator& allocator) {
    BlendTreeOutput* output = Construct<BlendTreeOutput>(allocator);
    if (!output) return nullptr;
    output->m_Leaves = NewArray<BlendTreeLeaf>(allocator, leafCapacity);
    output->m_LeafCapacity = output->m_Leaves ? leafCapacity : 0;
    return output;
}

void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator) {
    if (!output) return;
    FreeBlock(allocator, output->m_Leaves);
    allocator.Deallocate(output);
}

BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t nodeCapacity, memory::Allocator& allocator) {
    BlendTreeWorkspace* workspace = Construct<BlendTreeWorkspace>(allocator);
    if (!workspace) return nullptr;
    workspace->m_NodeWeights = NewArray<float>(allocator, nodeCapacity);
    workspace->m_ChildWeights = NewArray<float>(allocator, nodeCapacity);
    workspace->m_Scratch = NewArray<Vector2f>(allocator, nodeCapacity);
    workspace->m_NodeCapacity = nodeCapacity != 0 && workspace->m_NodeWeights && workspace->m_ChildWeights &&
                                        workspace->m_Scratch
                                    ? nodeCapacity
                                    : 0;
    return workspace;
}

void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator) {
    if (!workspace) return;
    FreeBlock(allocator, workspace->m_NodeWeights);
    FreeBlock(allocator, workspace->m_ChildWeights);
    FreeBlock(allocator, workspace->m_Scratch);
    allocator.Deallocate(workspace);
}

BlendTreeWorkspaceSet* CreateBlendTreeWorkspaceSet(uint32_t motionSetCount, uint32_t nodeCapacity,
                                                   uint32_t leafCapacity, memory::Allocator& allocator) {
    BlendTreeWorkspaceSet* set = Construct<BlendTreeWorkspaceSet>(allocator);
    if (!set || motionSetCount == 0) return set;
    set->m_Inputs = NewArray<BlendTreeInput*>(allocator, motionSetCount);
    set->m_Outputs = NewArray<BlendTreeOutput*>(allocator, motionSetCount);
    set->m_Workspaces = NewArray<BlendTreeWorkspace*>(allocator, motionSetCount);
    if (!set->m_Inputs || !set->m_Outputs || !set->m_Workspaces) return set;
    set->m_MotionSetCount = motionSetCount;
    for (uint32_t i = 0; i < motionSetCount; ++i) {
        set->m_Inputs[i] = CreateBlendTreeInput(allocator);
        set->m_Outputs[i] = CreateBlendTreeOutput(leafCapacity, allocator);
        set->m_Workspaces[i] = CreateBlendTreeWorkspace(nodeCapacity, allocator);
    }
    return set;
}

void DestroyBlendTreeWorkspaceSet(BlendTreeWorkspaceSet* set, memory::Allocator& allocator) {
    if (!set) return;
    for (uint32_t i = 0; i < set->m_MotionSetCount; ++i) {
        DestroyBlendTreeInput(set->m_Inputs[i], allocator);
        DestroyBlendTreeOutput(set->m_Outputs[i], allocator);
        DestroyBlendTreeWorkspace(set->m_Workspaces[i], allocator);
    }
    FreeBlock(allocator, set->m_Inputs);
    FreeBlock(allocator, set->m_Outputs);
    FreeBlock(allocator, set->m_Workspaces);
    allocator.Deallocate(set);
}

uint32_t GetStateMachineNodeCapacity(const StateMachineConstant& machine) {
    uint32_t capacity = 0;
    for (uint32_t s = 0; s < machine.m_StateConstantArray.count; ++s) {
        const StateConstant* state = machine.m_StateConstantArray[s];
        if (!state) continue;
        const int32_t* indices = state->m_BlendTreeConstantIndexArray.Get();
        for (uint32_t m = 0; m < state->m_MotionSetCount; ++m) {
            int32_t index = indices[m];
            if (index < 0 || uint32_t(index) >= state->m_BlendTreeConstantArray.count) continue;
            if (const BlendTreeConstant* tree = state->m_BlendTreeConstantArray[uint32_t(index)])
                capacity = std::max(capacity, tree->m_NodeArray.count);
        }
    }
    return capacity;
}

namespace {
[[gnu::always_inline]] inline float Weight1dOf(const float* t, uint32_t count, uint32_t i, float x) {
    if (x >= t[i]) {
        if (i + 1 == count) return 1.0f;
        if (x > t[i + 1]) return 0.0f;
        // Equal thresholds: the first of the two children takes the weight.
        if (t[i] == t[i + 1]) return 1.0f;
        return (x - t[i + 1]) / (t[i] - t[i + 1]);
    }
    if (i == 0) return 1.0f;
    if (x < t[i - 1]) return 0.0f;
    if (t[i] == t[i - 1]) return 0.0f;
    return (x - t[i - 1]) / (t[i] - t[i - 1]);
}

[[gnu::always_inline]] inline void Blend1dWeights(const float* thresholds, uint32_t count, float x, float* weights) {
    if (count == 0) return;
    x = std::clamp(x, thresholds[0], thresholds[count - 1]);
    for (uint32_t i = 0; i < count; ++i) weights[i] = Weight1dOf(thresholds, count, i, x);
    // A parameter on an equal pair counts for the first child only.
    for (uint32_t i = 0; i + 1 < count; ++i)
        if (thresholds[i] == thresholds[i + 1] && x == thresholds[i] && weights[i] > 0.0f) weights[i + 1] = 0.0f;
}

}  // namespace

float Weight1d(const float* t, uint32_t count, uint32_t i, float x) { return Weight1dOf(t, count, i, x); }

void ComputeBlend1dWeights(const float* thresholds, uint32_t count, float x, float* weights) {
    Blend1dWeights(thresholds, count, x, weights);
}

void ComputeSimpleDirectional2dWeights(const Vector2f* positions, uint32_t n, float x, float y, float* weights) {
    for (uint32_t i = 0; i < n; ++i) weights[i] = 0.0f;
    if (n == 0) return;
    if (n == 1) {
        weights[0] = 1.0f;
        return;
    }
    auto atOrigin = [&](uint32_t i) { return positions[i].x == 0.0f && positions[i].y == 0.0f; };
    if (x == 0.0f && y == 0.0f) {
        for (uint32_t i = 0; i < n; ++i)
            if (atOrigin(i)) {
                weights[i] = 1.0f;
                return;
            }
        for (uint32_t i = 0; i < n; ++i) weights[i] = 1.0f / float(n);
        return;
    }
    int32_t centre = -1, a = -1, b = -1;
    float bestA = -100000.0f, bestB = -100000.0f;
    for (uint32_t i = 0; i < n; ++i) {
        if (atOrigin(i)) {
            if (centre >= 0) {
                for (uint32_t k = 0; k < n; ++k) weights[k] = 0.0f;
                return;
            }
            centre = int32_t(i);
            continue;
        }
        const Vector2f& p = positions[i];
        float length = std::sqrt(p.x * p.x + p.y * p.y);
        float dx = p.x / length, dy = p.y / length;
        float dot = dx * x + dy * y;
        float cross = dx * y - dy * x;
        if (cross > 0.0f) {
            if (dot > bestA) bestA = dot, a = int32_t(i);
        } else if (dot > bestB) {
            bestB = dot, b = int32_t(i);
        }
    }
    float c = 1.0f;
    if (a >= 0 && b >= 0) {
        const Vector2f& pa = positions[a];
        const Vector2f& pb = positions[b];
        float det = pa.x * pb.y - pa.y * pb.x;
        // Opposite children span no triangle with the centre: the centre
        // takes everything rather than dividing by zero.
        if (std::fabs(det) >= 1e-6f) {
            float wa = (pb.y * x - pb.x * y) / det;
            float wb = (pa.x * y - pa.y * x) / det;
            c = 1.0f - wa - wb;
            if (c < 0.0f) {
                float sum = wa + wb;
                wa /= sum, wb /= sum;
                c = 0.0f;
            } else if (c > 1.0f) {
                wa = wb = 0.0f;
                c = 1.0f;
            }
            weights[a] = wa;
            weights[b] = wb;
        }
    }
    if (centre >= 0) {
        weights[centre] = c;
    } else {
        for (uint32_t i = 0; i < n; ++i) weights[i] += c / float(n);
    }
}

namespace {

float FreeformDirectionalPairWeight(const Blend2dDataConstant& data, const Vector2f* scratch, uint32_t i, uint32_t j,
                                    float x, float y) {
    uint32_t n = data.m_ChildPositionCount;
    uint32_t e = i + j * n;
    Vector2f v = data.m_ChildPairVectorArray.Get()[e];
    float vx = v.x, vy = v.y;
    float k = data.m_ChildPairAvgMagInvArray.Get()[e];
    float alpha = scratch[i].x, beta = scratch[i].y;
    const Vector2f* p = data.m_ChildPositionArray.Get();
    bool iOrigin = p[i].x == 0.0f && p[i].y == 0.0f;
    bool jOrigin = p[j].x == 0.0f && p[j].y == 0.0f;
    if (iOrigin) {
        vx = scratch[j].x;
    } else if (jOrigin) {
        vx = alpha;
    } else if (vx == 0.0f || (x == 0.0f && y == 0.0f)) {
        alpha = vx;
    }
    float denominator = vx * vx + vy * vy;
    if (denominator == 0.0f) return 0.0f;
    return 1.0f - (vx * alpha + vy * k * beta) / denominator;
}

// The 2D data holds every pair array the child count needs.
bool Has2dArrays(const Blend2dDataConstant& data, bool directional) {
    uint32_t n = data.m_ChildPositionCount;
    uint64_t pairs = uint64_t(n) * n;
    return data.m_ChildNeighborListCount >= n && data.m_ChildPairVectorCount >= pairs &&
           data.m_ChildPairAvgMagInvCount >= pairs && (!directional || data.m_ChildMagnitudeCount >= n);
}

}  // namespace

void ComputeFreeformDirectional2dWeights(const Blend2dDataConstant& data, Vector2f* scratch, float x, float y,
                                         float* weights) {
    uint32_t n = data.m_ChildPositionCount;
    if (n == 0) return;
    const Vector2f* p = data.m_ChildPositionArray.Get();
    const float* magnitudes = data.m_ChildMagnitudeArray.Get();
    float m = std::sqrt(x * x + y * y);
    for (uint32_t i = 0; i < n; ++i) {
        scratch[i].y = m - magnitudes[i];
        if ((x == 0.0f && y == 0.0f) || (p[i].x == 0.0f && p[i].y == 0.0f)) {
            scratch[i].x = 0.0f;
        } else {
            float length = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y);
            float cosine = std::clamp((p[i].x * x + p[i].y * y) / (m * length), -1.0f, 1.0f);
            float angle = std::acos(cosine);
            scratch[i].x = Cross(p[i], x, y) < 0.0f ? -angle : angle;
        }
    }
    const MotionNeighborList* lists = data.m_ChildNeighborListArray.Get();
    float sum = 0.0f;
    for (uint32_t i = 0; i < n; ++i) {
        float w = 1.0f - std::fabs(std::trunc(scratch[i].x)) / std::numbers::pi_v<float>;
        const uint32_t* neighbours = lists[i].m_NeighborArray.Get();
        for (uint32_t l = 0; l < lists[i].m_Count; ++l) {
            uint32_t j = neighbours[l];
            if (j >= n) continue;
            float h = FreeformDirectionalPairWeight(data, scratch, i, j, x, y);
            if (h <= 0.0f) {
                w = 0.0f;
                break;
            }
            w = std::min(w, h);
        }
        weights[i] = w;
        sum += w;
    }
    NormalizeWeights(weights, n, sum);
}

void ComputeFreeformCartesian2dWeights(const Blend2dDataConstant& data, Vector2f* scratch, float x, float y,
                                       float* weights) {
    uint32_t n = data.m_ChildPositionCount;
    if (n == 0) return;
    const Vector2f* p = data.m_ChildPositionArray.Get();
    const Vector2f* pairs = data.m_ChildPairVectorArray.Get();
    const float* inverses = data.m_ChildPairAvgMagInvArray.Get();
    for (uint32_t i = 0; i < n; ++i) scratch[i] = {x - p[i].x, y - p[i].y};
    const MotionNeighborList* lists = data.m_ChildNeighborListArray.Get();
    float sum = 0.0f;
    for (uint32_t i = 0; i < n; ++i) {
        float w = 1.0f;
        const uint32_t* neighbours = lists[i].m_NeighborArray.Get();
        for (uint32_t l = 0; l < lists[i].m_Count; ++l) {
            uint32_t j = neighbours[l];
            if (j == i || j >= n) continue;
            uint32_t e = i + j * n;
            float h = 1.0f - inverses[e] * (scratch[i].x * pairs[e].x + scratch[i].y * pairs[e].y);
            if (h < 0.0f) {
                w = 0.0f;
                break;
            }
            w = std::min(w, h);
        }
        weights[i] = w;
        sum += w;
    }
    NormalizeWeights(weights, n, sum);
}

namespace {
[[gnu::always_inline]] inline void BlendWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace,
                                              float* childWeights, float x, float y) {
    uint32_t n = node.m_ChildCount;
    for (uint32_t i = 0; i < n; ++i) childWeights[i] = 0.0f;
    if (node.m_BlendType == 0) {
        const Blend1dDataConstant* data = node.m_Blend1dData.Get();
        if (data && data->m_ChildCount >= n) Blend1dWeights(data->m_ChildThresholdArray.Get(), n, x, childWeights);
        return;
    }
    if (node.m_BlendType > 3) return;
    const Blend2dDataConstant* data = node.m_Blend2dData.Get();
    if (!data || data->m_ChildPositionCount != n) return;
    switch (node.m_BlendType) {
        case 1: ComputeSimpleDirectional2dWeights(data->m_ChildPositionArray.Get(), n, x, y, childWeights); break;
        case 2:
            if (Has2dArrays(*data, true)) ComputeFreeformDirectional2dWeights(*data, workspace.m_Scratch, x, y, childWeights);
            break;
        case 3:
            if (Has2dArrays(*data, false)) ComputeFreeformCartesian2dWeights(*data, workspace.m_Scratch, x, y, childWeights);
            break;
    }
}

}  // namespace

void ComputeBlendWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* childWeights,
                         float x, float y) {
    BlendWeights(node, workspace, childWeights, x, y);
}

namespace {
// The tree's nodes, inline into the per-frame evaluation: a state's tree is
// evaluated every frame and usually has a node or two.
[[gnu::always_inline]] inline uint32_t BlendTreeNodes(const BlendTreeConstant& tree, const BlendTreeInput& input,
                                                      BlendTreeOutput& output, BlendTreeWorkspace& workspace,
                                                      const ClipSetView& clips, uint32_t indexOffset) {
    uint32_t nodeCount = std::min(tree.m_NodeArray.count, workspace.m_NodeCapacity);
    if (nodeCount == 0) return 0;
    float* nodeWeights = workspace.m_NodeWeights;
    for (uint32_t i = 0; i < nodeCount; ++i) nodeWeights[i] = 0.0f;
    nodeWeights[0] = 1.0f;
    uint32_t written = 0, seen = 0;
    for (uint32_t i = 0; i < nodeCount; ++i) {
        const BlendTreeNodeConstant* node = tree.m_NodeArray[i];
        if (!node) continue;
        if (node->m_ClipID != kNoLeafClip) {
            if (nodeWeights[i] > 0.0f && written < output.m_LeafCapacity) {
                float s = clips.GetLength(indexOffset + seen) * node->m_Duration;
                BlendTreeLeaf& leaf = output.m_Leaves[written++];
                leaf.m_Weight = nodeWeights[i];
                leaf.m_ClipID = node->m_ClipID;
                leaf.m_Reverse = s < 0.0f;
                leaf.m_CycleOffset = node->m_CycleOffset;
                leaf.m_Mirror = node->m_Mirror;
                output.m_Duration += std::fabs(s) * nodeWeights[i];
            }
            ++seen;
            continue;
        }
        if (node->m_ChildCount == 0) continue;
        float* childWeights = workspace.m_ChildWeights;
        float x = 0.0f, y = 0.0f;
        bool found = ReadFloatParameter(input, node->m_BlendEventID, x);
        if (found && node->m_BlendType != 0) found = ReadFloatParameter(input, node->m_BlendEventYID, y);
        if (found && node->m_ChildCount <= workspace.m_NodeCapacity) {
            BlendWeights(*node, workspace, childWeights, x, y);
        } else {
            // A node without its parameters passes nothing on.
            for (uint32_t c = 0; c < node->m_ChildCount && c < workspace.m_NodeCapacity; ++c) childWeights[c] = 0.0f;
        }
        const uint32_t* children = node->m_ChildIndices.Get();
        for (uint32_t l = 0; l < node->m_ChildCount && l < workspace.m_NodeCapacity; ++l) {
            uint32_t child = children[l];
            // Children come after their parent; anything else is ignored.
            if (child > i && child < nodeCount) nodeWeights[child] = childWeights[l] * nodeWeights[i];
        }
    }
    return written;
}

[[gnu::always_inline]] inline void BlendTreeOf(const BlendTreeConstant& tree, const BlendTreeInput& input,
                                               BlendTreeOutput& output, BlendTreeWorkspace& workspace,
                                               const ClipSetView& clips, uint32_t indexOffset) {
    for (uint32_t i = 0; i < output.m_LeafCapacity; ++i) output.m_Leaves[i].m_ClipID = kNoLeafClip;
    output.m_Duration = 0.0f;
    if (tree.m_NodeArray.count != 0 && BlendTreeNodes(tree, input, output, workspace, clips, indexOffset) != 0) return;
    output.m_Duration = 1.0f;
}
}  // namespace

uint32_t EvaluateBlendTreeNodes(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                                BlendTreeWorkspace& workspace, const ClipSetView& clips, uint32_t indexOffset) {
    return BlendTreeNodes(tree, input, output, workspace, clips, indexOffset);
}

void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const ClipSetView& clips, uint32_t indexOffset) {
    BlendTreeOf(tree, input, output, workspace, clips, indexOffset);
}

float EvaluateStateBlendTrees(const StateConstant& state, StateOutput& output, BlendTreeWorkspaceSet& set,
                              const ValueArrayConstant* values, const ValueArray* parameters,
                              const float* timingWeights, const ClipSetView& clips, float weightMultiplier) {
    float sum = 0.0f;
    uint32_t motionSets = std::min(state.m_MotionSetCount, set.m_MotionSetCount);
    const int32_t* treeIndices = state.m_BlendTreeConstantIndexArray.Get();
    const LeafInfoConstant* leafInfos = state.m_LeafInfoArray.Get();
    auto treeOf = [&](uint32_t m) -> const BlendTreeConstant* {
        int32_t index = treeIndices[m];
        if (index < 0 || uint32_t(index) >= state.m_BlendTreeConstantArray.count) return nullptr;
        return state.m_BlendTreeConstantArray[uint32_t(index)];
    };
    for (uint32_t i = 0; i < motionSets; ++i) {
        const BlendTreeConstant* tree = treeOf(i);
        if (!tree) continue;
        BlendTreeInput& input = *set.m_Inputs[i];
        BlendTreeOutput& treeOutput = *set.m_Outputs[i];
        input.m_Values = values;
        input.m_Parameters = parameters;
        const LeafInfoConstant& info = leafInfos[i];
        BlendTreeOf(*tree, input, treeOutput, *set.m_Workspaces[i], clips, info.m_IndexOffset);

        LeafList& list = output.m_LeafLists[i];
        list.m_Count = 0;
        const uint32_t* ids = info.m_IDArray.Get();
        uint32_t cursor = 0;
        for (uint32_t l = 0; l < treeOutput.m_LeafCapacity; ++l) {
            const BlendTreeLeaf& leaf = treeOutput.m_Leaves[l];
            if (leaf.m_ClipID == kNoLeafClip) break;
            uint32_t p = cursor;
            while (p < info.m_Count && ids[p] != leaf.m_ClipID) ++p;
            if (p >= info.m_Count) {
                cursor = info.m_Count;
                continue;
            }
            cursor = p + 1;
            if (list.m_Count >= list.m_Capacity) continue;
            uint32_t n = list.m_Count++;
            list.m_Weights[n] = leaf.m_Weight * weightMultiplier;
            list.m_Reverse[n] = uint8_t(leaf.m_Reverse != (state.m_Speed < 0.0f));
            list.m_Mirror[n] = uint8_t(leaf.m_Mirror != state.m_Mirror);
            list.m_CycleOffsets[n] = leaf.m_CycleOffset + state.m_CycleOffset;
            list.m_ClipIndices[n] = info.m_IndexOffset + p;
        }

        float t = 1.0f;
        for (uint32_t k = motionSets; k-- > i + 1;)
            if (treeOf(k)) t *= 1.0f - timingWeights[k];
        sum += t * treeOutput.m_Duration * timingWeights[i];
    }
    return sum;
}

}  // namespace kinetra
