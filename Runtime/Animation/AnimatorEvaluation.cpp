#include "Runtime/Animation/AnimatorEvaluation.h"

#include "Runtime/Animation/Kinetra/Feet.h"
#include "Runtime/Animation/Kinetra/HumanIK.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Serialize/BlobWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace kinetra {

namespace {

using memory::FreeBlock;
using memory::NewArray;

const LayerConstant* GetLayer(const ControllerConstant& controller, uint32_t i) {
    return i < controller.m_LayerArray.count ? controller.m_LayerArray[i] : nullptr;
}

void CreateBlendingState(BlendingState& state, const ValueArrayConstant* values, bool withMask,
                         memory::Allocator& allocator) {
    state.m_DynamicValuesBlending.Set(CreateValueArray(values, allocator));
    state.m_DynamicValuesBlendingMask.Set(withMask ? CreateValueArrayMask(values, allocator) : nullptr);
    state.m_BlendFactor = 0;
}

void DestroyBlendingState(BlendingState& state, memory::Allocator& allocator) {
    DestroyValueArray(state.m_DynamicValuesBlending.Get(), allocator);
    DestroyValueArrayMask(state.m_DynamicValuesBlendingMask.Get(), allocator);
    FreeBlock(allocator, state.m_MotionBlending.Get());
    FreeBlock(allocator, state.m_HumanPoseBlending.Get());
    state.m_DynamicValuesBlending.Set(nullptr);
    state.m_DynamicValuesBlendingMask.Set(nullptr);
    state.m_MotionBlending.Set(nullptr);
    state.m_HumanPoseBlending.Set(nullptr);
    state.m_BlendFactor = 0;
}

// The flags ValuesFromClip sets for one group: a value is masked when the
// clip has a curve for it.
void ClipMaskGroup(const int16_t* map, uint32_t valueCount, uint8_t* flags, uint32_t flagCount) {
    const uint32_t n = std::min(valueCount, flagCount);
    for (uint32_t i = 0; i < n; ++i) flags[i] = map && map[i] >= 0 ? 1 : 0;
}

struct ValueCounts {
    uint32_t ints, floats, positions, quaternions, scales;
};

void FillClipValueMask(const AnimationSetClip& clip, const ValueCounts& counts, ValueArrayMask& mask) {
    ClipMaskGroup(clip.m_PositionIndex, counts.positions, mask.m_PositionValues.Get(), mask.m_PositionCount);
    ClipMaskGroup(clip.m_QuaternionIndex, counts.quaternions, mask.m_QuaternionValues.Get(), mask.m_QuaternionCount);
    ClipMaskGroup(clip.m_ScaleIndex, counts.scales, mask.m_ScaleValues.Get(), mask.m_ScaleCount);
    ClipMaskGroup(clip.m_FloatIndex, counts.floats, mask.m_FloatValues.Get(), mask.m_FloatCount);
    ClipMaskGroup(clip.m_IntIndex, counts.ints, mask.m_IntValues.Get(), mask.m_IntCount);
}

// Whether combining a mask of the given counts with source by "and" keeps
// every flag: source covers each group and holds 1 throughout.
bool KeepsEveryFlag(const ValueArrayMask& source, const ValueArrayMask& counts) {
    auto group = [](uint32_t count, const OffsetPtr<uint8_t>& flags, uint32_t needed) {
        if (count < needed) return false;
        for (uint32_t i = 0; i < needed; ++i)
            if (flags.Get()[i] != 1) return false;
        return true;
    };
    return group(source.m_IntCount, source.m_IntValues, counts.m_IntCount) &&
           group(source.m_FloatCount, source.m_FloatValues, counts.m_FloatCount) &&
           group(source.m_PositionCount, source.m_PositionValues, counts.m_PositionCount) &&
           group(source.m_QuaternionCount, source.m_QuaternionValues, counts.m_QuaternionCount) &&
           group(source.m_ScaleCount, source.m_ScaleValues, counts.m_ScaleCount);
}

// The first curve of a group whose count values read curves first,
// first + width, first + 2 width, ...; -1 for any other map.
int32_t CurveRun(const int16_t* map, uint32_t count, uint32_t width) {
    if (!map || count == 0 || map[0] < 0) return -1;
    for (uint32_t i = 1; i < count; ++i)
        if (int32_t(map[i]) != int32_t(map[0]) + int32_t(width * i)) return -1;
    return map[0];
}

// Whether every value of the entry is a vector whose curves, if any, are
// dense ones of a clip without streamed curves.
bool ReadsOnlyDenseVectors(const AnimationSetClip& entry, uint32_t ints, uint32_t floats, uint32_t positions,
                           uint32_t quaternions, uint32_t scales) {
    const Clip* clip = entry.m_Clip ? entry.m_Clip->m_Clip.Get() : nullptr;
    if (!clip || clip->m_StreamedClip.curveCount != 0) return false;
    const uint32_t dense = clip->m_DenseClip.m_CurveCount;
    auto none = [](const int16_t* map, uint32_t count) {
        for (uint32_t i = 0; map && i < count; ++i)
            if (map[i] >= 0) return false;
        return true;
    };
    auto inDense = [&](const int16_t* map, uint32_t count, uint32_t width) {
        for (uint32_t i = 0; map && i < count; ++i)
            if (map[i] >= 0 && uint32_t(map[i]) + width > dense) return false;
        return true;
    };
    return none(entry.m_IntIndex, ints) && none(entry.m_FloatIndex, floats) &&
           inDense(entry.m_PositionIndex, positions, 3) && inDense(entry.m_QuaternionIndex, quaternions, 4) &&
           inDense(entry.m_ScaleIndex, scales, 3);
}

uint32_t CountBoolParameters(const ValueArrayConstant* values) {
    uint32_t count = 0;
    for (uint32_t i = 0; values && i < values->m_Count; ++i)
        if (GetValueGroup(values->m_ValueArray.Get()[i].m_Type) == kBoolGroup) ++count;
    return count;
}

}  // namespace

ClipSetView MakeClipSetView(const AnimationSet& set) {
    static_assert(offsetof(AnimationSetClip, m_Clip) == 0, "the view reads the clip pointer at each entry's start");
    return {reinterpret_cast<const uint8_t*>(set.m_ClipConstant), sizeof(AnimationSetClip), set.m_ClipCount};
}

AvatarInput* CreateAvatarInput(memory::Allocator& allocator) { return Construct<AvatarInput>(allocator, 8); }

bool CreateGotoStateInfos(AvatarInput& input, uint32_t layerCount, memory::Allocator& allocator) {
    input.m_GotoStateInfos = NewArray<GotoStateInfo>(allocator, layerCount);
    input.m_GotoStateCount = input.m_GotoStateInfos ? layerCount : 0;
    return input.m_GotoStateCount == layerCount;
}

void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator) {
    if (!input) return;
    FreeBlock(allocator, input->m_GotoStateInfos);
    allocator.Deallocate(input);
}

AvatarMemory* CreateAvatarMemory(memory::Allocator& allocator) { return Construct<AvatarMemory>(allocator, 16); }

void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator) { FreeBlock(allocator, memory); }

AvatarWorkspace* CreateAvatarWorkspace(memory::Allocator& allocator) {
    return Construct<AvatarWorkspace>(allocator, 16);
}

void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator) {
    if (!workspace) return;
    DestroySkeletonPose(workspace->m_HumanLocal, allocator);
    DestroySkeletonPose(workspace->m_HumanLocalTwist, allocator);
    DestroySkeletonPose(workspace->m_HumanGlobal, allocator);
    FreeBlock(allocator, workspace->m_HumanPose);
    FreeBlock(allocator, workspace);
}

AvatarOutput* CreateAvatarOutput(memory::Allocator& allocator) { return Construct<AvatarOutput>(allocator, 8); }

void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator) {
    if (!output) return;
    DestroyValueArray(output->m_Values, allocator);
    DestroySkeletonPose(output->m_SkeletonPose, allocator);
    FreeBlock(allocator, output->m_BaseHumanPose);
    FreeBlock(allocator, output->m_HumanPose);
    allocator.Deallocate(output);
}

ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const ValueArrayConstant* values,
                                         memory::Allocator& allocator) {
    ControllerMemory* memory = Construct<ControllerMemory>(allocator, 8);
    if (!memory) return nullptr;
    uint32_t machines = controller.m_StateMachineArray.count;
    memory->m_StateMachineMemory.Set(NewArray<OffsetPtr<StateMachineMemory>>(allocator, machines, 8));
    if (memory->m_StateMachineMemory) {
        memory->m_StateMachineCount = machines;
        for (uint32_t i = 0; i < machines; ++i)
            if (const StateMachineConstant* machine = controller.m_StateMachineArray[i])
                memory->m_StateMachineMemory[i].Set(CreateStateMachineMemory(*machine, allocator));
    }
    uint32_t layers = controller.m_LayerArray.count;
    memory->m_InteruptedTransitionsBlendingStateArray.Set(NewArray<BlendingState>(allocator, layers, 8));
    memory->m_LayerWeights.Set(NewArray<float>(allocator, layers));
    if (memory->m_InteruptedTransitionsBlendingStateArray && memory->m_LayerWeights) {
        memory->m_LayerCount = layers;
        for (uint32_t i = 0; i < layers; ++i) {
            CreateBlendingState(memory->m_InteruptedTransitionsBlendingStateArray[i], values, true, allocator);
            const LayerConstant* layer = GetLayer(controller, i);
            memory->m_LayerWeights[i] = layer ? layer->m_DefaultWeight : 0.0f;
        }
    }
    memory->m_Values.Set(CreateValueArray(controller.m_Values.Get(), allocator));
    if (memory->m_Values && controller.m_DefaultValues.Get())
        ValueArrayCopy(*controller.m_DefaultValues.Get(), *memory->m_Values);
    return memory;
}

