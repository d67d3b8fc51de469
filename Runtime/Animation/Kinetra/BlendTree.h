#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Animation/Kinetra/ClipMuscle.h"
#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/Animation/Kinetra/Memory.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"

// Blend trees: from a tree of blend nodes and the parameter values to a list
// of weighted clips with their playback flags, and from a state's trees (one
// per motion set) to its leaf lists and duration. Every record is sized at
// creation; nothing allocates while evaluating.
namespace kinetra {

// The clips a controller's states play, seen through the engine's animation
// set without knowing its entry type: the clip constant pointer of entry i
// sits at base + i * stride.
struct ClipSetView {
    const uint8_t* base = nullptr;
    size_t stride = 0;
    uint32_t count = 0;

    const ClipMuscleConstant* GetClip(uint32_t index) const {
        if (!base || index >= count) return nullptr;
        return *reinterpret_cast<const ClipMuscleConstant* const*>(base + size_t(index) * stride);
    }
    // The clip's length in seconds; 0 for an entry without clip or outside the set.
    float GetLength(uint32_t index) const {
        const ClipMuscleConstant* clip = GetClip(index);
        return clip ? clip->m_StopTime - clip->m_StartTime : 0.0f;
    }
};

struct BlendTreeInput {
    const ValueArrayConstant* m_Values = nullptr;
    const ValueArray* m_Parameters = nullptr;
};

inline constexpr uint32_t kNoLeafClip = 0xFFFFFFFFu;

struct BlendTreeLeaf {
    float m_Weight = 0;
    uint32_t m_ClipID = kNoLeafClip;  // kNoLeafClip ends the entries in use
    bool m_Reverse = false;
    bool m_Mirror = false;
    float m_CycleOffset = 0;
};

struct BlendTreeOutput {
    uint32_t m_LeafCapacity = 0;
    float m_Duration = 0;
    BlendTreeLeaf* m_Leaves = nullptr;
};

struct BlendTreeWorkspace {
    uint32_t m_NodeCapacity = 0;
    float* m_NodeWeights = nullptr;
    // Children are nodes too, so no node has more children than the capacity.
    float* m_ChildWeights = nullptr;
    Vector2f* m_Scratch = nullptr;
};

struct BlendTreeWorkspaceSet {
    uint32_t m_MotionSetCount = 0;
    BlendTreeInput** m_Inputs = nullptr;
    BlendTreeOutput** m_Outputs = nullptr;
    BlendTreeWorkspace** m_Workspaces = nullptr;
};

// One motion set's weighted clips of a state (capacity fixed at creation).
struct LeafList {
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
    uint32_t* m_ClipIndices = nullptr;
    float* m_Weights = nullptr;
    uint8_t* m_Reverse = nullptr;
    uint8_t* m_Mirror = nullptr;
    float* m_CycleOffsets = nullptr;
};

struct StateOutput {
    LeafList* m_LeafLists = nullptr;  // one per motion set
    float m_NormalizedTime = 0;
    float m_PreviousNormalizedTime = 0;
    bool m_IKOnFeet = false;
};

BlendTreeInput* CreateBlendTreeInput(memory::Allocator& allocator);
void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator);
BlendTreeOutput* CreateBlendTreeOutput(uint32_t leafCapacity, memory::Allocator& allocator);
void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator);
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t nodeCapacity, memory::Allocator& allocator);
void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator);
BlendTreeWorkspaceSet* CreateBlendTreeWorkspaceSet(uint32_t motionSetCount, uint32_t nodeCapacity,
                                                   uint32_t leafCapacity, memory::Allocator& allocator);
void DestroyBlendTreeWorkspaceSet(BlendTreeWorkspaceSet* set, memory::Allocator& allocator);

// The largest node count of the trees any state of the machine names.
uint32_t GetStateMachineNodeCapacity(const StateMachineConstant& machine);

// Child weights of one blend node at (x, y); y is ignored by 1D nodes. A
// blend type above 3 gives every child 0.
void ComputeBlendWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* childWeights,
                         float x, float y);
float Weight1d(const float* thresholds, uint32_t count, uint32_t child, float x);
void ComputeBlend1dWeights(const float* thresholds, uint32_t count, float x, float* weights);
void ComputeSimpleDirectional2dWeights(const Vector2f* positions, uint32_t count, float x, float y, float* weights);
void ComputeFreeformDirectional2dWeights(const Blend2dDataConstant& data, Vector2f* scratch, float x, float y,
                                         float* weights);
void ComputeFreeformCartesian2dWeights(const Blend2dDataConstant& data, Vector2f* scratch, float x, float y,
                                       float* weights);

// Leaf entries of the tree, in node order; returns how many were written.
uint32_t EvaluateBlendTreeNodes(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                                BlendTreeWorkspace& workspace, const ClipSetView& clips, uint32_t indexOffset);
// As the nodes, but a tree that writes no leaf lasts 1 second.
void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const ClipSetView& clips, uint32_t indexOffset);

// Fills the state's leaf list per motion set (leaf weights times
// weightMultiplier) and returns the state's duration before its speed.
float EvaluateStateBlendTrees(const StateConstant& state, StateOutput& output, BlendTreeWorkspaceSet& set,
                              const ValueArrayConstant* values, const ValueArray* parameters,
                              const float* motionSetTimingWeights, const ClipSetView& clips,
                              float weightMultiplier);

}  // namespace kinetra
