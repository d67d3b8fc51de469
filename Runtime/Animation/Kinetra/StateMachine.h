#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/BlendTree.h"
#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/Animation/Kinetra/Memory.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"

// State machines: per frame, advance the current state, take at most one
// transition (any-state ones first, then the state's own, each in priority
// order), advance the running one and evaluate its destination, and when it
// completes switch states and mark the triggers it tested for reset.
namespace kinetra {

enum ConditionMode : uint32_t {
    kConditionIf = 1,
    kConditionIfNot = 2,
    kConditionGreater = 3,
    kConditionLess = 4,
    kConditionExitTime = 5,
    kConditionEquals = 6,
    kConditionNotEqual = 7,
};

// Identifiers of the running transition.
inline constexpr uint32_t kAnyStateTransitionBase = 20000;
inline constexpr uint32_t kGotoTransitionId = 30000;

struct StateMachineMemory {
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    uint32_t m_CurrentStateIndex = 0;
    uint32_t m_NextStateIndex = 0;
    uint32_t m_TransitionId = 0;
    float m_CurrentStatePreviousTime = 0;
    float m_NextStatePreviousTime = 0;
    float m_CurrentStateDuration = 0;
    float m_NextStateDuration = 0;
    float m_ExitStateDuration = 0;
    float m_TransitionTime = 0;
    float m_TransitionDuration = 0;
    float m_TransitionOffset = 0;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_ActiveGotoState = false;
};

// A layer's goto request. State ID 0 starts the destination of a transition
// taken this frame.
struct GotoStateInfo {
    uint32_t m_StateID = 0;
    float m_NormalizedTime = 0;
    float m_TransitionDuration = 0;
    float m_TransitionTime = 0;
    float m_StartExcess = 0;
};

struct StateMachineInput {
    float m_DeltaTime = 0;
    const ValueArray* m_Values = nullptr;
    const float* m_MotionSetTimingWeights = nullptr;
    GotoStateInfo* m_GotoState = nullptr;
};

struct StateMachineOutput {
    float m_BlendFactor = 0;
    StateOutput m_Source;
    StateOutput m_Destination;
    uint32_t m_MotionSetCount = 0;
};

struct StateMachineWorkspace {
    BlendTreeWorkspaceSet* m_BlendTrees = nullptr;
    const ValueArrayConstant* m_Values = nullptr;
    uint8_t* m_TriggerResetFlags = nullptr;  // one per bool slot; set only
    uint32_t m_TriggerResetCount = 0;
};

struct TransitionContext {
    const ValueArrayConstant* m_ValueConstant = nullptr;
    const ValueArray* m_Values = nullptr;
    float m_StateDuration = 0;
    float m_PreviousTime = 0;
    float m_Time = 0;
};

struct TransitionResult {
    bool m_Fired = false;
    float m_Excess = 0;
};

struct StateResult {
    float m_Duration = 0;
    StateOutput* m_Output = nullptr;
};

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator);
void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator);
StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& constant, uint32_t leafCapacity,
                                             memory::Allocator& allocator);
void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator);
StateMachineWorkspace* CreateStateMachineBlendTreeWorkspace(const StateMachineConstant& constant,
                                                            uint32_t leafCapacity, memory::Allocator& allocator);
void DestroyStateMachineBlendTreeWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator);

// The first state whose path ID or name ID is id; -1 when none.
int32_t FindStateIndex(const StateMachineConstant& constant, uint32_t id);
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& constant, const StateConstant& state,
                                                uint32_t transitionId);

void EvaluateTransitionConditions(const TransitionConstant& transition, const TransitionContext& context,
                                  TransitionResult& result);
void EvaluateState(const ValueArrayConstant* values, const StateConstant& state, const StateMachineInput& input,
                   StateMachineMemory& memory, StateResult& result, BlendTreeWorkspaceSet& set, bool isCurrent,
                   const ClipSetView& clips);
void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                          const ClipSetView& clips);

}  // namespace kinetra
