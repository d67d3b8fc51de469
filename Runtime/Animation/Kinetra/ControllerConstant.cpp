#include "Runtime/Animation/Kinetra/ControllerConstant.h"

namespace kinetra {

namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;

template <class T>
bool AllRecordsPresent(const RecordArray<T>& array) {
    if (array.count != 0 && array.elements.IsNull()) return false;
    for (uint32_t i = 0; i < array.count; ++i)
        if (!array[i]) return false;
    return true;
}

bool IsBlendTreeValid(const BlendTreeConstant& tree) {
    if (!AllRecordsPresent(tree.m_NodeArray)) return false;
    for (uint32_t n = 0; n < tree.m_NodeArray.count; ++n) {
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[n];
        if (node.m_ChildCount != 0 && node.m_ChildIndices.IsNull()) return false;
        const uint32_t* children = node.m_ChildIndices.Get();
        for (uint32_t c = 0; c < node.m_ChildCount; ++c)
            if (children[c] <= n || children[c] >= tree.m_NodeArray.count) return false;
        if (node.m_ChildCount == 0) continue;
        if (node.m_BlendType == 0) {
            const Blend1dDataConstant* data = node.m_Blend1dData.Get();
            if (!data || data->m_ChildCount < node.m_ChildCount || data->m_ChildThresholdArray.IsNull()) return false;
        } else {
            const Blend2dDataConstant* data = node.m_Blend2dData.Get();
            if (!data || data->m_ChildPositionCount < node.m_ChildCount || data->m_ChildPositionArray.IsNull())
                return false;
            const MotionNeighborList* lists = data->m_ChildNeighborListArray.Get();
            if (data->m_ChildNeighborListCount != 0 && !lists) return false;
            for (uint32_t l = 0; l < data->m_ChildNeighborListCount; ++l) {
                if (lists[l].m_Count != 0 && lists[l].m_NeighborArray.IsNull()) return false;
                for (uint32_t k = 0; k < lists[l].m_Count; ++k)
                    if (lists[l].m_NeighborArray.Get()[k] >= node.m_ChildCount) return false;
            }
        }
    }
    return true;
}

bool AreTransitionsValid(const RecordArray<TransitionConstant>& transitions, uint32_t stateCount) {
    if (!AllRecordsPresent(transitions)) return false;
    for (uint32_t t = 0; t < transitions.count; ++t) {
        const TransitionConstant& transition = *transitions[t];
        if (transition.m_DestinationState >= stateCount) return false;
        if (!AllRecordsPresent(transition.m_ConditionConstantArray)) return false;
    }
    return true;
}

bool IsStateMachineValid(const StateMachineConstant& machine, uint32_t clipCount) {
    if (!AllRecordsPresent(machine.m_StateConstantArray)) return false;
    const uint32_t stateCount = machine.m_StateConstantArray.count;
    if (stateCount != 0 && machine.m_DefaultState >= stateCount) return false;
    if (!AreTransitionsValid(machine.m_AnyStateTransitionConstantArray, stateCount)) return false;
    for (uint32_t s = 0; s < stateCount; ++s) {
        const StateConstant& state = *machine.m_StateConstantArray[s];
        if (!AreTransitionsValid(state.m_TransitionConstantArray, stateCount)) return false;
        if (!AllRecordsPresent(state.m_BlendTreeConstantArray)) return false;
        if (state.m_MotionSetCount < machine.m_MotionSetCount) return false;
        if (state.m_MotionSetCount != 0 &&
            (state.m_BlendTreeConstantIndexArray.IsNull() || state.m_LeafInfoArray.IsNull()))
            return false;
        for (uint32_t m = 0; m < state.m_MotionSetCount; ++m) {
            const int32_t tree = state.m_BlendTreeConstantIndexArray.Get()[m];
            if (tree < -1 || (tree >= 0 && uint32_t(tree) >= state.m_BlendTreeConstantArray.count)) return false;
            const LeafInfoConstant& leaves = state.m_LeafInfoArray.Get()[m];
            if (leaves.m_Count != 0 && leaves.m_IDArray.IsNull()) return false;
            if (uint64_t(leaves.m_IndexOffset) + leaves.m_Count > clipCount) return false;
        }
        for (uint32_t b = 0; b < state.m_BlendTreeConstantArray.count; ++b)
            if (!IsBlendTreeValid(*state.m_BlendTreeConstantArray[b])) return false;
    }
    return true;
}

bool AreValuesValid(const ValueArrayConstant* values, const ValueArray* defaults) {
    if (!values) return true;
    if (values->m_Count != 0 && values->m_ValueArray.IsNull()) return false;
    uint32_t counts[kGroupCount] = {};
    if (defaults) {
        counts[kBoolGroup] = defaults->m_BoolCount;
        counts[kIntGroup] = defaults->m_IntCount;
        counts[kFloatGroup] = defaults->m_FloatCount;
        counts[kPositionGroup] = defaults->m_PositionCount;
        counts[kQuaternionGroup] = defaults->m_QuaternionCount;
        counts[kScaleGroup] = defaults->m_ScaleCount;
    }
    for (uint32_t i = 0; i < values->m_Count; ++i) {
        const ValueConstant& entry = values->m_ValueArray.Get()[i];
        const ValueGroup group = GetValueGroup(entry.m_Type);
        if (group != kNoGroup && entry.m_Index >= counts[group]) return false;
    }
    return true;
}

}  // namespace

bool IsControllerConstantValid(const ControllerConstant& constant, uint32_t clipCount) {
    if (!AllRecordsPresent(constant.m_LayerArray) || !AllRecordsPresent(constant.m_StateMachineArray)) return false;
    const uint32_t machineCount = constant.m_StateMachineArray.count;
    for (uint32_t l = 0; l < constant.m_LayerArray.count; ++l) {
        const LayerConstant& layer = *constant.m_LayerArray[l];
        if (layer.m_StateMachineIndex == kNone) continue;
        if (layer.m_StateMachineIndex >= machineCount) return false;
        const StateMachineConstant& machine = *constant.m_StateMachineArray[layer.m_StateMachineIndex];
        if (machine.m_MotionSetCount != 0 && layer.m_StateMachineMotionSetIndex >= machine.m_MotionSetCount)
            return false;
        const SkeletonMask* mask = layer.m_SkeletonMask.Get();
        if (mask && mask->m_Count != 0 && mask->m_Data.IsNull()) return false;
    }
    for (uint32_t m = 0; m < machineCount; ++m)
        if (!IsStateMachineValid(*constant.m_StateMachineArray[m], clipCount)) return false;
    return AreValuesValid(constant.m_Values.Get(), constant.m_DefaultValues.Get());
}

}  // namespace kinetra
