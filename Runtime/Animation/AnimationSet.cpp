#include "Runtime/Animation/AnimationSet.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Kinetra/ClipSampling.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/CRC32.h"

using namespace kinetra;

namespace {

constexpr int kTransformClass = 4;
constexpr int kAnimatorClass = 95;
constexpr uint8_t kMuscleCustomType = 8;
constexpr uint32_t kPosition = 1, kRotation = 2, kScale = 3;

template <class T>
T* AllocateArray(memory::Allocator& allocator, uint32_t count, uint64_t align, const T& value) {
    if (count == 0) return nullptr;
    T* data = static_cast<T*>(allocator.Allocate(uint64_t(count) * sizeof(T), align));
    if (data) std::fill_n(data, count, value);
    return data;
}

void Free(memory::Allocator& allocator, void* pointer) {
    if (pointer) allocator.Deallocate(pointer);
}

void CollectTreeCounts(const ControllerConstant& constant, uint32_t& largest) {
    for (uint32_t l = 0; l < constant.m_LayerArray.count; ++l) {
        const LayerConstant* layer = constant.m_LayerArray[l];
        if (!layer || layer->m_StateMachineIndex == 0xFFFFFFFFu ||
            layer->m_StateMachineIndex >= constant.m_StateMachineArray.count)
            continue;
        const StateMachineConstant* machine = constant.m_StateMachineArray[layer->m_StateMachineIndex];
        for (uint32_t s = 0; machine && s < machine->m_StateConstantArray.count; ++s) {
            const StateConstant* state = machine->m_StateConstantArray[s];
            for (uint32_t b = 0; state && b < state->m_BlendTreeConstantArray.count; ++b)
                if (const BlendTreeConstant* tree = state->m_BlendTreeConstantArray[b])
                    largest = std::max(largest, GetBlendTreeMaxClipCount(*tree));
        }
    }
}

GenericBinding ToGenericBinding(const ClipGenericBinding& binding) {
    GenericBinding out;
    out.path = binding.path;
    out.attribute = binding.attribute;
    out.script = binding.script.GetInstanceID();
    out.classID = binding.classID;
    out.customType = binding.customType;
    out.isPPtrCurve = binding.isPPtrCurve;
    return out;
}

// Transform bindings first (by attribute code, then path); the others by
// class, then reference flag, custom type, path, script and attribute.
struct BindingOrder {
    bool operator()(const GenericBinding& a, const GenericBinding& b) const {
        if (a.classID == kTransformClass && b.classID == kTransformClass) {
            if (a.attribute != b.attribute) return a.attribute < b.attribute;
            return a.path < b.path;
        }
        const int ka = a.classID == kTransformClass ? -1 : int(a.classID);
        const int kb = b.classID == kTransformClass ? -1 : int(b.classID);
        if (ka != kb) return ka < kb;
        if (a.isPPtrCurve != b.isPPtrCurve) return a.isPPtrCurve < b.isPPtrCurve;
        if (a.customType != b.customType) return a.customType < b.customType;
        if (a.path != b.path) return a.path < b.path;
        if (a.script != b.script) return a.script < b.script;
        return a.attribute < b.attribute;
    }
};

enum : int { kStateNew = 0, kStateConstant = 2, kStateAnimated = 3 };

struct Entry {
    uint32_t type = kNoneType;
    int32_t index = -1;
    int32_t count = -1;
    int state = kStateNew;
    float values[4] = {};
};

uint32_t Width(const GenericBinding& b) {
    if (b.classID != kTransformClass) return 1;
    if (b.attribute == kRotation) return 4;
    return (b.attribute == kPosition || b.attribute == kScale) ? 3 : 1;
}

uint64_t BindingWidth(const AnimationClip& clip) {
    uint64_t width = 0;
    for (const ClipGenericBinding& b : clip.m_ClipBindingConstant.genericBindings) width += Width(ToGenericBinding(b));
    return width;
}

}  // namespace

const ClipMuscleConstant* GetCheckedMuscleClip(AnimationClip& clip) {
    ClipMuscleConstant* constant = clip.GetRuntimeAsset();
    if (!constant) return nullptr;
    const Clip* kinetraClip = constant->m_Clip.Get();
    const bool sound = IsMuscleClipConsistent(*constant) &&
                       (!kinetraClip || BindingWidth(clip) <= GetClipCurveCount(*kinetraClip));
    if (sound) return constant;
    const std::string message =
        std::string("The AnimationClip '") + clip.GetName() + "' holds an invalid muscle clip and is not used.";
    ErrorStringObject(message.c_str(), clip.GetInstanceID());
    return nullptr;
}

uint32_t ComputeLeafCapacity(const ControllerConstant& constant) {
    uint32_t largest = 0;
    CollectTreeCounts(constant, largest);
    return std::max(2u, 2 * largest);
}

