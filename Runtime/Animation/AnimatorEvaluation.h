#pragma once
#include <cstdint>

#include "Runtime/Animation/AnimationSet.h"
#include "Runtime/Animation/Kinetra/AvatarConstant.h"
#include "Runtime/Animation/Kinetra/BlendTree.h"
#include "Runtime/Animation/Kinetra/ClipMotion.h"
#include "Runtime/Animation/Kinetra/ClipMuscle.h"
#include "Runtime/Animation/Kinetra/ClipSampling.h"
#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/Animation/Kinetra/Memory.h"
#include "Runtime/Animation/Kinetra/HumanPose.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"
#include "Runtime/Animation/Kinetra/StateMachine.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"

class BlobWriter;

// An Animator's working memories and the evaluation of its controller's
// values: the state-machine pass, each layer's state clips sampled into
// slots and blended, the layers laid over each other, defaults for what no
// layer wrote and curve-driven parameters copied back. Everything is sized
// when the Animator binds; evaluating allocates nothing. Animators without
// an avatar have no root motion or human pose: those records stay empty.
namespace kinetra {

// The clip constants of an animation set as the blend trees see them.
ClipSetView MakeClipSetView(const AnimationSet& set);

// The memory records (the blending states, the controller memory and the
// avatar memory) point with offset pointers, so that a tree of them written
// into one block is usable from there (CloneAvatarMemory).
struct BlendingState {
    OffsetPtr<ValueArray> m_DynamicValuesBlending;
    OffsetPtr<ValueArrayMask> m_DynamicValuesBlendingMask;
    OffsetPtr<MotionOutput> m_MotionBlending;  // with root motion only
    OffsetPtr<HumanPose> m_HumanPoseBlending;  // humanoid only
    float m_BlendFactor = 0;
};

struct ControllerMemory {
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    uint32_t m_LayerCount = 0;
    OffsetPtr<BlendingState> m_InteruptedTransitionsBlendingStateArray;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;  // the parameters
};

struct SlotArrays {
    uint32_t m_SlotCount = 0;
    ValueArray** m_ValueArrays = nullptr;
    float* m_Weights = nullptr;
    MotionOutput* m_Motions = nullptr;  // one per slot, with root motion only
    HumanPose* m_Poses = nullptr;       // one per slot, humanoid only
};

struct EvaluatedClipRecord {
    uint32_t m_ClipIndex = 0xFFFFFFFFu;  // position in the controller's clip list
    uint32_t m_LayerIndex = 0;
    float m_Weight = 0;
    float m_PreviousTime = 0;  // seconds
    float m_Time = 0;
    uint8_t m_Reverse = 0;
};

struct ClipCurveRuns {
    int32_t m_Position = -1;
    int32_t m_Quaternion = -1;
    int32_t m_Scale = -1;
    // The entry's values are all vectors read from dense curves (or
    // defaults): they are sampled straight into the slot, without the
    // curve buffer.
    bool m_DenseVectors = false;
};

struct ControllerWorkspace {
    uint32_t m_StateMachineCount = 0;
    StateMachineWorkspace** m_StateMachineWorkspace = nullptr;
    StateMachineOutput** m_StateMachineOutput = nullptr;
    uint32_t m_MotionSetCount = 0;
    float* m_MotionSetTimingWeights = nullptr;
    SlotArrays* m_Slots = nullptr;
    BlendingState m_LayerResult;  // values only
    ValueArray* m_StartValues = nullptr;
    ValueArray* m_StopValues = nullptr;
    uint32_t m_EvaluatedClipCapacity = 0;
    uint32_t m_EvaluatedClipCount = 0;
    EvaluatedClipRecord* m_EvaluatedClips = nullptr;
    ValueArrayMask* m_LayerMask = nullptr;
    ValueArrayMask* m_UntouchedMask = nullptr;
    ValueArrayMask* m_ClipValueMask = nullptr;
    // What ValuesFromClip's mask would be for each clip entry of the set:
    // it depends only on the entry and the values, so it is built once at
    // binding (null for an entry without clip). A full mask makes the layer
    // mask's union a fill.
    uint32_t m_ClipMaskCount = 0;
    ValueArrayMask** m_ClipValueMasks = nullptr;
    uint8_t* m_ClipValueMaskFull = nullptr;
    // Per clip entry with a mask: where each vector group's values start in
    // the sampled curves when they come from consecutive curves in value
    // order (-1 when they do not), so that they are copied as one run.
    ClipCurveRuns* m_ClipCurveRuns = nullptr;
    // Per layer: whether the set's layer mask keeps every value, so that
    // the intersection with it changes nothing. The set's masks are built
    // with the set and never change while a workspace over it lives.
    uint32_t m_SetLayerMaskCount = 0;
    uint8_t* m_SetLayerMaskFull = nullptr;
    // The layer mask is known to be all ones (false means unknown).
    bool m_LayerMaskFull = false;
    // The untouched mask is all zeros, or the layer mask all ones, as the
    // evaluation last left them, so that setting them again can be skipped
    // (false means unknown).
    bool m_UntouchedMaskClear = false;
    bool m_LayerMaskFilled = false;
    // The layer mask stands for all zeros but has not been cleared yet: the
    // layer's first clip mask is copied over it instead of or-ed into it.
    bool m_LayerMaskClearPending = false;
    uint32_t m_TriggerResetCount = 0;
    uint8_t* m_TriggerResetFlags = nullptr;
    bool m_IKPass = false;
    bool m_Reserved = false;
};

struct AvatarInput {
    GotoStateInfo* m_GotoStateInfos = nullptr;  // one per layer
    uint32_t m_GotoStateCount = 0;
    float m_DeltaTime = 0;
    int32_t m_TargetIndex = -1;
    float m_TargetTime = 1.0f;
    float m_FeetPivotWeight = 1.0f;
    bool m_Flags[2] = {};
    uint32_t m_Reserved = 0;
    uint32_t m_CopyBasePose = 0;
};

struct AvatarMemory {
    OffsetPtr<ControllerMemory> m_ControllerMemory;
    xform m_AvatarX;
    xform m_LeftFootX;
    xform m_RightFootX;
    float4 m_Pivot;
    float m_PivotWeight = 0.5f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;
};

struct AvatarWorkspace {
    ControllerWorkspace* m_ControllerWorkspace = nullptr;
    // Scratch local and global poses of the root-motion chain.
    SkeletonPose* m_RootMotionLocal = nullptr;
    SkeletonPose* m_RootMotionGlobal = nullptr;
    float m_FootSpeeds[4] = {};
    xform m_AvatarX;
    bool m_Feet = false;
    // Humanoid only: the human skeleton's local pose, a second local pose
    // for the twist pass and a global scratch pose, and a scratch human pose
    // (the additive reference and the retarget's reference).
    SkeletonPose* m_HumanLocal = nullptr;
    SkeletonPose* m_HumanLocalTwist = nullptr;
    SkeletonPose* m_HumanGlobal = nullptr;
    HumanPose* m_HumanPose = nullptr;
};

struct AvatarOutput {
    ValueArray* m_Values = nullptr;
    MotionOutput* m_Motion = nullptr;  // the frame's root motion, when the avatar has it
    // Humanoid: the avatar skeleton's local pose the human skeleton is
    // written into, the pose of the layers whose mask has the root and the
    // pose of every layer.
    SkeletonPose* m_SkeletonPose = nullptr;
    HumanPose* m_BaseHumanPose = nullptr;
    HumanPose* m_HumanPose = nullptr;
};

struct ClipMemorySet {
    uint32_t m_ClipCount = 0;
    ClipMemory** m_ClipMemories = nullptr;  // null for an entry without clip
    ClipOutput* m_ClipOutput = nullptr;
};

struct EvaluationConstant {
    const ValueArrayConstant* m_Values = nullptr;  // every animated value
    const ValueArray* m_DefaultValues = nullptr;   // the bound scene's values
    const ControllerConstant* m_Controller = nullptr;
    const AnimationSet* m_AnimationSet = nullptr;
    // The Animator's avatar blob and, per avatar node, the value indices of
    // its transform; with a generic root-motion bone also per layer whether
    // the layer drives the bone. Null without an avatar.
    const AvatarConstant* m_Avatar = nullptr;
    const SkeletonNodeValueIndex* m_SkeletonNodeMap = nullptr;
    const uint8_t* m_LayerRootFlags = nullptr;
    uint32_t m_LayerRootFlagCount = 0;
    bool m_GenericRootMotion = false;
    // The avatar's human, once the humanoid records are bound; else null.
    const Human* m_Human = nullptr;
};

// The evaluation moves a generic root-motion bone's motion into the root.
inline bool HasGenericRootMotion(const EvaluationConstant& constant) {
    return constant.m_GenericRootMotion && constant.m_Avatar && constant.m_SkeletonNodeMap;
}
// The evaluation poses a human body (its records are bound).
inline bool IsHumanoidEvaluation(const EvaluationConstant& constant) {
    return constant.m_Human != nullptr && constant.m_Avatar != nullptr;
}

AvatarInput* CreateAvatarInput(memory::Allocator& allocator);
void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator);
// One zeroed goto request per layer.
bool CreateGotoStateInfos(AvatarInput& input, uint32_t layerCount, memory::Allocator& allocator);
AvatarMemory* CreateAvatarMemory(memory::Allocator& allocator);
void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator);
AvatarWorkspace* CreateAvatarWorkspace(memory::Allocator& allocator);
void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator);
AvatarOutput* CreateAvatarOutput(memory::Allocator& allocator);
void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator);

ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const ValueArrayConstant* values,
                                         memory::Allocator& allocator);
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& controller, const AnimationSet& set,
                                               const ValueArrayConstant* values, memory::Allocator& allocator);
