#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Animation/Kinetra/BlendTree.h"
#include "Runtime/Animation/Kinetra/ClipMuscle.h"
#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/Animation/Kinetra/Memory.h"
#include "Runtime/Animation/Kinetra/StateMachine.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"

// Hand-built Kinetra constants for the blend-tree, state-machine and
// evaluation tests: every record comes from one chained allocator.
namespace KinetraFixture {
using namespace kinetra;
using kinetra::memory::Allocator;
using kinetra::memory::ChainedAllocator;

template <class T>
void SetRecords(Allocator& allocator, RecordArray<T>& array, uint32_t count) {
    ResizeArray(allocator, array.count, array.elements, count);
    for (uint32_t i = 0; i < count; ++i) array.elements.Get()[i].Set(Construct<T>(allocator));
}

template <class T>
T* SetArray(Allocator& allocator, uint32_t& count, OffsetPtr<T>& elements, const std::vector<T>& values) {
    ResizeArray(allocator, count, elements, uint32_t(values.size()));
    for (size_t i = 0; i < values.size(); ++i) elements.Get()[i] = values[i];
    return elements.Get();
}

struct ParameterDesc {
    uint32_t id;
    uint32_t type;
};

// Parameters in order, each indexed inside its group.
inline ValueArrayConstant* MakeParameters(Allocator& allocator, const std::vector<ParameterDesc>& descs) {
    ValueArrayConstant* constant = CreateValueArrayConstant(kNoneType, uint32_t(descs.size()), allocator);
    uint32_t next[kGroupCount] = {};
    for (size_t i = 0; i < descs.size(); ++i) {
        ValueConstant& entry = constant->m_ValueArray.Get()[i];
        entry.m_ID = descs[i].id;
        entry.m_Type = descs[i].type;
        ValueGroup group = GetValueGroup(descs[i].type);
        entry.m_Index = group == kNoGroup ? 0 : next[group]++;
    }
    return constant;
}

// Clips of the given lengths (seconds), seen as an animation set.
struct ClipTable {
    explicit ClipTable(const std::vector<float>& lengths) : clips(new ClipMuscleConstant[lengths.size()]) {
        for (size_t i = 0; i < lengths.size(); ++i) {
            clips[i].m_StartTime = 0;
            clips[i].m_StopTime = lengths[i];
            pointers.push_back(&clips[i]);
        }
    }
    ClipSetView View() const {
        return {reinterpret_cast<const uint8_t*>(pointers.data()), sizeof(const ClipMuscleConstant*),
                uint32_t(pointers.size())};
    }
    std::unique_ptr<ClipMuscleConstant[]> clips;
    std::vector<const ClipMuscleConstant*> pointers;
};

struct ConditionDesc {
    uint32_t mode;
    uint32_t parameter = 0;
    float threshold = 0;
    float exitTime = 0;
};

struct TransitionDesc {
    uint32_t destination;
    std::vector<ConditionDesc> conditions;
    float duration = 0.25f;
    float offset = 0;
    bool atomic = false;
    bool canTransitionToSelf = false;
};

inline void SetTransitions(Allocator& allocator, RecordArray<TransitionConstant>& array,
                           const std::vector<TransitionDesc>& descs) {
    SetRecords(allocator, array, uint32_t(descs.size()));
    for (size_t t = 0; t < descs.size(); ++t) {
        TransitionConstant& transition = *array[uint32_t(t)];
        transition.m_DestinationState = descs[t].destination;
        transition.m_TransitionDuration = descs[t].duration;
        transition.m_TransitionOffset = descs[t].offset;
        transition.m_Atomic = descs[t].atomic;
        transition.m_CanTransitionToSelf = descs[t].canTransitionToSelf;
        SetRecords(allocator, transition.m_ConditionConstantArray, uint32_t(descs[t].conditions.size()));
        for (size_t c = 0; c < descs[t].conditions.size(); ++c) {
            ConditionConstant& condition = *transition.m_ConditionConstantArray[uint32_t(c)];
            condition.m_ConditionMode = descs[t].conditions[c].mode;
            condition.m_EventID = descs[t].conditions[c].parameter;
            condition.m_EventThreshold = descs[t].conditions[c].threshold;
            condition.m_ExitTime = descs[t].conditions[c].exitTime;
        }
    }
}

// A one-motion-set state whose tree is one leaf playing clip clipIndex of
// the set (clip ID 100 + clipIndex). Name ID 1 + stateIndex, path ID
// 1000 + stateIndex.
inline void MakeSingleClipState(Allocator& allocator, StateConstant& state, uint32_t stateIndex, uint32_t clipIndex) {
    state.m_NameID = 1 + stateIndex;
    state.m_PathID = 1000 + stateIndex;
    state.m_MotionSetCount = 1;
    ResizeArray(allocator, state.m_MotionSetCount, state.m_BlendTreeConstantIndexArray, 1);
    state.m_BlendTreeConstantIndexArray.Get()[0] = 0;
    uint32_t count = 1;
    ResizeArray(allocator, count, state.m_LeafInfoArray, 1);
    LeafInfoConstant& info = state.m_LeafInfoArray.Get()[0];
    SetArray<uint32_t>(allocator, info.m_Count, info.m_IDArray, {100 + clipIndex});
    info.m_IndexOffset = clipIndex;
    SetRecords(allocator, state.m_BlendTreeConstantArray, 1);
    BlendTreeConstant& tree = *state.m_BlendTreeConstantArray[0];
    SetRecords(allocator, tree.m_NodeArray, 1);
    tree.m_NodeArray[0]->m_ClipID = 100 + clipIndex;
    tree.m_NodeArray[0]->m_Duration = 1;
}

// A machine of stateCount single-clip states, state s playing clip s.
inline StateMachineConstant* MakeMachine(Allocator& allocator, uint32_t stateCount) {
    StateMachineConstant* machine = Construct<StateMachineConstant>(allocator);
    machine->m_MotionSetCount = 1;
    SetRecords(allocator, machine->m_StateConstantArray, stateCount);
    for (uint32_t s = 0; s < stateCount; ++s) MakeSingleClipState(allocator, *machine->m_StateConstantArray[s], s, s);
    return machine;
}

// One machine with its run-time records, its parameters and one goto request.
struct MachineRun {
    MachineRun(uint32_t stateCount, const std::vector<ParameterDesc>& parameters, std::vector<float> clipLengths = {})
        : clips(clipLengths.empty() ? std::vector<float>(stateCount, 1.0f) : clipLengths) {
        machine = MakeMachine(allocator, stateCount);
        constant = MakeParameters(allocator, parameters);
        values = CreateValueArray(constant, allocator);
    }
    // After the machine's constant is final.
    void Start(uint32_t leafCapacity = 4) {
        memory = CreateStateMachineMemory(*machine, allocator);
        output = CreateStateMachineOutput(*machine, leafCapacity, allocator);
        workspace = CreateStateMachineBlendTreeWorkspace(*machine, leafCapacity, allocator);
        flags.assign(values->m_BoolCount + 1, 0);
        workspace->m_Values = constant;
        workspace->m_TriggerResetFlags = flags.data();
        workspace->m_TriggerResetCount = values->m_BoolCount;
    }
    void Step(float delta) {
        StateMachineInput input{delta, values, timing, &request};
        EvaluateStateMachine(*machine, input, *output, *memory, *workspace, clips.View());
    }
    bool& Bool(uint32_t slot) { return values->m_BoolValues.Get()[slot]; }

    ChainedAllocator allocator;
    ClipTable clips;
    StateMachineConstant* machine = nullptr;
    ValueArrayConstant* constant = nullptr;
    ValueArray* values = nullptr;
    StateMachineMemory* memory = nullptr;
    StateMachineOutput* output = nullptr;
    StateMachineWorkspace* workspace = nullptr;
    std::vector<uint8_t> flags;
    GotoStateInfo request;
    float timing[4] = {1, 0, 0, 0};
};

}  // namespace KinetraFixture