AnimationSet* CreateAnimationSet(const ControllerConstant& constant, uint32_t clipCount, memory::Allocator& allocator) {
    AnimationSet* set = Construct<AnimationSet>(allocator, 8);
    if (!set) return nullptr;
    set->m_LeafCapacity = ComputeLeafCapacity(constant);
    set->m_LayerCount = constant.m_LayerArray.count;
    set->m_ClipConstant = AllocateArray(allocator, clipCount, 8, AnimationSetClip());
    set->m_ClipCount = set->m_ClipConstant ? clipCount : 0;
    const ValueArrayConstant* parameters = constant.m_Values.Get();
    const uint32_t parameterCount = parameters ? parameters->m_Count : 0;
    set->m_ParameterMap = AllocateArray(allocator, parameterCount, 4, int32_t(-1));
    set->m_ParameterCount = set->m_ParameterMap ? parameterCount : 0;
    set->m_LayerMaskArray =
        AllocateArray(allocator, set->m_LayerCount, 8, static_cast<ValueArrayMask*>(nullptr));
    if (!set->m_LayerMaskArray) set->m_LayerCount = 0;
    return set;
}

void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator) {
    if (!set) return;
    for (uint32_t l = 0; l < set->m_LayerCount; ++l) DestroyValueArrayMask(set->m_LayerMaskArray[l], allocator);
    for (uint32_t c = 0; c < set->m_ClipCount; ++c) {
        AnimationSetClip& clip = set->m_ClipConstant[c];
        for (int16_t* map : {clip.m_PositionIndex, clip.m_QuaternionIndex, clip.m_ScaleIndex, clip.m_FloatIndex,
                             clip.m_IntIndex})
            Free(allocator, map);
    }
    Free(allocator, set->m_ClipConstant);
    Free(allocator, set->m_ParameterMap);
    Free(allocator, set->m_LayerMaskArray);
    DestroyValueArrayConstant(set->m_DynamicFullValuesConstant, allocator);
    allocator.Deallocate(set);
}

namespace {

// Each resolved clip's curve maps: the curve of every position, rotation,
// scale, float and reference entry, and its channel count.
void BuildClipCurveMaps(AnimationSet* set, const std::vector<AnimationClip*>& resolved,
                        std::map<GenericBinding, Entry, BindingOrder>& entries, const uint32_t (&typeCounts)[11],
                        memory::Allocator& allocator) {
    // Curve maps per clip.
    for (uint32_t i = 0; i < set->m_ClipCount; ++i) {
        AnimationClip* clip = resolved[i];
        if (!clip) continue;
        AnimationSetClip& setClip = set->m_ClipConstant[i];
        setClip.m_PositionIndex = AllocateArray(allocator, typeCounts[kPositionType], 2, int16_t(-1));
        setClip.m_QuaternionIndex = AllocateArray(allocator, typeCounts[kQuaternionType], 2, int16_t(-1));
        setClip.m_ScaleIndex = AllocateArray(allocator, typeCounts[kScaleType], 2, int16_t(-1));
        setClip.m_FloatIndex = AllocateArray(allocator, typeCounts[kFloatType], 2, int16_t(-1));
        setClip.m_IntIndex = AllocateArray(allocator, typeCounts[kIntType], 2, int16_t(-1));
        int32_t c = 0, animatedEnd = 0;
        for (const ClipGenericBinding& stored : clip->m_ClipBindingConstant.genericBindings) {
            const Entry& entry = entries[ToGenericBinding(stored)];
            int16_t* map = nullptr;
            switch (entry.type) {
                case kPositionType: map = setClip.m_PositionIndex; break;
                case kQuaternionType: map = setClip.m_QuaternionIndex; break;
                case kScaleType: map = setClip.m_ScaleIndex; break;
                case kFloatType: map = setClip.m_FloatIndex; break;
                case kIntType: map = setClip.m_IntIndex; break;
                default: break;
            }
            if (map && entry.index >= 0) map[entry.index] = int16_t(c);
            c += entry.count;
            if (entry.state == kStateAnimated) animatedEnd = c;
        }
        int32_t channels = animatedEnd;
        for (int32_t index : setClip.m_Clip->m_IndexArray) channels = std::max(channels, index + 1);
        setClip.m_CurveCount = channels;
    }
}

// Each layer's value mask from its skeleton mask: floats always pass,
// the others where a weighted element names them.
void FillLayerMasks(AnimationSet* set, const ControllerConstant* constant, ValueArrayConstant* values,
                    memory::Allocator& allocator) {
    // Layer masks from the skeleton masks.
    for (uint32_t l = 0; values && l < set->m_LayerCount; ++l) {
        ValueArrayMask* mask = CreateValueArrayMask(values, allocator);
        set->m_LayerMaskArray[l] = mask;
        const LayerConstant* layer = constant->m_LayerArray[l];
        const SkeletonMask* skeleton = layer ? layer->m_SkeletonMask.Get() : nullptr;
        const uint32_t elementCount = skeleton ? skeleton->m_Count : 0;
        const SkeletonMaskElement* elements = skeleton ? skeleton->m_Data.Get() : nullptr;
        for (uint32_t i = 0; mask && i < values->m_Count; ++i) {
            const ValueConstant& entry = values->m_ValueArray.Get()[i];
            bool pass = elementCount == 0 || entry.m_Type == kFloatType;
            for (uint32_t e = 0; !pass && e < elementCount; ++e)
                pass = elements[e].m_Weight > 0 && elements[e].m_PathHash == entry.m_ID;
            uint8_t* group = nullptr;
            uint32_t groupCount = 0;
            switch (entry.m_Type) {
                case kFloatType: group = mask->m_FloatValues.Get(), groupCount = mask->m_FloatCount; break;
                case kIntType: group = mask->m_IntValues.Get(), groupCount = mask->m_IntCount; break;
                case kPositionType: group = mask->m_PositionValues.Get(), groupCount = mask->m_PositionCount; break;
                case kQuaternionType:
                    group = mask->m_QuaternionValues.Get(), groupCount = mask->m_QuaternionCount;
                    break;
                case kScaleType: group = mask->m_ScaleValues.Get(), groupCount = mask->m_ScaleCount; break;
                default: break;
            }
            if (group && entry.m_Index < groupCount) group[entry.m_Index] = pass ? 1 : 0;
        }
    }
}

}  // namespace

