#include "Runtime/Animation/Kinetra/StateMachine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kinetra {

namespace {

using memory::FreeBlock;
using memory::NewArray;

bool CreateStateOutput(StateOutput& output, uint32_t motionSetCount, uint32_t leafCapacity,
                       memory::Allocator& allocator) {
    if (motionSetCount == 0) return true;
    output.m_LeafLists = NewArray<LeafList>(allocator, motionSetCount);
    if (!output.m_LeafLists) return false;
    for (uint32_t i = 0; i < motionSetCount && leafCapacity != 0; ++i) {
        LeafList& list = output.m_LeafLists[i];
        list.m_ClipIndices = NewArray<uint32_t>(allocator, leafCapacity);
        list.m_Weights = NewArray<float>(allocator, leafCapacity);
        list.m_CycleOffsets = NewArray<float>(allocator, leafCapacity);
        list.m_Reverse = NewArray<uint8_t>(allocator, leafCapacity);
        list.m_Mirror = NewArray<uint8_t>(allocator, leafCapacity);
        if (list.m_ClipIndices && list.m_Weights && list.m_CycleOffsets && list.m_Reverse && list.m_Mirror)
            list.m_Capacity = leafCapacity;
    }
    return true;
}

void DestroyStateOutput(StateOutput& output, uint32_t motionSetCount, memory::Allocator& allocator) {
    if (!output.m_LeafLists) return;
    for (uint32_t i = 0; i < motionSetCount; ++i) {
        LeafList& list = output.m_LeafLists[i];
        FreeBlock(allocator, list.m_ClipIndices);
        FreeBlock(allocator, list.m_Weights);
        FreeBlock(allocator, list.m_CycleOffsets);
        FreeBlock(allocator, list.m_Reverse);
        FreeBlock(allocator, list.m_Mirror);
    }
    FreeBlock(allocator, output.m_LeafLists);
    output.m_LeafLists = nullptr;
}

void ClearLeafLists(StateOutput& output, uint32_t motionSetCount) {
    if (!output.m_LeafLists) return;
    for (uint32_t i = 0; i < motionSetCount; ++i) output.m_LeafLists[i].m_Count = 0;
}

const ValueConstant* FindParameter(const ValueArrayConstant* constant, uint32_t id) {
    int32_t index = FindValueIndex(constant, id);
    return index < 0 ? nullptr : &constant->m_ValueArray.Get()[index];
}

bool ReadBool(const ValueArray& values, const ValueConstant& parameter, bool& value) {
    if (GetValueGroup(parameter.m_Type) != kBoolGroup || parameter.m_Index >= values.m_BoolCount) return false;
    value = values.m_BoolValues.Get()[parameter.m_Index];
    return true;
}

bool ReadInt(const ValueArray& values, const ValueConstant& parameter, int32_t& value) {
    if (parameter.m_Type != kIntType || parameter.m_Index >= values.m_IntCount) return false;
    value = values.m_IntValues.Get()[parameter.m_Index];
    return true;
}

// Int and float parameters compared as floats; any other type has no value.
bool ReadNumber(const ValueArray& values, const ValueConstant& parameter, float& value) {
    if (parameter.m_Type == kIntType) {
        int32_t i = 0;
        if (!ReadInt(values, parameter, i)) return false;
        value = float(i);
        return true;
    }
    if (parameter.m_Type != kFloatType || parameter.m_Index >= values.m_FloatCount) return false;
    value = values.m_FloatValues.Get()[parameter.m_Index];
    return true;
}

bool ExitTimeReached(float e, float p, float c, float& excess) {
    if (e > 1.0f) {
        if (p < e && e <= c) {
            excess = c - e;
            return true;
        }
        return false;
    }
    float a = std::fmod(p, 1.0f);
    float b = std::fmod(c, 1.0f);
    if (a <= b) {
        if (a < e && e <= b) {
            excess = b - e;
            return true;
        }
        return false;
    }
    if (a - 1.0f < e && e <= b) {
        excess = b - e;
        return true;
    }
    if (a < e && e <= b + 1.0f) {
        excess = b + 1.0f - e;
        return true;
    }
    return false;
}

bool ConditionHolds(const ConditionConstant& condition, const TransitionContext& context, float& excess) {
    if (condition.m_ConditionMode == kConditionExitTime)
        return ExitTimeReached(condition.m_ExitTime, context.m_PreviousTime, context.m_Time, excess);
    if (condition.m_ConditionMode == 0 || condition.m_ConditionMode > kConditionNotEqual || !context.m_Values)
        return false;
    const ValueConstant* parameter = FindParameter(context.m_ValueConstant, condition.m_EventID);
    if (!parameter) return false;
    const ValueArray& values = *context.m_Values;
    switch (condition.m_ConditionMode) {
        case kConditionIf:
        case kConditionIfNot: {
            bool value = false;
            if (!ReadBool(values, *parameter, value)) return false;
            return condition.m_ConditionMode == kConditionIf ? value : !value;
        }
        case kConditionGreater:
        case kConditionLess: {
            float value = 0;
            if (!ReadNumber(values, *parameter, value)) return false;
            return condition.m_ConditionMode == kConditionGreater ? value > condition.m_EventThreshold
                                                                  : value < condition.m_EventThreshold;
        }
        case kConditionEquals:
        case kConditionNotEqual: {
            int32_t value = 0;
            if (!ReadInt(values, *parameter, value)) return false;
            bool equal = float(value) == condition.m_EventThreshold;
            return condition.m_ConditionMode == kConditionEquals ? equal : !equal;
        }
    }
    return false;
}

void MarkTriggers(const TransitionConstant& transition, const ValueArrayConstant* constant,
                  StateMachineWorkspace& workspace) {
    if (!workspace.m_TriggerResetFlags) return;
    for (uint32_t i = 0; i < transition.m_ConditionConstantArray.count; ++i) {
        const ConditionConstant* condition = transition.m_ConditionConstantArray[i];
        if (!condition || condition->m_ConditionMode != kConditionIf) continue;
        const ValueConstant* parameter = FindParameter(constant, condition->m_EventID);
        if (parameter && parameter->m_Type == kTriggerType && parameter->m_Index < workspace.m_TriggerResetCount)
            workspace.m_TriggerResetFlags[parameter->m_Index] = 1;
    }
}

}  // namespace

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator) {
    StateMachineMemory* memory = Construct<StateMachineMemory>(allocator);
    if (!memory) return nullptr;
    memory->m_MotionSetAutoWeightArray.Set(NewArray<float>(allocator, constant.m_MotionSetCount));
    memory->m_MotionSetCount = memory->m_MotionSetAutoWeightArray ? constant.m_MotionSetCount : 0;
    memory->m_CurrentStateIndex = constant.m_DefaultState;
    return memory;
}