void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator);
// Per clip entry with a constant: the entry's curve count when
// useEntryCurveCount is set, else every curve of the clip.
ClipMemorySet* CreateClipMemorySet(const AnimationSet& set, bool useEntryCurveCount, memory::Allocator& allocator);
void DestroyClipMemorySet(ClipMemorySet* set, memory::Allocator& allocator);

// Advances every state machine by the input's delta time and resets the
// triggers whose transitions completed, once every machine has seen them.
void EvaluateStateMachines(const AvatarInput& input, AvatarMemory& memory, AvatarWorkspace& workspace,
                           const ControllerConstant* controller, const AnimationSet& set);

// Fills the value array from the sampled curves of one clip; values the
// clip does not animate take their defaults and leave the mask clear.
void ValuesFromClip(const ValueArray& defaults, const float* curves, const AnimationSetClip& clip, int32_t stride,
                    ValueArray& values, ValueArrayMask& mask);
void ValueDeltasFromClip(const ClipMuscleConstant& constant, const AnimationSetClip& clip, const ValueArrayMask& mask,
                         ValueArray& start, ValueArray& stop);
// True when the override array holds the layer's values (its single
// full-weight slot, or the blend of an override layer's slots).
// layerMaskFull says the layer mask keeps every value, so that the blend need
// not read it.
bool BlendLayerValues(const ValueArray& defaults, const ValueArrayMask& layerMask, SlotArrays& slots,
                      uint32_t slotCount, ValueArray& output, BlendingState* copyTarget, ValueArray* overrideValues,
                      bool additive, bool layerMaskFull = false);