AnimationSetBindings* CreateAnimationSetBindings(const ControllerConstant* constant,
                                                 const std::vector<PPtr<AnimationClip>>& clips,
                                                 memory::Allocator& allocator) {
    if (!constant) return nullptr;
    const uint32_t clipCount = uint32_t(clips.size());
    AnimationSet* set = CreateAnimationSet(*constant, clipCount, allocator);
    if (!set) return nullptr;
    set->m_PPtrStride = 4;

    // Resolve the clips.
    std::vector<AnimationClip*> resolved(clipCount, nullptr);
    for (uint32_t i = 0; i < set->m_ClipCount; ++i) {
        AnimationSetClip& entry = set->m_ClipConstant[i];
        AnimationClip* clip = clips[i].Get();
        entry.m_ClipIndex = i;
        if (!clip) continue;
        entry.m_Clip = GetCheckedMuscleClip(*clip);
        if (!entry.m_Clip || !entry.m_Clip->m_Clip.Get()) {
            entry.m_Clip = nullptr;
            continue;
        }
        resolved[i] = clip;
        const auto& mapping = clip->m_ClipBindingConstant.pptrCurveMapping;
        entry.m_PPtrCurveMapping = mapping.data();
        entry.m_PPtrCurveMappingCount = uint32_t(mapping.size());
    }

    // Classify every distinct binding.
    std::map<GenericBinding, Entry, BindingOrder> entries;
    for (AnimationClip* clip : resolved) {
        if (!clip) continue;
        const Clip& kinetraClip = *clip->GetRuntimeAsset()->m_Clip.Get();
        const uint32_t animated = kinetraClip.m_StreamedClip.curveCount + kinetraClip.m_DenseClip.m_CurveCount;
        const float* constants = kinetraClip.m_ConstantClip.data.Get();
        const uint32_t constantCount = kinetraClip.m_ConstantClip.curveCount;
        uint32_t c = 0;
        for (const ClipGenericBinding& stored : clip->m_ClipBindingConstant.genericBindings) {
            const GenericBinding binding = ToGenericBinding(stored);
            const uint32_t w = Width(binding);
            Entry& entry = entries[binding];
            if (c < animated || binding.classID != kTransformClass) {
                entry.state = kStateAnimated;
            } else {
                float values[4] = {};
                const uint32_t first = c - animated;
                for (uint32_t k = 0; k < w && first + k < constantCount; ++k) values[k] = constants[first + k];
                if (entry.state == kStateNew) {
                    entry.state = kStateConstant;
                    std::memcpy(entry.values, values, sizeof values);
                } else if (entry.state == kStateConstant && std::memcmp(entry.values, values, w * sizeof(float)) != 0) {
                    entry.state = kStateAnimated;
                }
            }
            c += w;
        }
    }

    // Animated entries first, then constant ones, each in map order.
    std::vector<std::pair<const GenericBinding*, Entry*>> order;
    for (int pass : {kStateAnimated, kStateConstant})
        for (auto& [binding, entry] : entries)
            if (entry.state == pass) order.emplace_back(&binding, &entry);

    uint32_t typeCounts[11] = {};
    for (auto& [binding, entry] : order) {
        if (binding->classID == kTransformClass && binding->attribute == kPosition) {
            entry->type = kPositionType, entry->count = 3;
        } else if (binding->classID == kTransformClass && binding->attribute == kRotation) {
            entry->type = kQuaternionType, entry->count = 4;
        } else if (binding->classID == kTransformClass && binding->attribute == kScale) {
            entry->type = kScaleType, entry->count = 3;
        } else if (binding->isPPtrCurve) {
            entry->type = kIntType, entry->count = 1;
        } else if (binding->classID == kAnimatorClass && binding->customType == kMuscleCustomType) {
            entry->type = kNoneType, entry->index = -1, entry->count = 1;
            continue;
        } else {
            entry->type = kFloatType, entry->count = 1;
        }
        entry->index = int32_t(typeCounts[entry->type]++);
    }

    std::vector<GenericBinding> floats, references;
    std::vector<TransformBinding> transforms;
    std::vector<float> constantValues;
    uint32_t animatedTransforms = 0;
    for (auto& [binding, entry] : order) {
        if (entry->type == kPositionType || entry->type == kQuaternionType || entry->type == kScaleType) {
            transforms.push_back({binding->path, binding->attribute});
            if (entry->state == kStateAnimated) animatedTransforms = uint32_t(transforms.size());
            else constantValues.insert(constantValues.end(), entry->values, entry->values + entry->count);
        } else if (entry->type == kIntType) {
            references.push_back(*binding);
        } else if (entry->type == kFloatType) {
            floats.push_back(*binding);
        }
    }

    BuildClipCurveMaps(set, resolved, entries, typeCounts, allocator);

    // The values constant: floats, references, then transforms.
    const uint32_t valueCount = uint32_t(floats.size() + references.size() + transforms.size());
    ValueArrayConstant* values = CreateValueArrayConstant(kFloatType, valueCount, allocator);
    if (values && values->m_Count == valueCount) {
        ValueConstant* out = values->m_ValueArray.Get();
        uint32_t v = 0;
        for (uint32_t i = 0; i < floats.size(); ++i, ++v) out[v] = {floats[i].attribute, 0, kFloatType, i};
        for (uint32_t i = 0; i < references.size(); ++i, ++v) out[v] = {references[i].attribute, 0, kIntType, i};
        uint32_t perCode[4] = {};
        for (const TransformBinding& t : transforms) {
            const uint32_t type = t.attribute == kPosition ? kPositionType : t.attribute == kRotation ? kQuaternionType
                                                                                                    : kScaleType;
            out[v++] = {t.path, 0, type, perCode[t.attribute]++};
        }
    }
    set->m_DynamicFullValuesConstant = values;

    FillLayerMasks(set, constant, values, allocator);

    // Parameters driven by animator curves; the later binding wins.
    for (uint32_t i = 0; i < floats.size(); ++i) {
        if (floats[i].classID != kAnimatorClass) continue;
        const int32_t j = FindValueIndex(constant->m_Values.Get(), floats[i].attribute);
        if (j != -1 && uint32_t(j) < set->m_ParameterCount) set->m_ParameterMap[j] = int32_t(i);
    }

    const int32_t gravity = FindValueIndex(values, ComputeCRC32("GravityWeight"));
    set->m_GravityWeightIndex = gravity == -1 ? -1 : int32_t(values->m_ValueArray.Get()[gravity].m_Index);

    AnimationSetBindings* bindings = Construct<AnimationSetBindings>(allocator, 8);
    if (!bindings) {
        DestroyAnimationSet(set, allocator);
        return nullptr;
    }
    auto copy = [&](auto& list, auto*& target, uint32_t& count) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        target = list.empty() ? nullptr : static_cast<T*>(allocator.Allocate(list.size() * sizeof(T), 4));
        if (target) std::copy(list.begin(), list.end(), target);
        count = target ? uint32_t(list.size()) : 0;
    };
    copy(floats, bindings->m_FloatBindings, bindings->m_FloatBindingCount);
    copy(references, bindings->m_ReferenceBindings, bindings->m_ReferenceBindingCount);
    copy(transforms, bindings->m_TransformBindings, bindings->m_TransformBindingCount);
    copy(constantValues, bindings->m_ConstantValues, bindings->m_ConstantValueCount);
    bindings->m_AnimatedTransformCount = std::min(animatedTransforms, bindings->m_TransformBindingCount);
    bindings->m_AnimationSet = set;
    return bindings;
}

void DestroyAnimationSetBindings(AnimationSetBindings* bindings, memory::Allocator& allocator) {
    if (!bindings) return;
    Free(allocator, bindings->m_FloatBindings);
    Free(allocator, bindings->m_ReferenceBindings);
    Free(allocator, bindings->m_TransformBindings);
    Free(allocator, bindings->m_ConstantValues);
    DestroyAnimationSet(bindings->m_AnimationSet, allocator);
    allocator.Deallocate(bindings);
}