void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator) {
    if (!memory) return;
    FreeBlock(allocator, memory->m_MotionSetAutoWeightArray.Get());
    allocator.Deallocate(memory);
}

StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& constant, uint32_t leafCapacity,
                                             memory::Allocator& allocator) {
    StateMachineOutput* output = Construct<StateMachineOutput>(allocator);
    if (!output) return nullptr;
    if (CreateStateOutput(output->m_Source, constant.m_MotionSetCount, leafCapacity, allocator) &&
        CreateStateOutput(output->m_Destination, constant.m_MotionSetCount, leafCapacity, allocator))
        output->m_MotionSetCount = constant.m_MotionSetCount;
    return output;
}

void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator) {
    if (!output) return;
    DestroyStateOutput(output->m_Source, output->m_MotionSetCount, allocator);
    DestroyStateOutput(output->m_Destination, output->m_MotionSetCount, allocator);
    allocator.Deallocate(output);
}

StateMachineWorkspace* CreateStateMachineBlendTreeWorkspace(const StateMachineConstant& constant,
                                                            uint32_t leafCapacity, memory::Allocator& allocator) {
    StateMachineWorkspace* workspace = Construct<StateMachineWorkspace>(allocator);
    if (!workspace) return nullptr;
    workspace->m_BlendTrees = CreateBlendTreeWorkspaceSet(constant.m_MotionSetCount,
                                                          GetStateMachineNodeCapacity(constant), leafCapacity, allocator);
    return workspace;
}

void DestroyStateMachineBlendTreeWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator) {
    if (!workspace) return;
    DestroyBlendTreeWorkspaceSet(workspace->m_BlendTrees, allocator);
    allocator.Deallocate(workspace);
}

int32_t FindStateIndex(const StateMachineConstant& constant, uint32_t id) {
    for (uint32_t i = 0; i < constant.m_StateConstantArray.count; ++i) {
        const StateConstant* state = constant.m_StateConstantArray[i];
        if (state && (state->m_PathID == id || state->m_NameID == id)) return int32_t(i);
    }
    return -1;
}

const TransitionConstant* GetTransitionConstant(const StateMachineConstant& constant, const StateConstant& state,
                                                uint32_t id) {
    if (id < kAnyStateTransitionBase)
        return id < state.m_TransitionConstantArray.count ? state.m_TransitionConstantArray[id] : nullptr;
    if (id < kGotoTransitionId) {
        uint32_t k = id - kAnyStateTransitionBase;
        return k < constant.m_AnyStateTransitionConstantArray.count ? constant.m_AnyStateTransitionConstantArray[k]
                                                                     : nullptr;
    }
    return nullptr;
}

void EvaluateTransitionConditions(const TransitionConstant& transition, const TransitionContext& context,
                                  TransitionResult& result) {
    result = {};
    uint32_t count = transition.m_ConditionConstantArray.count;
    if (count == 0) return;
    float excess = 0.0f;
    for (uint32_t i = 0; i < count; ++i) {
        const ConditionConstant* condition = transition.m_ConditionConstantArray[i];
        if (!condition || !ConditionHolds(*condition, context, excess)) return;
    }
    result.m_Fired = true;
    result.m_Excess = excess;
}

namespace {
// A state's evaluation, inline into the machine's: it runs for every machine
// every frame.
[[gnu::always_inline]] inline void EvaluateStateOf(const ValueArrayConstant* values, const StateConstant& state,
                                                   const StateMachineInput& input, StateMachineMemory& memory,
                                                   StateResult& result, BlendTreeWorkspaceSet& set, bool isCurrent,
                                                   const ClipSetView& clips) {
    StateOutput& output = *result.m_Output;
    ClearLeafLists(output, set.m_MotionSetCount);
    output.m_IKOnFeet = state.m_IKOnFeet;

    float treeDuration = EvaluateStateBlendTrees(state, output, set, values, input.m_Values,
                                                 input.m_MotionSetTimingWeights, clips, 1.0f);
    float speed = std::fabs(state.m_Speed);
    float d;
    if (speed == 0.0f)
        // A stopped state lasts forever, or reports 0 when its clips have no
        // length; its time stands still either way.
        d = treeDuration == 0.0f ? 0.0f : std::numeric_limits<float>::infinity();
    else
        // At speed 1 (the usual) the quotient is the duration itself.
        d = speed == 1.0f ? treeDuration : treeDuration / speed;
    result.m_Duration = d;
    float f = d == 0.0f ? 1.0f : d;
    float advance = speed == 0.0f ? 0.0f : input.m_DeltaTime / f;

    float time, previous;
    GotoStateInfo* request = input.m_GotoState;
    if (memory.m_ActiveGotoState && request && request->m_StateID == 0) {
        time = request->m_NormalizedTime + (speed == 0.0f ? 0.0f : request->m_StartExcess / f);
        previous = time - advance;
        memory.m_ActiveGotoState = false;
        request->m_StartExcess = 0.0f;
    } else {
        previous = isCurrent ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
        time = previous + advance;
    }
    output.m_NormalizedTime = time;
    output.m_PreviousNormalizedTime = previous;
    if (isCurrent) {
        memory.m_CurrentStatePreviousTime = time;
        memory.m_CurrentStateDuration = d;
    } else {
        memory.m_NextStatePreviousTime = time;
        memory.m_NextStateDuration = d;
    }
}
}  // namespace