enum class StateSelector { kCurrent, kNext };
// Samples the state's clips into slots from slot on. With blendInto, for a
// layer whose slots end with this state's (none after it, none copied), a
// non-additive dense-vector clip that fills the second and last slot is
// blended with the first into blendInto as BlendLayerValues would blend the
// two, without storing the second slot's values; blended tells whether
// that happened.
void EvaluateStateClips(const EvaluationConstant& constant, const AvatarInput& input, uint32_t layerIndex,
                        bool additive, StateSelector selector, uint32_t& slot, float stateWeight,
                        AvatarWorkspace& workspace, ValueArray* overrideValues, ClipMemorySet& clipMemories,
                        ValueArray* blendInto = nullptr, bool* blended = nullptr);
uint32_t EvaluateLayer(const EvaluationConstant& constant, const AvatarInput& input, uint32_t layerIndex,
                       BlendingState& result, AvatarMemory& memory, AvatarWorkspace& workspace,
                       ValueArray* overrideValues, ClipMemorySet& clipMemories, bool& overrideUsed);
void EvaluateAnimation(const EvaluationConstant& constant, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace, ClipMemorySet& clipMemories);

// The avatar memory's whole tree as one relocatable blob, through the blob
// writer: every record in field order, depth first, each record or array an
// offset pointer reaches placed after the record that refers to it at its
// own alignment (8 for counts and offset pointers, 16 with xform or float4,
// 4 for 32-bit scalars, 1 for bools), the root first. With the writer's
// byte swapping every multi-byte scalar is swapped.
void TransferAvatarMemory(const AvatarMemory& memory, BlobWriter& writer);
// A deep copy of an avatar memory and everything it reaches in one block of
// the target allocator (alignment 16): the blob of TransferAvatarMemory in
// the running machine's order, written into a temporary buffer and copied
// into a block of exactly its size. size receives the block's byte count;
// null when the allocator gives no block. The copy is freed as one block.
AvatarMemory* CloneAvatarMemory(const AvatarMemory& memory, memory::Allocator& target, uint32_t& size);