void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator) {
    if (!memory) return;
    for (uint32_t i = 0; i < memory->m_LayerCount; ++i)
        DestroyBlendingState(memory->m_InteruptedTransitionsBlendingStateArray[i], allocator);
    for (uint32_t i = 0; i < memory->m_StateMachineCount; ++i)
        DestroyStateMachineMemory(memory->m_StateMachineMemory[i].Get(), allocator);
    DestroyValueArray(memory->m_Values.Get(), allocator);
    FreeBlock(allocator, memory->m_LayerWeights.Get());
    FreeBlock(allocator, memory->m_InteruptedTransitionsBlendingStateArray.Get());
    FreeBlock(allocator, memory->m_StateMachineMemory.Get());
    allocator.Deallocate(memory);
}

ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& controller, const AnimationSet& set,
                                               const ValueArrayConstant* values, memory::Allocator& allocator) {
    ControllerWorkspace* workspace = Construct<ControllerWorkspace>(allocator, 8);
    if (!workspace) return nullptr;
    uint32_t machines = controller.m_StateMachineArray.count;
    workspace->m_StateMachineWorkspace = NewArray<StateMachineWorkspace*>(allocator, machines);
    workspace->m_StateMachineOutput = NewArray<StateMachineOutput*>(allocator, machines);
    uint32_t motionSets = 0;
    if (workspace->m_StateMachineWorkspace && workspace->m_StateMachineOutput) {
        workspace->m_StateMachineCount = machines;
        for (uint32_t i = 0; i < machines; ++i) {
            const StateMachineConstant* machine = controller.m_StateMachineArray[i];
            if (!machine) continue;
            workspace->m_StateMachineWorkspace[i] =
                CreateStateMachineBlendTreeWorkspace(*machine, set.m_LeafCapacity, allocator);
            workspace->m_StateMachineOutput[i] = CreateStateMachineOutput(*machine, set.m_LeafCapacity, allocator);
            motionSets = std::max(motionSets, machine->m_MotionSetCount);
        }
    }
    workspace->m_MotionSetTimingWeights = NewArray<float>(allocator, motionSets);
    workspace->m_MotionSetCount = workspace->m_MotionSetTimingWeights ? motionSets : 0;

    SlotArrays* slots = Construct<SlotArrays>(allocator, 8);
    workspace->m_Slots = slots;
    if (slots) {
        slots->m_ValueArrays = NewArray<ValueArray*>(allocator, set.m_LeafCapacity);
        slots->m_Weights = NewArray<float>(allocator, set.m_LeafCapacity);
        if (slots->m_ValueArrays && slots->m_Weights) {
            slots->m_SlotCount = set.m_LeafCapacity;
            for (uint32_t i = 0; i < slots->m_SlotCount; ++i)
                slots->m_ValueArrays[i] = CreateValueArray(values, allocator);
        }
    }
    CreateBlendingState(workspace->m_LayerResult, values, false, allocator);
    workspace->m_StartValues = CreateValueArray(values, allocator);
    workspace->m_StopValues = CreateValueArray(values, allocator);
    uint32_t records = controller.m_LayerArray.count * set.m_LeafCapacity;
    workspace->m_EvaluatedClips = NewArray<EvaluatedClipRecord>(allocator, records);
    workspace->m_EvaluatedClipCapacity = workspace->m_EvaluatedClips ? records : 0;
    workspace->m_LayerMask = CreateValueArrayMask(values, allocator);
    workspace->m_UntouchedMask = CreateValueArrayMask(values, allocator);
    workspace->m_ClipValueMask = CreateValueArrayMask(values, allocator);
    if (const ValueArrayMask* counts = workspace->m_LayerMask) {
        workspace->m_ClipValueMasks = NewArray<ValueArrayMask*>(allocator, set.m_ClipCount);
        workspace->m_ClipValueMaskFull = NewArray<uint8_t>(allocator, set.m_ClipCount, 1);
        workspace->m_ClipCurveRuns = NewArray<ClipCurveRuns>(allocator, set.m_ClipCount);
        if (workspace->m_ClipValueMasks && workspace->m_ClipValueMaskFull && workspace->m_ClipCurveRuns) {
            workspace->m_ClipMaskCount = set.m_ClipCount;
            // The values and the masks are sized from the same constant.
            const ValueCounts valueCounts{counts->m_IntCount, counts->m_FloatCount, counts->m_PositionCount,
                                          counts->m_QuaternionCount, counts->m_ScaleCount};
            for (uint32_t i = 0; i < set.m_ClipCount; ++i) {
                if (!set.m_ClipConstant[i].m_Clip) continue;
                ValueArrayMask* mask = CreateValueArrayMask(values, allocator);
                workspace->m_ClipValueMasks[i] = mask;
                if (!mask) continue;
                FillClipValueMask(set.m_ClipConstant[i], valueCounts, *mask);
                workspace->m_ClipValueMaskFull[i] = KeepsEveryFlag(*mask, *counts) ? 1 : 0;
                const AnimationSetClip& entry = set.m_ClipConstant[i];
                ClipCurveRuns& runs = workspace->m_ClipCurveRuns[i];
                runs.m_Position = CurveRun(entry.m_PositionIndex, valueCounts.positions, 3);
                runs.m_Quaternion = CurveRun(entry.m_QuaternionIndex, valueCounts.quaternions, 4);
                runs.m_Scale = CurveRun(entry.m_ScaleIndex, valueCounts.scales, 3);
                runs.m_DenseVectors = ReadsOnlyDenseVectors(entry, valueCounts.ints, valueCounts.floats,
                                                            valueCounts.positions, valueCounts.quaternions,
                                                            valueCounts.scales);
            }
        }
        if (set.m_LayerMaskArray) {
            workspace->m_SetLayerMaskFull = NewArray<uint8_t>(allocator, set.m_LayerCount, 1);
            workspace->m_SetLayerMaskCount = workspace->m_SetLayerMaskFull ? set.m_LayerCount : 0;
            for (uint32_t i = 0; i < workspace->m_SetLayerMaskCount; ++i)
                workspace->m_SetLayerMaskFull[i] =
                    set.m_LayerMaskArray[i] && KeepsEveryFlag(*set.m_LayerMaskArray[i], *counts) ? 1 : 0;
        }
    }
    uint32_t bools = CountBoolParameters(controller.m_Values.Get());
    workspace->m_TriggerResetFlags = NewArray<uint8_t>(allocator, bools, 1);
    workspace->m_TriggerResetCount = workspace->m_TriggerResetFlags ? bools : 0;
    return workspace;
}

void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator) {
    if (!workspace) return;
    for (uint32_t i = 0; i < workspace->m_StateMachineCount; ++i) {
        DestroyStateMachineOutput(workspace->m_StateMachineOutput[i], allocator);
        DestroyStateMachineBlendTreeWorkspace(workspace->m_StateMachineWorkspace[i], allocator);
    }
    if (SlotArrays* slots = workspace->m_Slots) {
        for (uint32_t i = 0; i < slots->m_SlotCount; ++i) DestroyValueArray(slots->m_ValueArrays[i], allocator);
        FreeBlock(allocator, slots->m_ValueArrays);
        FreeBlock(allocator, slots->m_Weights);
        FreeBlock(allocator, slots->m_Motions);
        FreeBlock(allocator, slots->m_Poses);
        allocator.Deallocate(slots);
    }
    DestroyBlendingState(workspace->m_LayerResult, allocator);
    FreeBlock(allocator, workspace->m_MotionSetTimingWeights);
    FreeBlock(allocator, workspace->m_StateMachineOutput);
    FreeBlock(allocator, workspace->m_StateMachineWorkspace);
    DestroyValueArray(workspace->m_StartValues, allocator);
    DestroyValueArray(workspace->m_StopValues, allocator);
    FreeBlock(allocator, workspace->m_EvaluatedClips);
    DestroyValueArrayMask(workspace->m_LayerMask, allocator);
    DestroyValueArrayMask(workspace->m_UntouchedMask, allocator);
    DestroyValueArrayMask(workspace->m_ClipValueMask, allocator);
    for (uint32_t i = 0; i < workspace->m_ClipMaskCount; ++i)
        DestroyValueArrayMask(workspace->m_ClipValueMasks[i], allocator);
    FreeBlock(allocator, workspace->m_ClipValueMasks);
    FreeBlock(allocator, workspace->m_ClipValueMaskFull);
    FreeBlock(allocator, workspace->m_ClipCurveRuns);
    FreeBlock(allocator, workspace->m_SetLayerMaskFull);
    FreeBlock(allocator, workspace->m_TriggerResetFlags);
    allocator.Deallocate(workspace);
}

ClipMemorySet* CreateClipMemorySet(const AnimationSet& set, bool useEntryCurveCount, memory::Allocator& allocator) {
    ClipMemorySet* memories = Construct<ClipMemorySet>(allocator, 8);
    if (!memories) return nullptr;
    memories->m_ClipMemories = NewArray<ClipMemory*>(allocator, set.m_ClipCount);
    memories->m_ClipCount = memories->m_ClipMemories ? set.m_ClipCount : 0;
    uint32_t largest = 0;
    for (uint32_t i = 0; i < memories->m_ClipCount; ++i) {
        const AnimationSetClip& entry = set.m_ClipConstant[i];
        const Clip* clip = entry.m_Clip ? entry.m_Clip->m_Clip.Get() : nullptr;
        if (!clip) continue;
        uint32_t curves = useEntryCurveCount ? uint32_t(std::max(entry.m_CurveCount, 0)) : GetClipCurveCount(*clip);
        memories->m_ClipMemories[i] = CreateClipMemory(*clip, curves, allocator);
        largest = std::max(largest, curves);
    }
    memories->m_ClipOutput = CreateClipOutput(largest, allocator);
    return memories;
}

void DestroyClipMemorySet(ClipMemorySet* memories, memory::Allocator& allocator) {
    if (!memories) return;
    for (uint32_t i = 0; i < memories->m_ClipCount; ++i) DestroyClipMemory(memories->m_ClipMemories[i], allocator);
    FreeBlock(allocator, memories->m_ClipMemories);
    DestroyClipOutput(memories->m_ClipOutput, allocator);
    allocator.Deallocate(memories);
}

void EvaluateStateMachines(const AvatarInput& input, AvatarMemory& memory, AvatarWorkspace& avatarWorkspace,
                           const ControllerConstant* controller, const AnimationSet& set) {
    ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    ControllerWorkspace* workspace = avatarWorkspace.m_ControllerWorkspace;
    if (!controller || !controllerMemory || !workspace) return;
    avatarWorkspace.m_Feet = false;
    ValueArray* values = controllerMemory->m_Values.Get();
    // Without triggers the parameters' bool group is not even looked at.
    const uint32_t resets = workspace->m_TriggerResetCount;
    uint32_t bools = values && resets ? std::min(values->m_BoolCount, resets) : 0;
    for (uint32_t i = 0; i < bools; ++i) workspace->m_TriggerResetFlags[i] = 0;

    ClipSetView clips = MakeClipSetView(set);
    uint32_t machines = std::min({controller->m_StateMachineArray.count, controllerMemory->m_StateMachineCount,
                                  workspace->m_StateMachineCount});
    for (uint32_t i = 0; i < machines; ++i) {
        const StateMachineConstant* machine = controller->m_StateMachineArray[i];
        StateMachineMemory* machineMemory = controllerMemory->m_StateMachineMemory[i].Get();
        StateMachineWorkspace* machineWorkspace = workspace->m_StateMachineWorkspace[i];
        StateMachineOutput* output = workspace->m_StateMachineOutput[i];
        if (!machine || !machineMemory || !machineWorkspace || !output) continue;
        StateMachineInput machineInput;
        machineInput.m_MotionSetTimingWeights = workspace->m_MotionSetTimingWeights;
        for (uint32_t j = 0; j < controller->m_LayerArray.count; ++j) {
            const LayerConstant* layer = controller->m_LayerArray[j];
            if (!layer || layer->m_StateMachineIndex != i) continue;
            uint32_t k = layer->m_StateMachineMotionSetIndex;
            if (k >= workspace->m_MotionSetCount) continue;
            if (k == 0) {
                machineInput.m_GotoState = j < input.m_GotoStateCount ? &input.m_GotoStateInfos[j] : nullptr;
                workspace->m_MotionSetTimingWeights[0] = 1.0f;
            } else {
                float weight = j < controllerMemory->m_LayerCount ? controllerMemory->m_LayerWeights[j] : 0.0f;
                workspace->m_MotionSetTimingWeights[k] = layer->m_SyncedLayerAffectsTiming ? weight : 0.0f;
            }
        }
        machineInput.m_DeltaTime = input.m_DeltaTime;
        machineInput.m_Values = values;
        machineWorkspace->m_Values = controller->m_Values.Get();
        machineWorkspace->m_TriggerResetFlags = workspace->m_TriggerResetFlags;
        machineWorkspace->m_TriggerResetCount = workspace->m_TriggerResetCount;
        EvaluateStateMachine(*machine, machineInput, *output, *machineMemory, *machineWorkspace, clips);
        avatarWorkspace.m_Feet = avatarWorkspace.m_Feet || output->m_Source.m_IKOnFeet || output->m_Destination.m_IKOnFeet;
    }
    for (uint32_t i = 0; i < bools; ++i)
        if (workspace->m_TriggerResetFlags[i]) values->m_BoolValues.Get()[i] = false;
}