void EvaluateState(const ValueArrayConstant* values, const StateConstant& state, const StateMachineInput& input,
                   StateMachineMemory& memory, StateResult& result, BlendTreeWorkspaceSet& set, bool isCurrent,
                   const ClipSetView& clips) {
    EvaluateStateOf(values, state, input, memory, result, set, isCurrent, clips);
}

void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& machineInput,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                          const ClipSetView& clips) {
    uint32_t motionSets = std::min(output.m_MotionSetCount, memory.m_MotionSetCount);
    output.m_BlendFactor = 0.0f;
    ClearLeafLists(output.m_Source, output.m_MotionSetCount);
    ClearLeafLists(output.m_Destination, output.m_MotionSetCount);

    uint32_t stateCount = constant.m_StateConstantArray.count;
    const StateConstant* current =
        memory.m_CurrentStateIndex < stateCount ? constant.m_StateConstantArray[memory.m_CurrentStateIndex] : nullptr;
    if (stateCount == 0 || !current || !workspace.m_BlendTrees) {
        for (uint32_t i = 0; i < memory.m_MotionSetCount; ++i) memory.m_MotionSetAutoWeightArray[i] = 0.0f;
        return;
    }

    // A machine always has a request record to start taken transitions from.
    GotoStateInfo localRequest;
    StateMachineInput input = machineInput;
    if (!input.m_GotoState) input.m_GotoState = &localRequest;
    GotoStateInfo& request = *input.m_GotoState;
    const ValueArrayConstant* values = workspace.m_Values;
    BlendTreeWorkspaceSet& trees = *workspace.m_BlendTrees;

    StateResult source{0.0f, &output.m_Source};
    EvaluateStateOf(values, *current, input, memory, source, trees, true, clips);
    float D = source.m_Duration;

    bool wasInTransition = memory.m_InTransition;
    uint32_t runningId = memory.m_TransitionId;
    const TransitionConstant* running =
        wasInTransition ? GetTransitionConstant(constant, *current, runningId) : nullptr;

    for (uint32_t i = 0; i < motionSets; ++i)
        memory.m_MotionSetAutoWeightArray[i] = output.m_Source.m_LeafLists[i].m_Count != 0 ? 1.0f : 0.0f;

    bool taken = false;
    float takenExcess = 0.0f;
    bool startedGoto = false;
    if (memory.m_ActiveGotoState) {
        int32_t m = FindStateIndex(constant, request.m_StateID);
        if (m >= 0) {
            memory.m_ActiveGotoState = false;
            memory.m_InTransition = true;
            memory.m_NextStateIndex = uint32_t(m);
            memory.m_TransitionId = kGotoTransitionId;
            memory.m_TransitionDuration = request.m_TransitionDuration;
            memory.m_TransitionOffset = request.m_NormalizedTime;
            memory.m_TransitionTime = request.m_TransitionTime;
            memory.m_NextStatePreviousTime = request.m_TransitionTime + request.m_NormalizedTime;
            memory.m_InInterruptedTransition = wasInTransition;
            startedGoto = true;
        }
    }

    if (!startedGoto && memory.m_TransitionId != kGotoTransitionId) {
        uint32_t anyCount = constant.m_AnyStateTransitionConstantArray.count;
        uint32_t ownCount = current->m_TransitionConstantArray.count;
        if (wasInTransition) {
            if (running && running->m_Atomic) {
                anyCount = ownCount = 0;
            } else if (runningId < kAnyStateTransitionBase) {
                ownCount = std::min(ownCount, runningId);
            } else if (runningId < kGotoTransitionId) {
                anyCount = std::min(anyCount, runningId - kAnyStateTransitionBase);
                ownCount = 0;
            }
        }
        TransitionContext context{values, input.m_Values, D, output.m_Source.m_PreviousNormalizedTime,
                                  output.m_Source.m_NormalizedTime};
        auto tryTake = [&](const TransitionConstant* transition, uint32_t id) {
            if (!transition) return false;
            TransitionResult result;
            EvaluateTransitionConditions(*transition, context, result);
            if (!result.m_Fired) return false;
            if (!transition->m_CanTransitionToSelf && transition->m_DestinationState == memory.m_CurrentStateIndex)
                return false;
            memory.m_InTransition = true;
            memory.m_NextStateIndex = transition->m_DestinationState;
            memory.m_TransitionId = id;
            memory.m_TransitionDuration = transition->m_TransitionDuration;
            memory.m_TransitionOffset = transition->m_TransitionOffset;
            memory.m_TransitionTime = 0.0f;
            memory.m_InInterruptedTransition = wasInTransition;
            memory.m_ActiveGotoState = true;
            request.m_StateID = 0;
            request.m_NormalizedTime = transition->m_TransitionOffset;
            request.m_StartExcess = result.m_Excess * memory.m_CurrentStateDuration;
            taken = true;
            takenExcess = result.m_Excess;
            return true;
        };
        for (uint32_t k = 0; k < anyCount && !taken; ++k)
            tryTake(constant.m_AnyStateTransitionConstantArray[k], kAnyStateTransitionBase + k);
        for (uint32_t k = 0; k < ownCount && !taken; ++k) tryTake(current->m_TransitionConstantArray[k], k);
    }

    if (!memory.m_InTransition) return;
    const StateConstant* next =
        memory.m_NextStateIndex < stateCount ? constant.m_StateConstantArray[memory.m_NextStateIndex] : nullptr;
    if (!next) {
        // A destination outside the machine cannot be entered.
        memory.m_InTransition = false;
        memory.m_TransitionId = 0;
        memory.m_ActiveGotoState = false;
        return;
    }
    float delta = taken ? 0.0f : input.m_DeltaTime / (D == 0.0f ? 1.0f : D);
    float step = memory.m_TransitionDuration == 0.0f ? 1.0f : (delta + takenExcess) / memory.m_TransitionDuration;
    memory.m_TransitionTime += step;
    output.m_BlendFactor = std::clamp(memory.m_TransitionTime, 0.0f, 1.0f);

    StateResult destination{0.0f, &output.m_Destination};
    EvaluateStateOf(values, *next, input, memory, destination, trees, false, clips);

    for (uint32_t i = 0; i < motionSets; ++i) {
        bool fromSource = output.m_Source.m_LeafLists[i].m_Count != 0;
        bool fromDestination = output.m_Destination.m_LeafLists[i].m_Count != 0;
        if (fromSource && !fromDestination) memory.m_MotionSetAutoWeightArray[i] = 1.0f - output.m_BlendFactor;
        else if (!fromSource && fromDestination) memory.m_MotionSetAutoWeightArray[i] = output.m_BlendFactor;
    }

    if (memory.m_TransitionTime >= 1.0f) {
        if (const TransitionConstant* completed = GetTransitionConstant(constant, *current, memory.m_TransitionId))
            MarkTriggers(*completed, values, workspace);
        memory.m_InTransition = false;
        memory.m_TransitionTime = 0.0f;
        memory.m_TransitionId = 0;
        memory.m_TransitionDuration = 0.0f;
        memory.m_TransitionOffset = 0.0f;
        memory.m_CurrentStateIndex = memory.m_NextStateIndex;
        memory.m_InInterruptedTransition = false;
        memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
        memory.m_CurrentStateDuration = memory.m_NextStateDuration;
        output.m_BlendFactor = 1.0f;
    }
}

}  // namespace kinetra