// The root-motion records of an evaluation with a generic root: per-slot,
// layer, interrupted-transition and output motions and the chain's scratch
// poses. False when the allocator ran out.
bool CreateRootMotionRecords(const EvaluationConstant& constant, ControllerMemory& memory,
                             ControllerWorkspace& workspace, AvatarWorkspace& avatarWorkspace, AvatarOutput& output,
                             memory::Allocator& allocator);
// Makes the root-motion bone in values relative to the root transform.
void MakeRootMotionBoneRelative(const EvaluationConstant& constant, const xform& root, ValueArray& values,
                                SkeletonPose& local, SkeletonPose& global);
// The start, stop and slot values made relative to the slot's motion.
void ComputeGenericRootMotion(const EvaluationConstant& constant, const MotionOutput& motion, ValueArray& values,
                              AvatarWorkspace& workspace);
void BlendLayerMotions(const MotionOutput* motions, const float* weights, uint32_t count, MotionOutput& output,
                       MotionOutput* copyTarget, bool generic, bool human, const HumanPoseMask& mask);
void BlendMotionLayer(const MotionOutput& layer, uint32_t layerIndex, bool additive, MotionOutput& output,
                      bool drivesRoot, bool human, const HumanPoseMask& mask, float weight);
// The human-pose counterparts: the slots' poses into a layer's, and a
// layer's into the frame's human pose and (when the mask has the root) its
// base pose; hand bits stay only for hands the human has.
void BlendLayerHumanPoses(const HumanPose* poses, const float* weights, uint32_t count, HumanPose& output,
                          HumanPose* copyTarget);
void BlendHumanPoseLayer(const Human& human, const HumanPose& layer, HumanPoseMask mask, uint32_t layerIndex,
                         bool additive, HumanPose& output, HumanPose& baseOutput, float weight);
// Moves the avatar transform by the frame's root motion (humanScale for a
// humanoid, 1 otherwise).
void UpdateAvatarX(const MotionOutput& motion, float humanScale, AvatarMemory& memory);

// The humanoid records of an evaluation whose avatar has a human: per-slot,
// layer and interrupted-transition motions and poses, the output motion and
// poses, the avatar-skeleton output pose and the human skeleton's scratch
// poses. Sets the constant's human. False when the allocator ran out.
bool CreateHumanoidRecords(EvaluationConstant& constant, ControllerMemory& memory, ControllerWorkspace& workspace,
                           AvatarWorkspace& avatarWorkspace, AvatarOutput& output, memory::Allocator& allocator);
// The frame's human pose as the human skeleton's local pose in the avatar's
// space (its base pose placing the hips, with two or more layers the human
// pose giving the limbs), then the feet stabilised when the state asks.
void EvaluateHumanRetarget(const EvaluationConstant& constant, const AvatarInput& input, AvatarOutput& output,
                           AvatarMemory& memory, AvatarWorkspace& workspace);
// Look-at and goal IK on the human skeleton's pose when any weight asks for
// it; the feet goals become the feet of the next frame and every weight is
// cleared for the next pass.
void EvaluateHumanoidIK(const EvaluationConstant& constant, AvatarOutput& output, AvatarMemory& memory,
                        AvatarWorkspace& workspace);
// The human skeleton's pose, its limb twist spread, into the output
// avatar-skeleton pose over the bind pose, the avatar transform at node 0.
void WriteHumanSkeletonPose(const EvaluationConstant& constant, AvatarOutput& output, const AvatarMemory& memory,
                            AvatarWorkspace& workspace);

}  // namespace kinetra