namespace {

// One group of four-vectors from the sampled curves: a value without a curve
// takes its default. The pointers are read once; the loop is the hot part of
// the evaluation.
template <uint32_t kWidth>
void VectorsFromCurves(const float* c, const int16_t* map, uint32_t count, const OffsetPtr<float4>& defaultValues,
                       float4* out, float fill) {
    // The defaults are looked up only for values without a curve.
    if (count == 0) return;
    if (!map) {
        const float4* defaults = defaultValues.Get();
        for (uint32_t i = 0; i < count; ++i) out[i] = defaults[i];
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t k = map[i];
        if (k < 0) out[i] = defaultValues.Get()[i];
        else if constexpr (kWidth == 4) out[i] = {c[k], c[k + 1], c[k + 2], c[k + 3]};
        else out[i] = {c[k], c[k + 1], c[k + 2], fill};
    }
}

typedef float Lanes __attribute__((vector_size(16)));
typedef int32_t LaneBits __attribute__((vector_size(16)));

// The same four-vectors from a run of consecutive curves starting at first:
// xyz from three curves and the fill, or four curves as they lie.
template <uint32_t kWidth>
void VectorsFromCurveRun(const float* c, int32_t first, uint32_t count, float4* out, float fill) {
    const float* from = c + first;
    if constexpr (kWidth == 4) {
        std::memcpy(static_cast<void*>(out), from, sizeof(float4) * count);
    } else {
        // Each load takes the next value's first curve as its fourth lane;
        // the fill replaces it. The last value is read on its own.
        const LaneBits keep = {-1, -1, -1, 0};
        const LaneBits fillBits = {0, 0, 0, std::bit_cast<int32_t>(fill)};
        uint32_t i = 0;
        for (; i + 1 < count; ++i, from += 3) {
            Lanes v;
            std::memcpy(&v, from, sizeof v);
            const LaneBits bits = (LaneBits(v) & keep) | fillBits;
            std::memcpy(static_cast<void*>(out + i), &bits, sizeof bits);
        }
        if (i < count) out[i] = {from[0], from[1], from[2], fill};
    }
}

// ValuesFromClip's values, without its mask; runs, when given, name the
// groups read from consecutive curves.
void ValuesOnlyFromClip(const ValueArray& defaults, const float* c, const AnimationSetClip& clip, int32_t stride,
                        ValueArray& values, const ClipCurveRuns* runs = nullptr) {
    if (runs && runs->m_Position >= 0)
        VectorsFromCurveRun<3>(c, runs->m_Position, values.m_PositionCount, values.m_PositionValues.Get(), 0.0f);
    else
        VectorsFromCurves<3>(c, clip.m_PositionIndex, values.m_PositionCount, defaults.m_PositionValues,
                             values.m_PositionValues.Get(), 0.0f);
    if (runs && runs->m_Quaternion >= 0)
        VectorsFromCurveRun<4>(c, runs->m_Quaternion, values.m_QuaternionCount, values.m_QuaternionValues.Get(),
                               0.0f);
    else
        VectorsFromCurves<4>(c, clip.m_QuaternionIndex, values.m_QuaternionCount, defaults.m_QuaternionValues,
                             values.m_QuaternionValues.Get(), 0.0f);
    if (runs && runs->m_Scale >= 0)
        VectorsFromCurveRun<3>(c, runs->m_Scale, values.m_ScaleCount, values.m_ScaleValues.Get(), 1.0f);
    else
        VectorsFromCurves<3>(c, clip.m_ScaleIndex, values.m_ScaleCount, defaults.m_ScaleValues,
                             values.m_ScaleValues.Get(), 1.0f);
    auto index = [](const int16_t* map, uint32_t i) { return map ? int32_t(map[i]) : -1; };
    for (uint32_t i = 0; i < values.m_FloatCount; ++i) {
        int32_t k = index(clip.m_FloatIndex, i);
        values.m_FloatValues.Get()[i] = k < 0 ? defaults.m_FloatValues.Get()[i] : c[k];
    }
    for (uint32_t i = 0; i < values.m_IntCount; ++i) {
        int32_t k = index(clip.m_IntIndex, i);
        int32_t& out = values.m_IntValues.Get()[i];
        if (k < 0) {
            out = defaults.m_IntValues.Get()[i];
        } else {
            // A sampled index outside the reference table (a curve that
            // extrapolates past its keys) names no object.
            out = 0;
            float sample = c[k];
            uint64_t tableBytes = uint64_t(clip.m_PPtrCurveMappingCount) * sizeof(PPtr<Object>);
            if (sample >= 0.0f && sample < 4294967296.0f && stride > 0 && clip.m_PPtrCurveMapping) {
                uint64_t offset = uint64_t(uint32_t(sample)) * uint64_t(stride);
                if (offset + sizeof(int32_t) <= tableBytes)
                    std::memcpy(&out, reinterpret_cast<const uint8_t*>(clip.m_PPtrCurveMapping) + offset,
                                sizeof(int32_t));
            }
        }
    }
}

// A humanoid clip's motion and pose into its slot; an additive layer's pose
// becomes the difference from the clip's first frame, without motion.
void EvaluateHumanClipSlot(const ClipMuscleConstant& clip, const ClipInput& input, const float* curves, bool additive,
                           MotionOutput& motion, HumanPose& pose, AvatarWorkspace& workspace, ClipMemory& memory) {
    EvaluateHumanClip(clip, input, curves, motion, pose, memory);
    if (!additive || !workspace.m_HumanPose) return;
    HumanPose& reference = *workspace.m_HumanPose;
    HumanPoseFromClipStartValues(clip, reference);
    if (clip.m_Mirror) HumanPoseMirror(reference);
    pose.m_RootX = XformMul(motion.m_MotionX, pose.m_RootX);
    HumanPoseSub(pose, pose, reference);
    for (HumanGoal& goal : pose.m_GoalArray) goal.m_X = xform{};
    ResetMotionOutput(motion);
}

// The largest clip-foot speeds over a layer's slots: each foot goal against
// where the foot was before this frame's motion, by translation and by
// rotation angle.
void UpdateFootSpeeds(const SlotArrays& slots, uint32_t count, float dt, float* speeds) {
    for (uint32_t k = 0; k < count; ++k) {
        const MotionOutput& motion = slots.m_Motions[k];
        const xform& d = motion.m_DX;
        for (int foot = 0; foot < 2; ++foot) {
            const xform& goal = slots.m_Poses[k].m_GoalArray[foot].m_X;
            const xform& previous = foot == 0 ? motion.m_PrevLeftFootX : motion.m_PrevRightFootX;
            const float4 conj = QuaternionConjugate(previous.q);
            const float4 p = d.t + QuaternionRotate(d.q, d.s * goal.t) - previous.t;
            const float4 v = QuaternionRotate(conj, p) * Reciprocal(previous.s);
            const float lengthT = Length3(v);
            const float speedT = lengthT > 0 ? lengthT / dt : 0.0f;
            const float4 r = QuaternionNormalize(
                QuaternionMultiply(conj, QuaternionNormalize(QuaternionMultiply(d.q, goal.q))));
            const float w = r.w == 0 ? 1e-6f : r.w;
            const float inverse = Clamp(Reciprocal(w), -3.4028235e38f, 3.4028235e38f);
            const float4 a{2 * std::atan(r.x * inverse), 2 * std::atan(r.y * inverse), 2 * std::atan(r.z * inverse), 0};
            const float lengthR = Length3(a);
            const float speedR = lengthR > 0 ? lengthR / dt : 0.0f;
            speeds[2 * foot] = std::max(speeds[2 * foot], speedT);
            speeds[2 * foot + 1] = std::max(speeds[2 * foot + 1], speedR);
        }
    }
}

// A layer's first slot whose dense vectors are left unsampled while the
// second slot may blend straight into the output: the frames located at
// its time and its entry. The floats and ints are stored as usual.
struct DeferredDenseSlot {
    DenseClipFrames frames{};
    const AnimationSetClip* entry = nullptr;
};

// The deferred slot's vectors stored after all, as SampleDenseVectors
// stores them.
void StoreDeferredVectors(const DeferredDenseSlot& slot, const ValueArray& defaults, ValueArray& values) {
    auto group = [&](const int16_t* map, uint32_t count, uint32_t width, const float4* d, float4* out, float fill) {
        for (uint32_t i = 0; i < count; ++i) {
            const int32_t k = map ? int32_t(map[i]) : -1;
            out[i] = k < 0 ? d[i] : SampleDenseClipVector(slot.frames, uint32_t(k), width, fill);
        }
    };
    group(slot.entry->m_PositionIndex, values.m_PositionCount, 3, defaults.m_PositionValues.Get(),
          values.m_PositionValues.Get(), 0.0f);
    group(slot.entry->m_QuaternionIndex, values.m_QuaternionCount, 4, defaults.m_QuaternionValues.Get(),
          values.m_QuaternionValues.Get(), 0.0f);
    group(slot.entry->m_ScaleIndex, values.m_ScaleCount, 3, defaults.m_ScaleValues.Get(), values.m_ScaleValues.Get(),
          1.0f);
}

// SampleDenseVectors without the vectors, which are left to the deferred
// slot: false, having done nothing, when the samples cannot be read or there
// are no vectors to leave.
bool SampleDenseVectorsDeferred(const Clip& clip, float time, ClipMemory& memory, float* curves,
                                const ValueArray& defaults, const AnimationSetClip& entry, ValueArray& values,
                                DeferredDenseSlot& slot) {
    if (!(values.m_PositionCount || values.m_QuaternionCount || values.m_ScaleCount) ||
        !LocateDenseClipFrames(clip.m_DenseClip, time, slot.frames))
        return false;
    slot.entry = &entry;
    SampleStreamedClip(clip, memory, time, curves);
    for (uint32_t i = 0; i < values.m_FloatCount; ++i) values.m_FloatValues.Get()[i] = defaults.m_FloatValues.Get()[i];
    for (uint32_t i = 0; i < values.m_IntCount; ++i) values.m_IntValues.Get()[i] = defaults.m_IntValues.Get()[i];
    return true;
}

// SampleClip and ValuesOnlyFromClip in one for an entry whose values are
// all vectors of dense curves: the streamed seek as SampleClip leaves it (the
// clip has no streamed curves to write), the vectors sampled into the values
// and every other value its default. False, having written no value, when the
// dense samples cannot be read.
bool SampleDenseVectors(const Clip& clip, float time, ClipMemory& memory, float* curves, const ValueArray& defaults,
                        const AnimationSetClip& entry, ValueArray& values) {
    SampleStreamedClip(clip, memory, time, curves);
    const DenseClip& dense = clip.m_DenseClip;
    if (!SampleDenseClipVectors(dense, time, entry.m_PositionIndex, values.m_PositionCount, 3,
                                defaults.m_PositionValues, values.m_PositionValues.Get(), 0.0f) ||
        !SampleDenseClipVectors(dense, time, entry.m_QuaternionIndex, values.m_QuaternionCount, 4,
                                defaults.m_QuaternionValues, values.m_QuaternionValues.Get(), 0.0f) ||
        !SampleDenseClipVectors(dense, time, entry.m_ScaleIndex, values.m_ScaleCount, 3, defaults.m_ScaleValues,
                                values.m_ScaleValues.Get(), 1.0f))
        return false;
    for (uint32_t i = 0; i < values.m_FloatCount; ++i) values.m_FloatValues.Get()[i] = defaults.m_FloatValues.Get()[i];
    for (uint32_t i = 0; i < values.m_IntCount; ++i) values.m_IntValues.Get()[i] = defaults.m_IntValues.Get()[i];
    return true;
}

// Positions or scales: the first slot's values a and the dense samples of
// the second (its defaults d where the clip has no curve) summed into out as
// BlendVectors sums two inputs, with the defaults' share when fill is set.
// Everything is passed by value: nothing the stores reach is read again.
// With firstMap given (kFirstSampled), the first slot's values are not
// stored but sampled here from firstFrames, as SampleDenseClipVectors
// would have stored them (its defaults where firstMap is null or names no
// curve); a is not read then. Inline into its caller: passing the frames
// and weights costs as much as a short group's loop.
template <bool kFirstSampled>
[[gnu::always_inline]] inline void BlendSampledVectors(const DenseClipFrames frames, const int16_t* map, uint32_t n,
                                                       float fillValue, const float4* d, const float4* a,
                                                       const uint8_t* f, float4* out, Lanes wa, Lanes wb, Lanes wr,
                                                       bool fill, const DenseClipFrames firstFrames = {},
                                                       const int16_t* firstMap = nullptr) {
    auto load = [](const float4& v) {
        Lanes l;
        std::memcpy(&l, &v, sizeof l);
        return l;
    };
    for (uint32_t i = 0; i < n; ++i) {
        if (f && !f[i]) continue;
        const int32_t k = map ? int32_t(map[i]) : -1;
        const float4 v = k < 0 ? d[i] : SampleDenseClipVector(frames, uint32_t(k), 3, fillValue);
        float4 first;
        if constexpr (kFirstSampled) {
            const int32_t j = firstMap ? int32_t(firstMap[i]) : -1;
            first = j < 0 ? d[i] : SampleDenseClipVector(firstFrames, uint32_t(j), 3, fillValue);
        } else {
            first = a[i];
        }
        Lanes sum = Lanes{} + load(first) * wa;
        sum = sum + load(v) * wb;
        if (fill) sum = sum + load(d[i]) * wr;
        std::memcpy(static_cast<void*>(out + i), &sum, sizeof sum);
    }
}

// SampleDenseVectors of a layer's second and last slot blended straight into
// output with the first slot's values (first, which may be output itself),
// with the sums ValueArrayBlend takes for two inputs and the non-additive
// defaults: the second slot's values are never stored. False, having
// written no value, when the dense samples cannot be read.
bool SampleDenseVectorsBlended(const Clip& clip, float time, ClipMemory& memory, float* curves,
                               const ValueArray& defaults, const AnimationSetClip& entry, const ValueArray& first,
                               float w0, float w1, const ValueArrayMask* mask, ValueArray& output,
                               const DeferredDenseSlot* deferred = nullptr) {
    const DenseClip& dense = clip.m_DenseClip;
    SampleStreamedClip(clip, memory, time, curves);
    // SampleDenseVectors fails on an unreadable clip once any vector group
    // has values, whether or not the clip maps them.
    DenseClipFrames frames{};
    if ((output.m_PositionCount || output.m_QuaternionCount || output.m_ScaleCount) &&
        !LocateDenseClipFrames(dense, time, frames))
        return false;

    float total = 0;
    total += w0;
    total += w1;
    const bool fill = total < 1.0f;
    const float rest = 1.0f - total;
    auto limit = [&](uint32_t count, uint32_t maskCount) { return mask ? std::min(count, maskCount) : count; };

    {  // floats: the second slot holds the defaults
        const uint8_t* f = mask ? mask->m_FloatValues.Get() : nullptr;
        const uint32_t n = limit(output.m_FloatCount, mask ? mask->m_FloatCount : 0);
        const float* a = first.m_FloatValues.Get();
        const float* d = defaults.m_FloatValues.Get();
        float* out = output.m_FloatValues.Get();
        for (uint32_t i = 0; i < n; ++i) {
            if (f && !f[i]) continue;
            float sum = 0.0f + a[i] * w0;
            sum = sum + d[i] * w1;
            if (fill) sum = sum + d[i] * rest;
            out[i] = sum;
        }
    }
    const Lanes wa = {w0, w0, w0, w0}, wb = {w1, w1, w1, w1}, wr = {rest, rest, rest, rest};
    if (deferred) {
        BlendSampledVectors<true>(frames, entry.m_PositionIndex,
                                  limit(output.m_PositionCount, mask ? mask->m_PositionCount : 0), 0.0f,
                                  defaults.m_PositionValues.Get(), nullptr,
                                  mask ? mask->m_PositionValues.Get() : nullptr, output.m_PositionValues.Get(), wa, wb,
                                  wr, fill, deferred->frames, deferred->entry->m_PositionIndex);
        BlendSampledVectors<true>(frames, entry.m_ScaleIndex, limit(output.m_ScaleCount, mask ? mask->m_ScaleCount : 0),
                                  1.0f, defaults.m_ScaleValues.Get(), nullptr,
                                  mask ? mask->m_ScaleValues.Get() : nullptr, output.m_ScaleValues.Get(), wa, wb, wr,
                                  fill, deferred->frames, deferred->entry->m_ScaleIndex);
    } else {
        BlendSampledVectors<false>(frames, entry.m_PositionIndex,
                                   limit(output.m_PositionCount, mask ? mask->m_PositionCount : 0), 0.0f,
                                   defaults.m_PositionValues.Get(), first.m_PositionValues.Get(),
                                   mask ? mask->m_PositionValues.Get() : nullptr, output.m_PositionValues.Get(), wa,
                                   wb, wr, fill);
        BlendSampledVectors<false>(frames, entry.m_ScaleIndex,
                                   limit(output.m_ScaleCount, mask ? mask->m_ScaleCount : 0), 1.0f,
                                   defaults.m_ScaleValues.Get(), first.m_ScaleValues.Get(),
                                   mask ? mask->m_ScaleValues.Get() : nullptr, output.m_ScaleValues.Get(), wa, wb, wr,
                                   fill);
    }

    {  // quaternions: each input joins on the side of the running sum
        const uint8_t* f = mask ? mask->m_QuaternionValues.Get() : nullptr;
        const uint32_t n = limit(output.m_QuaternionCount, mask ? mask->m_QuaternionCount : 0);
        const float4* a = first.m_QuaternionValues.Get();
        const float4* d = defaults.m_QuaternionValues.Get();
        float4* out = output.m_QuaternionValues.Get();
        auto join = [](const float4& sum, const float4& v, float w) {
            const float s = (std::signbit(Dot4(sum, v)) ? -1.0f : 1.0f) * w;
            return float4{sum.x + v.x * s, sum.y + v.y * s, sum.z + v.z * s, sum.w + v.w * s};
        };
        const int16_t* firstMap = deferred ? deferred->entry->m_QuaternionIndex : nullptr;
        for (uint32_t i = 0; i < n; ++i) {
            if (f && !f[i]) continue;
            float4 firstValue;
            if (deferred) {
                const int32_t j = firstMap ? int32_t(firstMap[i]) : -1;
                firstValue = j < 0 ? d[i] : SampleDenseClipVector(deferred->frames, uint32_t(j), 4, 0.0f);
            } else {
                firstValue = a[i];
            }
            float4 sum = join(float4{0, 0, 0, 0}, firstValue, w0);
            const int32_t k = entry.m_QuaternionIndex ? int32_t(entry.m_QuaternionIndex[i]) : -1;
            sum = join(sum, k < 0 ? d[i] : SampleDenseClipVector(frames, uint32_t(k), 4, 0.0f), w1);
            if (fill) sum = join(sum, d[i], rest);
            out[i] = QuaternionNormalize(sum);
        }
    }
    {  // ints from the heavier slot, the second holding the defaults
        const uint8_t* f = mask ? mask->m_IntValues.Get() : nullptr;
        const uint32_t maskCount = mask ? mask->m_IntCount : 0;
        const int32_t* from = w1 > w0 ? defaults.m_IntValues.Get() : first.m_IntValues.Get();
        int32_t* out = output.m_IntValues.Get();
        for (uint32_t i = 0; i < output.m_IntCount; ++i)
            if (!mask || (i < maskCount && f[i])) out[i] = from[i];
    }
    return true;
}

}  // namespace

void ValuesFromClip(const ValueArray& defaults, const float* c, const AnimationSetClip& clip, int32_t stride,
                    ValueArray& values, ValueArrayMask& mask) {
    ValuesOnlyFromClip(defaults, c, clip, stride, values);
    FillClipValueMask(clip,
                      {values.m_IntCount, values.m_FloatCount, values.m_PositionCount, values.m_QuaternionCount,
                       values.m_ScaleCount},
                      mask);
}

void ValueDeltasFromClip(const ClipMuscleConstant& constant, const AnimationSetClip& clip, const ValueArrayMask& mask,
                         ValueArray& start, ValueArray& stop) {
    const ValueDelta* d = constant.m_ValueArrayDelta.Get();
    uint32_t deltaCount = constant.m_ValueArrayDeltaCount;
    auto masked = [](const OffsetPtr<uint8_t>& flags, uint32_t count, uint32_t i) {
        return i < count && flags.Get()[i] != 0;
    };
    auto vectors = [&](const int16_t* map, uint32_t count, const OffsetPtr<uint8_t>& flags, uint32_t flagCount,
                       float4* startValues, float4* stopValues, uint32_t width) {
        for (uint32_t i = 0; map && i < count; ++i) {
            int32_t k = map[i];
            if (k < 0 || !masked(flags, flagCount, i) || uint32_t(k) + width > deltaCount) continue;
            float s[4] = {}, e[4] = {};
            for (uint32_t w = 0; w < width; ++w) s[w] = d[k + w].m_Start, e[w] = d[k + w].m_Stop;
            startValues[i] = {s[0], s[1], s[2], s[3]};
            stopValues[i] = {e[0], e[1], e[2], e[3]};
        }
    };
    vectors(clip.m_PositionIndex, start.m_PositionCount, mask.m_PositionValues, mask.m_PositionCount,
            start.m_PositionValues.Get(), stop.m_PositionValues.Get(), 3);
    vectors(clip.m_QuaternionIndex, start.m_QuaternionCount, mask.m_QuaternionValues, mask.m_QuaternionCount,
            start.m_QuaternionValues.Get(), stop.m_QuaternionValues.Get(), 4);
    vectors(clip.m_ScaleIndex, start.m_ScaleCount, mask.m_ScaleValues, mask.m_ScaleCount, start.m_ScaleValues.Get(),
            stop.m_ScaleValues.Get(), 3);
    for (uint32_t i = 0; clip.m_FloatIndex && i < start.m_FloatCount; ++i) {
        int32_t k = clip.m_FloatIndex[i];
        if (k < 0 || !masked(mask.m_FloatValues, mask.m_FloatCount, i) || uint32_t(k) >= deltaCount) continue;
        start.m_FloatValues.Get()[i] = d[k].m_Start;
        stop.m_FloatValues.Get()[i] = d[k].m_Stop;
    }
}

bool BlendLayerValues(const ValueArray& defaults, const ValueArrayMask& layerMask, SlotArrays& slots,
                      uint32_t slotCount, ValueArray& output, BlendingState* copyTarget, ValueArray* overrideValues,
                      bool additive, bool layerMaskFull) {
    bool result = false;
    slotCount = std::min(slotCount, slots.m_SlotCount);
    if (slotCount == 0) {
        ValueArrayCopy(defaults, output, layerMask);
    } else if (slotCount == 1 && std::fabs(slots.m_Weights[0] - 1.0f) < 1e-6f) {
        if (overrideValues) result = true;
        else ValueArrayCopy(*slots.m_ValueArrays[0], output);
    } else {
        ValueArray* first = slots.m_ValueArrays[0];
        if (overrideValues) slots.m_ValueArrays[0] = overrideValues;
        // An override layer blends straight into the override array (the
        // blend reads each entry of every slot before writing it), which
        // then holds the layer's values as the one-slot shortcut leaves it.
        result = overrideValues && !additive;
        ValueArrayBlend(additive ? nullptr : &defaults, result ? *overrideValues : output, slots.m_ValueArrays,
                        slots.m_Weights, slotCount, layerMaskFull ? nullptr : &layerMask);
        slots.m_ValueArrays[0] = first;
    }
    if (copyTarget && copyTarget->m_DynamicValuesBlending) {
        // With the override in use the layer's values are in the override.
        const ValueArray& source = result ? *overrideValues : output;
        ValueArrayCopy(source, *copyTarget->m_DynamicValuesBlending, layerMask);
        if (copyTarget->m_DynamicValuesBlendingMask)
            ValueArrayMaskCopy(*copyTarget->m_DynamicValuesBlendingMask, layerMask);
    }
    return result;
}

namespace {

// The layer mask takes in a clip's mask.
void MergeLayerMask(ControllerWorkspace& workspace, const ValueArrayMask* mask, bool full) {
    if (workspace.m_LayerMaskFull) return;
    if (full) {
        if (!workspace.m_LayerMaskFilled) ValueArrayMaskSet(*workspace.m_LayerMask, true);
        workspace.m_LayerMaskFilled = true;
        workspace.m_LayerMaskFull = true;
    } else if (workspace.m_LayerMaskClearPending) {
        ValueArrayMaskCopy(*workspace.m_LayerMask, *mask);
        workspace.m_LayerMaskFilled = false;
    } else {
        ValueArrayMaskOr(*workspace.m_LayerMask, *mask);
        workspace.m_LayerMaskFilled = false;
    }
    workspace.m_LayerMaskClearPending = false;
}

// A record of the evaluated clip, while the workspace has room for one.
void RecordEvaluatedClip(ControllerWorkspace& workspace, uint32_t clipIndex, uint32_t layerIndex, float weight,
                         float previousTime, float time, bool reverse) {
    if (workspace.m_EvaluatedClipCount >= workspace.m_EvaluatedClipCapacity) return;
    EvaluatedClipRecord& record = workspace.m_EvaluatedClips[workspace.m_EvaluatedClipCount++];
    record.m_ClipIndex = clipIndex;
    record.m_LayerIndex = layerIndex;
    record.m_Weight = weight;
    record.m_PreviousTime = previousTime;
    record.m_Time = time;
    record.m_Reverse = uint8_t(reverse);
}

}  // namespace

void EvaluateStateClips(const EvaluationConstant& constant, const AvatarInput& input, uint32_t layerIndex, bool additive,
                        StateSelector selector, uint32_t& slot, float stateWeight, AvatarWorkspace& avatarWorkspace,
                        ValueArray* overrideValues, ClipMemorySet& clipMemories, ValueArray* blendInto,
                        bool* blended) {
    if (blended) *blended = false;
    ControllerWorkspace& workspace = *avatarWorkspace.m_ControllerWorkspace;
    const LayerConstant* layer = GetLayer(*constant.m_Controller, layerIndex);
    if (!layer || layer->m_StateMachineIndex >= workspace.m_StateMachineCount) return;
    const StateMachineOutput* machineOutput = workspace.m_StateMachineOutput[layer->m_StateMachineIndex];
    if (!machineOutput || layer->m_StateMachineMotionSetIndex >= machineOutput->m_MotionSetCount) return;
    const StateOutput& state = selector == StateSelector::kCurrent ? machineOutput->m_Source : machineOutput->m_Destination;
    const LeafList& leaves = state.m_LeafLists[layer->m_StateMachineMotionSetIndex];
    const AnimationSet& set = *constant.m_AnimationSet;
    SlotArrays& slots = *workspace.m_Slots;
    float* curves = clipMemories.m_ClipOutput ? clipMemories.m_ClipOutput->m_Values : nullptr;
    const bool human = slots.m_Motions && slots.m_Poses && IsHumanoidEvaluation(constant);
    const bool rootMotion = slots.m_Motions && (human || HasGenericRootMotion(constant));
    DeferredDenseSlot deferredSlot;
    const DeferredDenseSlot* deferredFirst = nullptr;

    for (uint32_t i = 0; i < leaves.m_Count; ++i) {
        uint32_t clipIndex = leaves.m_ClipIndices[i];
        if (clipIndex >= set.m_ClipCount || clipIndex >= clipMemories.m_ClipCount) continue;
        const AnimationSetClip& entry = set.m_ClipConstant[clipIndex];
        const ClipMuscleConstant* clip = entry.m_Clip;
        ClipMemory* clipMemory = clipMemories.m_ClipMemories[clipIndex];
        if (!clip || !clip->m_Clip.Get() || !clipMemory || slot >= slots.m_SlotCount) continue;
        uint32_t n = slot;
        ValueArray& values = overrideValues && n == 0 ? *overrideValues : *slots.m_ValueArrays[n];
        bool reverse = leaves.m_Reverse[i] != 0;
        MotionOutput* motion = rootMotion ? &slots.m_Motions[n] : nullptr;
        ClipInput clipInput;
        if (motion) {
            clipInput.time = state.m_NormalizedTime;
            clipInput.previousTime = state.m_PreviousNormalizedTime;
            clipInput.reverse = reverse;
            clipInput.mirror = leaves.m_Mirror && leaves.m_Mirror[i] != 0;
            clipInput.cycleOffset = leaves.m_CycleOffsets[i];
            if (human) EvaluatePreviousHumanRoot(*clip, clipInput, *motion, *clipMemory);
            else EvaluateGenericClipMotion(*clip, clipInput, *motion, *clipMemory);
        }

        float wrapped = 0, cycles = 0;
        float clipTime = ComputeClipTime(clip->m_LoopTime, reverse, state.m_NormalizedTime, clip->m_StartTime,
                                         clip->m_StopTime, clip->m_CycleOffset + leaves.m_CycleOffsets[i], wrapped,
                                         cycles);
        // The record's previous time, taken here beside the time: the two
        // are worked out together rather than one after the sampling. It
        // leaves the leaf's own offset out.
        float previousWrapped = 0, previousCycles = 0;
        const float previousTime = ComputeClipTime(clip->m_LoopTime, reverse, state.m_PreviousNormalizedTime,
                                                   clip->m_StartTime, clip->m_StopTime, clip->m_CycleOffset,
                                                   previousWrapped, previousCycles);
        const ValueArrayMask* clipMask = clipIndex < workspace.m_ClipMaskCount ? workspace.m_ClipValueMasks[clipIndex]
                                                                               : nullptr;
        const ClipCurveRuns* runs = clipMask ? &workspace.m_ClipCurveRuns[clipIndex] : nullptr;
        const bool loopBlend = clip->m_LoopTime && clip->m_LoopBlend;
        const float weight = leaves.m_Weights[i] * stateWeight;
        // Values read only from dense vectors are sampled straight into the
        // slot; a humanoid clip's muscle curves are read from the curve
        // buffer, which that leaves unsampled.
        const bool denseVectors = !human && runs && runs->m_DenseVectors && curves;
        // The second and last slot of a layer that blends into blendInto is
        // blended as it is sampled, once the layer mask is complete.
        bool blendedHere = false, merged = false;
        const bool blendsHere = blendInto && denseVectors && !motion && !additive && !loopBlend;
        if (blendsHere && n == 1 && i + 1 == leaves.m_Count) {
            MergeLayerMask(workspace, clipMask, workspace.m_ClipValueMaskFull[clipIndex] != 0);
            merged = true;
            ValueArray& first = overrideValues ? *overrideValues : *slots.m_ValueArrays[0];
            const ValueArrayMask* mask = workspace.m_LayerMaskFull ? nullptr : workspace.m_LayerMask;
            // The deferred first slot is sampled inside the blend, which
            // writes every value it would have left: without a mask.
            if (deferredFirst && mask) {
                StoreDeferredVectors(*deferredFirst, *constant.m_DefaultValues, first);
                deferredFirst = nullptr;
            }
            blendedHere = SampleDenseVectorsBlended(*clip->m_Clip.Get(), clipTime, *clipMemory, curves,
                                                    *constant.m_DefaultValues, entry, first, slots.m_Weights[0],
                                                    weight, mask, *blendInto, deferredFirst);
            if (blendedHere) deferredFirst = nullptr;
            if (blended) *blended = blendedHere;
        }
        // Anything else reads the first slot as stored.
        if (deferredFirst && n != 0) {
            StoreDeferredVectors(*deferredFirst, *constant.m_DefaultValues,
                                 overrideValues ? *overrideValues : *slots.m_ValueArrays[0]);
            deferredFirst = nullptr;
        }
        // A first of two slots that the second may blend into waits for it.
        const bool deferredHere = blendsHere && n == 0 && i + 2 == leaves.m_Count &&
                                  SampleDenseVectorsDeferred(*clip->m_Clip.Get(), clipTime, *clipMemory, curves,
                                                             *constant.m_DefaultValues, entry, values, deferredSlot);
        if (deferredHere) deferredFirst = &deferredSlot;
        const bool direct = blendedHere || deferredHere ||
                            (denseVectors && SampleDenseVectors(*clip->m_Clip.Get(), clipTime, *clipMemory, curves,
                                                                *constant.m_DefaultValues, entry, values));
        if (!direct && curves) SampleClip(*clip->m_Clip.Get(), clipTime, *clipMemory, curves);
        bool clipMaskFull = false;
        if (clipMask) {
            if (!direct) ValuesOnlyFromClip(*constant.m_DefaultValues, curves, entry, set.m_PPtrStride, values, runs);
            clipMaskFull = workspace.m_ClipValueMaskFull[clipIndex] != 0;
        } else {
            ValuesFromClip(*constant.m_DefaultValues, curves, entry, set.m_PPtrStride, values,
                           *workspace.m_ClipValueMask);
            clipMask = workspace.m_ClipValueMask;
        }
        if (!merged) MergeLayerMask(workspace, clipMask, clipMaskFull);
        if (additive || loopBlend)
            ValueDeltasFromClip(*clip, entry, *clipMask, *workspace.m_StartValues, *workspace.m_StopValues);
        if (motion) {
            if (human) {
                ClipInput targetInput = clipInput;
                targetInput.targetIndex = std::clamp(input.m_TargetIndex, 0, 5);
                targetInput.targetTime = input.m_TargetTime;
                EvaluateHumanClipSlot(*clip, targetInput, curves, additive, *motion, slots.m_Poses[n],
                                      avatarWorkspace, *clipMemory);
            } else if (additive) {
                ResetMotionOutput(*motion);
            } else {
                ComputeGenericRootMotion(constant, *motion, values, avatarWorkspace);
            }
            const int32_t gravity = set.m_GravityWeightIndex;
            motion->m_GravityWeight = gravity >= 0 && uint32_t(gravity) < clipMask->m_FloatCount &&
                                              clipMask->m_FloatValues.Get()[gravity]
                                          ? values.m_FloatValues.Get()[gravity]
                                          : (clip->m_LoopBlendPositionY ? 1.0f : 0.0f);
        }
        if (additive) SubtractStartValues(*workspace.m_StartValues, values, *clipMask);
        if (loopBlend) LoopBlendValues(*workspace.m_StartValues, *workspace.m_StopValues, values, *clipMask, wrapped);
        slots.m_Weights[n] = weight;

        RecordEvaluatedClip(workspace, entry.m_ClipIndex, layerIndex, slots.m_Weights[n], previousTime, clipTime,
                            reverse);
        ++slot;
    }
    // A second slot that never came leaves the first stored.
    if (deferredFirst)
        StoreDeferredVectors(*deferredFirst, *constant.m_DefaultValues,
                             overrideValues ? *overrideValues : *slots.m_ValueArrays[0]);
}

namespace {
// Clears a layer mask that only stands for zeros.
void SettleLayerMask(ControllerWorkspace& workspace) {
    if (!workspace.m_LayerMaskClearPending) return;
    ValueArrayMaskSet(*workspace.m_LayerMask, false);
    workspace.m_LayerMaskClearPending = false;
    workspace.m_LayerMaskFilled = false;
}
}  // namespace

uint32_t EvaluateLayer(const EvaluationConstant& constant, const AvatarInput& input, uint32_t layerIndex,
                       BlendingState& result, AvatarMemory& memory, AvatarWorkspace& avatarWorkspace,
                       ValueArray* overrideValues, ClipMemorySet& clipMemories, bool& overrideUsed) {
    overrideUsed = false;
    ControllerWorkspace& workspace = *avatarWorkspace.m_ControllerWorkspace;
    ControllerMemory& controllerMemory = *memory.m_ControllerMemory;
    const LayerConstant* layer = GetLayer(*constant.m_Controller, layerIndex);
    // The mask starts empty; the first clip's mask replaces it rather than
    // clearing it first.
    workspace.m_LayerMaskClearPending = true;
    workspace.m_LayerMaskFull = false;
    if (!layer || layer->m_StateMachineIndex >= controllerMemory.m_StateMachineCount ||
        layer->m_StateMachineIndex >= workspace.m_StateMachineCount) {
        SettleLayerMask(workspace);
        return 0;
    }
    StateMachineMemory* machineMemory = controllerMemory.m_StateMachineMemory[layer->m_StateMachineIndex].Get();
    const StateMachineOutput* machineOutput = workspace.m_StateMachineOutput[layer->m_StateMachineIndex];
    if (!machineMemory || !machineOutput) {
        SettleLayerMask(workspace);
        return 0;
    }
    bool additive = layer->m_LayerBlendingMode == 1;
    float blend = machineOutput->m_BlendFactor;
    SlotArrays& slots = *workspace.m_Slots;
    BlendingState* interrupted = layerIndex < controllerMemory.m_LayerCount
                                     ? &controllerMemory.m_InteruptedTransitionsBlendingStateArray[layerIndex]
                                     : nullptr;
    const bool generic = HasGenericRootMotion(constant);
    const bool human = IsHumanoidEvaluation(constant) && slots.m_Poses && result.m_HumanPoseBlending &&
                       (!interrupted || interrupted->m_HumanPoseBlending);
    const bool rootMotion = slots.m_Motions && result.m_MotionBlending && (generic || human) &&
                            (!interrupted || interrupted->m_MotionBlending);

    uint32_t slot = 0;
    bool blended = false;
    // Whether the next state has clips for the layer (the state machine
    // leaves its lists empty outside a transition).
    const uint32_t motionSet = layer->m_StateMachineMotionSetIndex;
    const bool nextHasClips = motionSet >= machineOutput->m_MotionSetCount ||
                              !machineOutput->m_Destination.m_LeafLists ||
                              machineOutput->m_Destination.m_LeafLists[motionSet].m_Count != 0;
    if (!machineMemory->m_InInterruptedTransition || !interrupted || slots.m_SlotCount == 0) {
        // Outside a transition, with no next state's clips to follow, the
        // current state's slots are the layer's last and nothing copies
        // them: its second slot may blend as it is sampled.
        ValueArray* blendInto = nullptr;
        if (!machineMemory->m_InTransition && !additive && !rootMotion && !IsHumanoidEvaluation(constant) &&
            !nextHasClips)
            blendInto = overrideValues ? overrideValues : result.m_DynamicValuesBlending.Get();
        EvaluateStateClips(constant, input, layerIndex, additive, StateSelector::kCurrent, slot, 1.0f - blend,
                           avatarWorkspace, overrideValues, clipMemories, blendInto, &blended);
    } else {
        // The blend the interruption froze plays as one slot.
        slots.m_Weights[0] = 1.0f - blend;
        ValueArray& frozen = overrideValues ? *overrideValues : *slots.m_ValueArrays[0];
        ValueArrayCopy(*interrupted->m_DynamicValuesBlending, frozen);
        ValueArrayMaskCopy(*workspace.m_LayerMask, *interrupted->m_DynamicValuesBlendingMask);
        workspace.m_LayerMaskClearPending = false;
        workspace.m_LayerMaskFilled = false;
        if (rootMotion)
            MotionOutputCopy(slots.m_Motions[0], *interrupted->m_MotionBlending, generic, human, layer->m_BodyMask);
        if (human) HumanPoseCopy(slots.m_Poses[0], *interrupted->m_HumanPoseBlending);
        slot = 1;
    }
    if (nextHasClips)
        EvaluateStateClips(constant, input, layerIndex, additive, StateSelector::kNext, slot, blend, avatarWorkspace,
                           overrideValues, clipMemories);
    SettleLayerMask(workspace);
    BlendingState* copyTarget = machineMemory->m_InTransition ? interrupted : nullptr;
    if (blended)
        overrideUsed = overrideValues != nullptr;
    else
        overrideUsed = BlendLayerValues(*constant.m_DefaultValues, *workspace.m_LayerMask, slots, slot,
                                        *result.m_DynamicValuesBlending, copyTarget, overrideValues, additive,
                                        workspace.m_LayerMaskFull);
    if (rootMotion)
        BlendLayerMotions(slots.m_Motions, slots.m_Weights, slot, *result.m_MotionBlending,
                          copyTarget ? copyTarget->m_MotionBlending.Get() : nullptr, generic, human, layer->m_BodyMask);
    if (human) {
        BlendLayerHumanPoses(slots.m_Poses, slots.m_Weights, slot, *result.m_HumanPoseBlending,
                             copyTarget ? copyTarget->m_HumanPoseBlending.Get() : nullptr);
        if (input.m_DeltaTime != 0 && rootMotion)
            UpdateFootSpeeds(slots, slot, input.m_DeltaTime, avatarWorkspace.m_FootSpeeds);
    }
    return slot;
}

namespace {

// Keeps the feet where they were: the motion is shifted by how far the pivot
// between the previous feet moved from last frame's (after the first
// evaluation); the new pivot leans to the slower foot. Then the avatar
// transform this frame's motion predicts.
void UpdateFeetPivot(const Human& human, const AvatarInput& input, MotionOutput& motion, const HumanPose& pose,
                     AvatarMemory& memory, AvatarWorkspace& workspace) {
    xform& dx = motion.m_DX;
    if (!memory.m_FirstEval) {
        float4 shift = memory.m_Pivot - Lerp(motion.m_PrevLeftFootX.t, motion.m_PrevRightFootX.t, memory.m_PivotWeight);
        shift.y = 0;
        shift = shift * input.m_FeetPivotWeight;
        dx.t = dx.t + QuaternionRotate(dx.q, dx.s * shift);
    }
    const float left = workspace.m_FootSpeeds[0], right = workspace.m_FootSpeeds[2];
    memory.m_PivotWeight = Clamp((2 * left + 0.5f) * 0.5f * Reciprocal(left + 0.5f + right), 0, 1);
    memory.m_Pivot = Lerp(pose.m_GoalArray[kLeftFootGoal].m_X.t, pose.m_GoalArray[kRightFootGoal].m_X.t,
                          memory.m_PivotWeight);
    const xform& a = memory.m_AvatarX;
    const float4 t = dx.t * human.m_Scale;
    workspace.m_AvatarX.t = a.t + QuaternionRotate(a.q, a.s * t);
    workspace.m_AvatarX.q = QuaternionNormalize(QuaternionMultiply(a.q, dx.q));
    workspace.m_AvatarX.s = a.s * dx.s;
}

}  // namespace

void EvaluateAnimation(const EvaluationConstant& constant, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& avatarWorkspace, ClipMemorySet& clipMemories) {
    ControllerWorkspace* workspace = avatarWorkspace.m_ControllerWorkspace;
    if (!workspace || !output.m_Values || !constant.m_DefaultValues) return;
    workspace->m_EvaluatedClipCount = 0;
    const ControllerConstant* controller = constant.m_Controller;
    ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    if (!controller || !controllerMemory || controllerMemory->m_StateMachineCount == 0) {
        ValueArrayMaskSet(*workspace->m_UntouchedMask, true);
        workspace->m_UntouchedMaskClear = false;
        return;
    }
    // Every value starts untouched. The mask is filled only when a layer
    // blend reads it or nothing overwrote it by the end: a first layer
    // whose values are the output replaces it whole.
    bool untouchedFillPending = true;
    auto settleUntouched = [&] {
        if (!untouchedFillPending) return;
        ValueArrayMaskSet(*workspace->m_UntouchedMask, true);
        workspace->m_UntouchedMaskClear = false;
        untouchedFillPending = false;
    };
    const AnimationSet& set = *constant.m_AnimationSet;
    const bool human = IsHumanoidEvaluation(constant) && output.m_HumanPose && output.m_BaseHumanPose &&
                       workspace->m_LayerResult.m_HumanPoseBlending;
    MotionOutput* motion = output.m_Motion && workspace->m_LayerResult.m_MotionBlending &&
                                   (human || HasGenericRootMotion(constant))
                               ? output.m_Motion
                               : nullptr;
    if (motion) ResetMotionOutput(*motion);
    if (human)
        for (float& speed : avatarWorkspace.m_FootSpeeds) speed = 0;
    bool untouchedEmpty = false;  // every value written by some layer
    for (uint32_t i = 0; i < controller->m_LayerArray.count; ++i) {
        const LayerConstant* layer = controller->m_LayerArray[i];
        if (!layer || layer->m_StateMachineIndex >= controllerMemory->m_StateMachineCount) continue;
        float w = 1.0f;
        if (i != 0) {
            const StateMachineMemory* machine = controllerMemory->m_StateMachineMemory[layer->m_StateMachineIndex].Get();
            float autoWeight = machine && layer->m_StateMachineMotionSetIndex < machine->m_MotionSetCount
                                   ? machine->m_MotionSetAutoWeightArray[layer->m_StateMachineMotionSetIndex]
                                   : 0.0f;
            w = (i < controllerMemory->m_LayerCount ? controllerMemory->m_LayerWeights[i] : 0.0f) * autoWeight;
        }
        bool overrideUsed = false;
        const uint32_t slots = EvaluateLayer(constant, input, i, workspace->m_LayerResult, memory, avatarWorkspace,
                                             i == 0 ? output.m_Values : nullptr, clipMemories, overrideUsed);
        if (motion) {
            if (i == 0 && slots == 0) {
                ResetMotionOutput(*motion);
            } else {
                const bool drivesRoot = i < constant.m_LayerRootFlagCount && constant.m_LayerRootFlags[i] != 0;
                BlendMotionLayer(*workspace->m_LayerResult.m_MotionBlending, i, layer->m_LayerBlendingMode == 1,
                                 *motion, drivesRoot, human, layer->m_BodyMask, w);
            }
        }
        if (human) {
            if (i == 0 && slots == 0) {
                HumanPoseClear(*output.m_HumanPose);
                HumanPoseClear(*output.m_BaseHumanPose);
            } else {
                BlendHumanPoseLayer(*constant.m_Human, *workspace->m_LayerResult.m_HumanPoseBlending,
                                    layer->m_BodyMask, i, layer->m_LayerBlendingMode == 1, *output.m_HumanPose,
                                    *output.m_BaseHumanPose, w);
            }
        }
        if (i < set.m_LayerCount && set.m_LayerMaskArray && set.m_LayerMaskArray[i] &&
            !(i < workspace->m_SetLayerMaskCount && workspace->m_SetLayerMaskFull[i])) {
            ValueArrayMaskAnd(*workspace->m_LayerMask, *set.m_LayerMaskArray[i]);
            workspace->m_LayerMaskFull = false;
            workspace->m_LayerMaskFilled = false;
        }
        if (overrideUsed) {
            untouchedFillPending = false;
            if (workspace->m_LayerMaskFull) {
                if (!workspace->m_UntouchedMaskClear) ValueArrayMaskSet(*workspace->m_UntouchedMask, false);
                workspace->m_UntouchedMaskClear = true;
                untouchedEmpty = true;
            } else {
                ValueArrayMaskCopy(*workspace->m_UntouchedMask, *workspace->m_LayerMask);
                ValueArrayMaskInvert(*workspace->m_UntouchedMask);
                workspace->m_UntouchedMaskClear = false;
                untouchedEmpty = false;
            }
        } else {
            settleUntouched();
            workspace->m_UntouchedMaskClear = false;
            // Only clears untouched flags: an empty mask stays empty.
            ValueArrayLayerBlend(*constant.m_DefaultValues, *workspace->m_LayerResult.m_DynamicValuesBlending,
                                 *workspace->m_LayerMask, layer->m_LayerBlendingMode == 1, *output.m_Values,
                                 *workspace->m_UntouchedMask, w);
        }
    }
    settleUntouched();
    if (!untouchedEmpty) ValueArrayCopy(*constant.m_DefaultValues, *output.m_Values, *workspace->m_UntouchedMask);
    // Curve-driven parameters back into the controller's values; the shared
    // map says first whether the controller has any.
    const ValueArrayConstant* parameters = controller->m_Values.Get();
    bool curveDriven = false;
    const uint32_t mapped = parameters && set.m_ParameterMap ? std::min(parameters->m_Count, set.m_ParameterCount) : 0;
    for (uint32_t i = 0; i < mapped && !curveDriven; ++i)
        curveDriven = set.m_ParameterMap[i] >= 0;
    if (curveDriven && constant.m_Values && controllerMemory->m_Values)
        ValueArrayGather(*constant.m_Values, *output.m_Values, *parameters, *controllerMemory->m_Values,
                         set.m_ParameterMap);
    if (human && motion) UpdateFeetPivot(*constant.m_Human, input, *motion, *output.m_HumanPose, memory, avatarWorkspace);
}

bool CreateRootMotionRecords(const EvaluationConstant& constant, ControllerMemory& memory,
                             ControllerWorkspace& workspace, AvatarWorkspace& avatarWorkspace, AvatarOutput& output,
                             memory::Allocator& allocator) {
    if (!constant.m_Avatar) return true;
    const Skeleton* chain = constant.m_Avatar->m_RootMotionSkeleton.Get();
    if (!chain || chain->m_NodeCount == 0) return false;
    SlotArrays* slots = workspace.m_Slots;
    if (!slots) return false;
    slots->m_Motions = NewArray<MotionOutput>(allocator, slots->m_SlotCount, 16);
    workspace.m_LayerResult.m_MotionBlending.Set(Construct<MotionOutput>(allocator, 16));
    for (uint32_t i = 0; i < memory.m_LayerCount; ++i) {
        BlendingState& state = memory.m_InteruptedTransitionsBlendingStateArray[i];
        state.m_MotionBlending.Set(Construct<MotionOutput>(allocator, 16));
        if (!state.m_MotionBlending) return false;
    }
    output.m_Motion = Construct<MotionOutput>(allocator, 16);
    avatarWorkspace.m_RootMotionLocal = CreateSkeletonPose(*chain, allocator);
    avatarWorkspace.m_RootMotionGlobal = CreateSkeletonPose(*chain, allocator);
    return (slots->m_Motions || slots->m_SlotCount == 0) && workspace.m_LayerResult.m_MotionBlending &&
           output.m_Motion && avatarWorkspace.m_RootMotionLocal && avatarWorkspace.m_RootMotionGlobal;
}

namespace {

// The chain from the bone (node n - 1) up to, not including, node 0, parents
// first, between the values and the local pose.
template <class F>
void ForRootMotionChain(const Skeleton& chain, int32_t node, F&& f) {
    if (node <= 0) return;
    ForRootMotionChain(chain, chain.m_Node.Get()[node].m_ParentId, f);
    f(node);
}

}  // namespace

void MakeRootMotionBoneRelative(const EvaluationConstant& constant, const xform& root, ValueArray& values,
                                SkeletonPose& local, SkeletonPose& global) {
    const AvatarConstant& avatar = *constant.m_Avatar;
    const Skeleton& chain = *avatar.m_RootMotionSkeleton;
    const int32_t* toAvatar = avatar.m_RootMotionSkeletonIndexArray.Get();
    const xform* rest = avatar.m_AvatarSkeletonPose->m_X.Get();
    const SkeletonNodeValueIndex* map = constant.m_SkeletonNodeMap;
    const int32_t bone = int32_t(chain.m_NodeCount) - 1;
    if (bone <= 0) return;  // the bone is the skeleton's root: nothing to move
    xform* l = local.m_X.Get();
    const float4* positions = values.m_PositionValues.Get();
    const float4* rotations = values.m_QuaternionValues.Get();
    const float4* scales = values.m_ScaleValues.Get();
    ForRootMotionChain(chain, bone, [&](int32_t k) {
        const int32_t c = toAvatar[k];
        const SkeletonNodeValueIndex& index = map[c];
        l[k].t = index.m_T >= 0 ? positions[index.m_T] : rest[c].t;
        l[k].q = index.m_Q >= 0 ? rotations[index.m_Q] : rest[c].q;
        l[k].s = index.m_S >= 0 ? scales[index.m_S] : rest[c].s;
    });
    SkeletonPoseComputeGlobal(chain, local, global);
    l[0] = root;
    if (avatar.m_RootMotionBoneIndex > 0 && bone >= 2) SkeletonPoseComputeGlobalChain(chain, local, global, bone - 1, 0);
    else global.m_X.Get()[0] = root;
    SkeletonPoseComputeLocalChain(chain, global, local, bone, bone);
    l[0] = xform{};
    float4* outPositions = values.m_PositionValues.Get();
    float4* outRotations = values.m_QuaternionValues.Get();
    float4* outScales = values.m_ScaleValues.Get();
    ForRootMotionChain(chain, bone, [&](int32_t k) {
        const SkeletonNodeValueIndex& index = map[toAvatar[k]];
        if (index.m_T >= 0) outPositions[index.m_T] = l[k].t;
        if (index.m_Q >= 0) outRotations[index.m_Q] = l[k].q;
        if (index.m_S >= 0) outScales[index.m_S] = l[k].s;
    });
}

void ComputeGenericRootMotion(const EvaluationConstant& constant, const MotionOutput& motion, ValueArray& values,
                              AvatarWorkspace& avatarWorkspace) {
    ControllerWorkspace& workspace = *avatarWorkspace.m_ControllerWorkspace;
    SkeletonPose& local = *avatarWorkspace.m_RootMotionLocal;
    SkeletonPose& global = *avatarWorkspace.m_RootMotionGlobal;
    MakeRootMotionBoneRelative(constant, motion.m_MotionStartX, *workspace.m_StartValues, local, global);
    MakeRootMotionBoneRelative(constant, motion.m_MotionStopX, *workspace.m_StopValues, local, global);
    MakeRootMotionBoneRelative(constant, motion.m_MotionX, values, local, global);
}

void BlendLayerMotions(const MotionOutput* motions, const float* weights, uint32_t count, MotionOutput& output,
                       MotionOutput* copyTarget, bool generic, bool human, const HumanPoseMask& mask) {
    if (count == 1 && std::fabs(weights[0] - 1.0f) < 1e-6f) {
        MotionOutputCopy(output, motions[0], generic, human, mask);
    } else if (count >= 1) {
        MotionOutputBlend(output, motions, weights, count, generic, human, mask);
    }
    if (copyTarget) *copyTarget = output;
}

void BlendMotionLayer(const MotionOutput& layer, uint32_t layerIndex, bool additive, MotionOutput& output,
                      bool drivesRoot, bool human, const HumanPoseMask& mask, float weight) {
    if (layerIndex == 0) {
        output = layer;
        return;
    }
    if (weight <= 0) return;
    if (additive) MotionOutputLayerAdd(output, layer, drivesRoot, human, mask, weight);
    else MotionOutputLayerBlend(output, layer, drivesRoot, human, mask, weight);
}

void BlendLayerHumanPoses(const HumanPose* poses, const float* weights, uint32_t count, HumanPose& output,
                          HumanPose* copyTarget) {
    if (count == 1 && std::fabs(weights[0] - 1.0f) < 1e-6f) {
        HumanPoseCopy(output, poses[0], false);
    } else if (count >= 1) {
        HumanPoseBlend(output, poses, weights, count);
    }
    if (copyTarget) *copyTarget = output;
}

void BlendHumanPoseLayer(const Human& human, const HumanPose& layer, HumanPoseMask mask, uint32_t layerIndex,
                         bool additive, HumanPose& output, HumanPose& baseOutput, float weight) {
    if (layerIndex == 0) {
        HumanPoseMaskedCopy(output, layer, mask);
        HumanPoseMaskedCopy(baseOutput, layer, mask);
        return;
    }
    if (weight <= 0) return;
    if (!human.m_HasLeftHand) mask.Set(HumanPoseMask::kLeftHandBit, false);
    if (!human.m_HasRightHand) mask.Set(HumanPoseMask::kRightHandBit, false);
    auto apply = [&](HumanPose& pose) {
        if (additive) HumanPoseLayerAdd(pose, layer, mask, weight);
        else HumanPoseLayerBlend(pose, layer, mask, weight);
    };
    apply(output);
    if (mask.Test(HumanPoseMask::kRootBit)) apply(baseOutput);
}

void UpdateAvatarX(const MotionOutput& motion, float humanScale, AvatarMemory& memory) {
    xform delta = motion.m_DX;
    delta.t = delta.t * humanScale;
    const xform& a = memory.m_AvatarX;
    xform moved;
    moved.t = a.t + QuaternionRotate(a.q, a.s * delta.t);
    moved.q = QuaternionNormalize(QuaternionMultiply(a.q, delta.q));
    moved.s = delta.s * a.s;
    memory.m_AvatarX = moved;
}

bool CreateHumanoidRecords(EvaluationConstant& constant, ControllerMemory& memory, ControllerWorkspace& workspace,
                           AvatarWorkspace& avatarWorkspace, AvatarOutput& output, memory::Allocator& allocator) {
    const AvatarConstant* avatar = constant.m_Avatar;
    const Human* human = avatar ? GetHuman(*avatar) : nullptr;
    const Skeleton* skeleton = avatar ? avatar->m_AvatarSkeleton.Get() : nullptr;
    if (!human || !skeleton || skeleton->m_NodeCount == 0) return true;
    SlotArrays* slots = workspace.m_Slots;
    if (!slots) return false;
    bool complete = true;
    auto check = [&](const void* record) { complete = complete && record != nullptr; };
    if (slots->m_SlotCount) {
        if (!slots->m_Motions) slots->m_Motions = NewArray<MotionOutput>(allocator, slots->m_SlotCount, 16);
        slots->m_Poses = NewArray<HumanPose>(allocator, slots->m_SlotCount, 16);
        check(slots->m_Motions);
        check(slots->m_Poses);
    }
    BlendingState& result = workspace.m_LayerResult;
    if (!result.m_MotionBlending) result.m_MotionBlending.Set(Construct<MotionOutput>(allocator, 16));
    result.m_HumanPoseBlending.Set(Construct<HumanPose>(allocator, 16));
    check(result.m_MotionBlending.Get());
    check(result.m_HumanPoseBlending.Get());
    for (uint32_t i = 0; i < memory.m_LayerCount; ++i) {
        BlendingState& state = memory.m_InteruptedTransitionsBlendingStateArray[i];
        if (!state.m_MotionBlending) state.m_MotionBlending.Set(Construct<MotionOutput>(allocator, 16));
        state.m_HumanPoseBlending.Set(Construct<HumanPose>(allocator, 16));
        check(state.m_MotionBlending.Get());
        check(state.m_HumanPoseBlending.Get());
    }
    if (!output.m_Motion) output.m_Motion = Construct<MotionOutput>(allocator, 16);
    output.m_BaseHumanPose = Construct<HumanPose>(allocator, 16);
    output.m_HumanPose = Construct<HumanPose>(allocator, 16);
    output.m_SkeletonPose = CreateSkeletonPose(*skeleton, allocator);
    check(output.m_Motion);
    check(output.m_BaseHumanPose);
    check(output.m_HumanPose);
    check(output.m_SkeletonPose);
    const Skeleton& humanSkeleton = *human->m_Skeleton;
    avatarWorkspace.m_HumanLocal = CreateSkeletonPose(humanSkeleton, allocator);
    avatarWorkspace.m_HumanLocalTwist = CreateSkeletonPose(humanSkeleton, allocator);
    avatarWorkspace.m_HumanGlobal = CreateSkeletonPose(humanSkeleton, allocator);
    avatarWorkspace.m_HumanPose = Construct<HumanPose>(allocator, 16);
    check(avatarWorkspace.m_HumanLocal);
    check(avatarWorkspace.m_HumanLocalTwist);
    check(avatarWorkspace.m_HumanGlobal);
    check(avatarWorkspace.m_HumanPose);
    if (complete) constant.m_Human = human;
    return complete;
}

namespace {

// The stages below run only on an evaluation whose humanoid records exist.
bool HumanStagesReady(const EvaluationConstant& constant, const AvatarOutput& output,
                      const AvatarWorkspace& workspace) {
    return IsHumanoidEvaluation(constant) && constant.m_Controller && output.m_HumanPose && output.m_BaseHumanPose &&
           output.m_SkeletonPose && workspace.m_HumanLocal && workspace.m_HumanLocalTwist && workspace.m_HumanGlobal &&
           workspace.m_HumanPose;
}

}  // namespace

void EvaluateHumanRetarget(const EvaluationConstant& constant, const AvatarInput& input, AvatarOutput& output,
                           AvatarMemory& memory, AvatarWorkspace& workspace) {
    if (!HumanStagesReady(constant, output, workspace)) return;
    const Human& human = *constant.m_Human;
    HumanPose& scratch = *workspace.m_HumanPose;
    HumanPoseReset(scratch);
    const xform avatarX = memory.m_AvatarX;
    const HumanPose* reference = nullptr;
    if (input.m_CopyBasePose) {
        HumanPoseCopy(*output.m_BaseHumanPose, *output.m_HumanPose);
    } else if (constant.m_Controller->m_LayerArray.count >= 2) {
        // The output is the human pose itself: its limbs come from a copy.
        HumanPoseCopy(scratch, *output.m_HumanPose);
        reference = &scratch;
    }
    HumanPoseToSkeletonPose(human, *output.m_BaseHumanPose, reference, avatarX, *output.m_HumanPose,
                            *workspace.m_HumanLocal, *workspace.m_HumanGlobal);
    if (!workspace.m_Feet) return;
    FootStabilizeInput feet;
    feet.deltaTime = input.m_DeltaTime;
    feet.stabilize = input.m_Flags[0];
    feet.firstEvaluation = memory.m_FirstEval;
    feet.avatarX = memory.m_AvatarX;
    feet.predictedAvatarX = workspace.m_AvatarX;
    feet.speedT = workspace.m_FootSpeeds[0];
    feet.speedR = workspace.m_FootSpeeds[1];
    StabilizeFoot(true, human, feet, memory.m_LeftFootX, output.m_HumanPose->m_GoalArray[kLeftFootGoal]);
    feet.speedT = workspace.m_FootSpeeds[2];
    feet.speedR = workspace.m_FootSpeeds[3];
    StabilizeFoot(false, human, feet, memory.m_RightFootX, output.m_HumanPose->m_GoalArray[kRightFootGoal]);
}

void EvaluateHumanoidIK(const EvaluationConstant& constant, AvatarOutput& output, AvatarMemory& memory,
                        AvatarWorkspace& workspace) {
    if (!HumanStagesReady(constant, output, workspace)) return;
    const Human& human = *constant.m_Human;
    HumanPose& pose = *output.m_HumanPose;
    bool needed = pose.m_LookAtWeight.x > 0 || pose.m_LookAtWeight.y > 0 || pose.m_LookAtWeight.z > 0 ||
                  pose.m_LookAtWeight.w > 0;
    for (const HumanGoal& goal : pose.m_GoalArray) needed = needed || goal.m_WeightT > 0 || goal.m_WeightR > 0;
    SkeletonPose& local = *workspace.m_HumanLocal;
    if (local.m_Count > 0) local.m_X.Get()[0] = pose.m_RootX;
    if (needed) {
        SkeletonPoseComputeGlobal(*human.m_Skeleton, local, *workspace.m_HumanGlobal);
        SolveHumanoidIK(human, pose, local, *workspace.m_HumanGlobal);
    }
    memory.m_LeftFootX = pose.m_GoalArray[kLeftFootGoal].m_X;
    memory.m_RightFootX = pose.m_GoalArray[kRightFootGoal].m_X;
    pose.m_LookAtWeight = {0, 0, 0, 0};
    for (HumanGoal& goal : pose.m_GoalArray) goal.m_WeightT = goal.m_WeightR = 0;
}

void WriteHumanSkeletonPose(const EvaluationConstant& constant, AvatarOutput& output, const AvatarMemory& memory,
                            AvatarWorkspace& workspace) {
    if (!HumanStagesReady(constant, output, workspace)) return;
    const AvatarConstant& avatar = *constant.m_Avatar;
    const Human& human = *constant.m_Human;
    const Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    const Skeleton& humanSkeleton = *human.m_Skeleton;
    SkeletonPose& out = *output.m_SkeletonPose;
    const int32_t* toAvatar = avatar.m_HumanSkeletonIndexArray.Get();
    const uint32_t humanCount = std::min(humanSkeleton.m_NodeCount, avatar.m_HumanSkeletonIndexCount);
    if (out.m_Count != skeleton.m_NodeCount || !toAvatar || humanCount == 0) return;
    SkeletonPoseCopy(*avatar.m_AvatarSkeletonPose, out);
    xform* o = out.m_X.Get();
    o[0] = memory.m_AvatarX;

    SkeletonPose& twist = *workspace.m_HumanLocalTwist;
    SkeletonPoseCopy(*workspace.m_HumanLocal, twist);
    DistributeLimbTwist(human, twist, *workspace.m_HumanGlobal);
    xform* l = twist.m_X.Get();
    // Human node 0 stands for avatar node b: the node below it keeps its
    // global transform when node 0 takes b's place.
    const int32_t b = toAvatar[0];
    if (b >= 0 && uint32_t(b) < skeleton.m_NodeCount) {
        xform global = o[b];
        for (int32_t p = GetParent(skeleton, b); p >= 0; p = GetParent(skeleton, p)) global = XformMul(o[p], global);
        if (humanCount > 1 && GetParent(humanSkeleton, 1) == 0) l[1] = XformInvMul(global, XformMul(l[0], l[1]));
        l[0] = o[b];
    }
    for (uint32_t k = 0; k < humanCount; ++k) {
        const int32_t node = toAvatar[k];
        if (node >= 0 && uint32_t(node) < skeleton.m_NodeCount) o[node] = l[k];
    }
}

namespace {

// Writes the memory records through the blob writer. Every record's fields
// are written at the offsets the record has in memory (padding as zeros),
// in field order; a record or array an offset pointer reaches is written
// right after the pointer, as a block of its own at the end of the output.
class MemoryBlobTransfer {
public:
    explicit MemoryBlobTransfer(BlobWriter& writer) : m_Writer(writer) {}

    void Root(const AvatarMemory& memory) {
        // The root's size is known before anything is written: its block
        // comes first.
        m_Writer.PushBlock(sizeof(AvatarMemory), &memory, kVectorAlign);
        Write(memory);
        m_Writer.PopBlock();
    }

private:
    // Records of counts and offset pointers; records and arrays holding
    // xform or float4; arrays of 32-bit scalars; arrays of bools.
    static constexpr size_t kRecordAlign = 8, kVectorAlign = 16, kScalarAlign = 4, kBoolAlign = 1;

    size_t Here() const { return m_Writer.GetWrittenInBlock(); }
    void PadTo(size_t position) {
        while (Here() < position) m_Writer.Write(uint8_t(0));
    }

    void Write(bool v) { m_Writer.Write(uint8_t(v ? 1 : 0)); }
    void Write(uint8_t v) { m_Writer.Write(v); }
    void Write(uint32_t v) { m_Writer.Write(v); }
    void Write(int32_t v) { m_Writer.Write(v); }
    void Write(float v) { m_Writer.Write(v); }
    void Write(const float4& v) {
        for (float c : {v.x, v.y, v.z, v.w}) Write(c);
    }
    void Write(const xform& v) {
        Write(v.t);
        Write(v.q);
        Write(v.s);
    }

    // One field of a record that starts at base.
    template <class T>
    void Field(size_t base, size_t offset, const T& value) {
        PadTo(base + offset);
        Write(value);
    }
    // A fixed-size array field: its elements only.
    template <class T, size_t N>
    void Field(size_t base, size_t offset, const T (&values)[N]) {
        for (size_t i = 0; i < N; ++i) Field(base, offset + i * sizeof(T), values[i]);
    }

    // An offset pointer to one record.
    template <class T>
    void Pointer(size_t base, size_t offset, const OffsetPtr<T>& pointer, size_t align) {
        PadTo(base + offset);
        const T* target = pointer.Get();
        m_Writer.WriteOffsetPointer(target != nullptr, align);
        if (!target) return;
        m_Writer.PushBlock(sizeof(T), target, align);
        Write(*target);
        m_Writer.PopBlock();
    }
    // An offset pointer to count elements; an empty array keeps offset 0.
    template <class T>
    void Array(size_t base, size_t offset, uint32_t count, const OffsetPtr<T>& elements, size_t align) {
        PadTo(base + offset);
        const T* first = count ? elements.Get() : nullptr;
        m_Writer.WriteOffsetPointer(first != nullptr, align);
        if (!first) return;
        m_Writer.PushBlock(sizeof(T) * count, first, align);
        for (uint32_t i = 0; i < count; ++i) {
            PadTo(i * sizeof(T));
            Write(first[i]);
        }
        m_Writer.PopBlock();
    }

    // An element of an array of pointers to records.
    void Write(const OffsetPtr<StateMachineMemory>& machine) { Pointer(Here(), 0, machine, kRecordAlign); }

    template <class Groups>
    void WriteGroups(const Groups& v, size_t scalar, size_t vector) {
        const size_t b = Here();
        Field(b, offsetof(Groups, m_BoolCount), v.m_BoolCount);
        Array(b, offsetof(Groups, m_BoolValues), v.m_BoolCount, v.m_BoolValues, kBoolAlign);
        Field(b, offsetof(Groups, m_IntCount), v.m_IntCount);
        Array(b, offsetof(Groups, m_IntValues), v.m_IntCount, v.m_IntValues, scalar);
        Field(b, offsetof(Groups, m_FloatCount), v.m_FloatCount);
        Array(b, offsetof(Groups, m_FloatValues), v.m_FloatCount, v.m_FloatValues, scalar);
        Field(b, offsetof(Groups, m_PositionCount), v.m_PositionCount);
        Array(b, offsetof(Groups, m_PositionValues), v.m_PositionCount, v.m_PositionValues, vector);
        Field(b, offsetof(Groups, m_QuaternionCount), v.m_QuaternionCount);
        Array(b, offsetof(Groups, m_QuaternionValues), v.m_QuaternionCount, v.m_QuaternionValues, vector);
        Field(b, offsetof(Groups, m_ScaleCount), v.m_ScaleCount);
        Array(b, offsetof(Groups, m_ScaleValues), v.m_ScaleCount, v.m_ScaleValues, vector);
        PadTo(b + sizeof(Groups));
    }
    void Write(const ValueArray& v) { WriteGroups(v, kScalarAlign, kVectorAlign); }
    void Write(const ValueArrayMask& v) { WriteGroups(v, kBoolAlign, kBoolAlign); }

    void Write(const MotionOutput& v) {
        const size_t b = Here();
        Field(b, offsetof(MotionOutput, m_DX), v.m_DX);
        Field(b, offsetof(MotionOutput, m_MotionX), v.m_MotionX);
        Field(b, offsetof(MotionOutput, m_MotionStartX), v.m_MotionStartX);
        Field(b, offsetof(MotionOutput, m_MotionStopX), v.m_MotionStopX);
        Field(b, offsetof(MotionOutput, m_PrevRootX), v.m_PrevRootX);
        Field(b, offsetof(MotionOutput, m_PrevLeftFootX), v.m_PrevLeftFootX);
        Field(b, offsetof(MotionOutput, m_PrevRightFootX), v.m_PrevRightFootX);
        Field(b, offsetof(MotionOutput, m_TargetX), v.m_TargetX);
        Field(b, offsetof(MotionOutput, m_GravityWeight), v.m_GravityWeight);
        PadTo(b + sizeof(MotionOutput));
    }
    void Write(const HumanGoal& v) {
        const size_t b = Here();
        Field(b, offsetof(HumanGoal, m_X), v.m_X);
        Field(b, offsetof(HumanGoal, m_WeightT), v.m_WeightT);
        Field(b, offsetof(HumanGoal, m_WeightR), v.m_WeightR);
        PadTo(b + sizeof(HumanGoal));
    }
    void Write(const HandPose& v) {
        const size_t b = Here();
        Field(b, offsetof(HandPose, m_GrabX), v.m_GrabX);
        Field(b, offsetof(HandPose, m_DoFArray), v.m_DoFArray);
        Field(b, offsetof(HandPose, m_Override), v.m_Override);
        Field(b, offsetof(HandPose, m_CloseOpen), v.m_CloseOpen);
        Field(b, offsetof(HandPose, m_InOut), v.m_InOut);
        Field(b, offsetof(HandPose, m_Grab), v.m_Grab);
        PadTo(b + sizeof(HandPose));
    }
    void Write(const HumanPose& v) {
        const size_t b = Here();
        Field(b, offsetof(HumanPose, m_RootX), v.m_RootX);
        Field(b, offsetof(HumanPose, m_LookAtPosition), v.m_LookAtPosition);
        Field(b, offsetof(HumanPose, m_LookAtWeight), v.m_LookAtWeight);
        Field(b, offsetof(HumanPose, m_GoalArray), v.m_GoalArray);
        Field(b, offsetof(HumanPose, m_LeftHandPose), v.m_LeftHandPose);
        Field(b, offsetof(HumanPose, m_RightHandPose), v.m_RightHandPose);
        Field(b, offsetof(HumanPose, m_DoFArray), v.m_DoFArray);
        PadTo(b + sizeof(HumanPose));
    }

    void Write(const BlendingState& v) {
        const size_t b = Here();
        Pointer(b, offsetof(BlendingState, m_DynamicValuesBlending), v.m_DynamicValuesBlending, kRecordAlign);
        Pointer(b, offsetof(BlendingState, m_DynamicValuesBlendingMask), v.m_DynamicValuesBlendingMask, kRecordAlign);
        Pointer(b, offsetof(BlendingState, m_MotionBlending), v.m_MotionBlending, kVectorAlign);
        Pointer(b, offsetof(BlendingState, m_HumanPoseBlending), v.m_HumanPoseBlending, kVectorAlign);
        Field(b, offsetof(BlendingState, m_BlendFactor), v.m_BlendFactor);
        PadTo(b + sizeof(BlendingState));
    }
    void Write(const StateMachineMemory& v) {
        const size_t b = Here();
        Field(b, offsetof(StateMachineMemory, m_MotionSetCount), v.m_MotionSetCount);
        Array(b, offsetof(StateMachineMemory, m_MotionSetAutoWeightArray), v.m_MotionSetCount,
              v.m_MotionSetAutoWeightArray, kScalarAlign);
        Field(b, offsetof(StateMachineMemory, m_CurrentStateIndex), v.m_CurrentStateIndex);
        Field(b, offsetof(StateMachineMemory, m_NextStateIndex), v.m_NextStateIndex);
        Field(b, offsetof(StateMachineMemory, m_TransitionId), v.m_TransitionId);
        Field(b, offsetof(StateMachineMemory, m_CurrentStatePreviousTime), v.m_CurrentStatePreviousTime);
        Field(b, offsetof(StateMachineMemory, m_NextStatePreviousTime), v.m_NextStatePreviousTime);
        Field(b, offsetof(StateMachineMemory, m_CurrentStateDuration), v.m_CurrentStateDuration);
        Field(b, offsetof(StateMachineMemory, m_NextStateDuration), v.m_NextStateDuration);
        Field(b, offsetof(StateMachineMemory, m_ExitStateDuration), v.m_ExitStateDuration);
        Field(b, offsetof(StateMachineMemory, m_TransitionTime), v.m_TransitionTime);
        Field(b, offsetof(StateMachineMemory, m_TransitionDuration), v.m_TransitionDuration);
        Field(b, offsetof(StateMachineMemory, m_TransitionOffset), v.m_TransitionOffset);
        Field(b, offsetof(StateMachineMemory, m_InInterruptedTransition), v.m_InInterruptedTransition);
        Field(b, offsetof(StateMachineMemory, m_InTransition), v.m_InTransition);
        Field(b, offsetof(StateMachineMemory, m_ActiveGotoState), v.m_ActiveGotoState);
        PadTo(b + sizeof(StateMachineMemory));
    }
    void Write(const ControllerMemory& v) {
        const size_t b = Here();
        Field(b, offsetof(ControllerMemory, m_StateMachineCount), v.m_StateMachineCount);
        Array(b, offsetof(ControllerMemory, m_StateMachineMemory), v.m_StateMachineCount, v.m_StateMachineMemory,
              kRecordAlign);
        Field(b, offsetof(ControllerMemory, m_LayerCount), v.m_LayerCount);
        Array(b, offsetof(ControllerMemory, m_InteruptedTransitionsBlendingStateArray), v.m_LayerCount,
              v.m_InteruptedTransitionsBlendingStateArray, kRecordAlign);
        Array(b, offsetof(ControllerMemory, m_LayerWeights), v.m_LayerCount, v.m_LayerWeights, kScalarAlign);
        Pointer(b, offsetof(ControllerMemory, m_Values), v.m_Values, kRecordAlign);
        PadTo(b + sizeof(ControllerMemory));
    }
    void Write(const AvatarMemory& v) {
        const size_t b = Here();
        Pointer(b, offsetof(AvatarMemory, m_ControllerMemory), v.m_ControllerMemory, kRecordAlign);
        Field(b, offsetof(AvatarMemory, m_AvatarX), v.m_AvatarX);
        Field(b, offsetof(AvatarMemory, m_LeftFootX), v.m_LeftFootX);
        Field(b, offsetof(AvatarMemory, m_RightFootX), v.m_RightFootX);
        Field(b, offsetof(AvatarMemory, m_Pivot), v.m_Pivot);
        Field(b, offsetof(AvatarMemory, m_PivotWeight), v.m_PivotWeight);
        Field(b, offsetof(AvatarMemory, m_FirstEval), v.m_FirstEval);
        Field(b, offsetof(AvatarMemory, m_SkeletonPoseOutputReady), v.m_SkeletonPoseOutputReady);
        PadTo(b + sizeof(AvatarMemory));
    }

    BlobWriter& m_Writer;
};

}  // namespace

void TransferAvatarMemory(const AvatarMemory& memory, BlobWriter& writer) { MemoryBlobTransfer(writer).Root(memory); }

AvatarMemory* CloneAvatarMemory(const AvatarMemory& memory, memory::Allocator& target, uint32_t& size) {
    size = 0;
    DynamicArray<uint8_t> buffer(kMemDynamicArray);
    BlobWriter writer(buffer, 0, BlobWriter::kNativeTarget);
    TransferAvatarMemory(memory, writer);
    void* block = target.Allocate(buffer.size(), 16);
    if (!block) return nullptr;
    std::memcpy(block, buffer.data(), buffer.size());
    size = uint32_t(buffer.size());
    return static_cast<AvatarMemory*>(block);
}

}  // namespace kinetra
