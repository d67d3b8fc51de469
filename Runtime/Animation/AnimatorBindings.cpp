#include "Runtime/Animation/AnimatorBindings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Animation/GenericBinding.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"

using namespace kinetra;

namespace {

constexpr int32_t kRectTransformClass = 224;
constexpr uint32_t kPosition = 1, kRotation = 2, kScale = 3;

using memory::FreeBlock;
using memory::NewArray;

void CollectFrom(Transform& transform, uint32_t running, uint32_t path, std::vector<TransformPathEntry>& entries) {
    entries.push_back({path, &transform});
    for (int i = 0; i < transform.GetChildrenCount(); ++i) {
        Transform* child = transform.GetChild(i);
        if (!child) continue;
        Orvan::GameObject* gameObject = child->GetGameObjectPtr();
        const char* name = gameObject ? gameObject->GetName() : "";
        uint32_t childRunning = CRC32AppendPath(running, name ? name : "");
        CollectFrom(*child, childRunning, CRC32End(childRunning), entries);
    }
}

Transform* FindEntry(const std::vector<TransformPathEntry>& entries, uint32_t path) {
    for (const TransformPathEntry& entry : entries)
        if (entry.path == path) return entry.transform;
    return nullptr;
}

void OnTargetEvent(void* userData, Object* object, int kind);

template <class Visit>
void ForEachValue(AnimatorGenericBindings& b, Visit visit) {
    for (uint32_t i = 0; i < b.m_TransformCount; ++i) visit(b.m_TransformValues[i]);
    for (uint32_t i = 0; i < b.m_FloatCount; ++i) visit(b.m_FloatValues[i]);
    for (uint32_t i = 0; i < b.m_ReferenceCount; ++i) visit(b.m_ReferenceValues[i]);
}

void OnTargetEvent(void* userData, Object* object, int kind) {
    if (kind != 2) return;
    // A target about to go is unlinked everywhere it is bound.
    auto* bindings = static_cast<AnimatorGenericBindings*>(userData);
    ForEachValue(*bindings, [&](BoundValue& value) {
        if (value.target == object) value = BoundValue{};
    });
    for (uint32_t i = 0; i < bindings->m_TransformWriteCount; ++i)
        if (bindings->m_TransformWrites[i].target == object) bindings->m_TransformWrites[i].target = nullptr;
}

bool Differs(float a, float b) { return !(std::fabs(a - b) < 1e-5f); }

// Trailing constant transform curves equal to the scene need no binding:
// the count kept ends at the last constant one that would change it.
uint32_t CountBoundTransformBindings(const AnimationSetBindings& set, const std::vector<Transform*>& targets) {
    uint32_t kept = set.m_AnimatedTransformCount;
    uint32_t offset = 0;
    for (uint32_t i = set.m_AnimatedTransformCount; i < set.m_TransformBindingCount; ++i) {
        uint32_t attribute = set.m_TransformBindings[i].attribute;
        uint32_t width = attribute == kRotation ? 4 : 3;
        Transform* target = targets[i];
        if (target && offset + width <= set.m_ConstantValueCount) {
            float current[4] = {};
            if (attribute == kPosition) {
                Vector3f p = target->GetLocalPosition();
                current[0] = p.x, current[1] = p.y, current[2] = p.z;
            } else if (attribute == kRotation) {
                Quaternionf q = target->GetLocalRotation();
                current[0] = q.x, current[1] = q.y, current[2] = q.z, current[3] = q.w;
            } else {
                Vector3f s = target->GetLocalScale();
                current[0] = s.x, current[1] = s.y, current[2] = s.z;
            }
            for (uint32_t k = 0; k < width; ++k)
                if (Differs(current[k], set.m_ConstantValues[offset + k])) kept = i + 1;
        }
        offset += width;
    }
    return kept;
}

ValueArrayConstant* CopyFirstEntries(const ValueArrayConstant& source, uint32_t count, memory::Allocator& allocator) {
    ValueArrayConstant* copy = CopyValueArrayConstant(source, allocator);
    if (copy) copy->m_Count = std::min(copy->m_Count, count);
    return copy;
}

float4 ToFloat4(const Vector3f& v) { return {v.x, v.y, v.z, 0}; }

}  // namespace

void CollectTransformPathEntries(Transform& root, std::vector<TransformPathEntry>& entries) {
    entries.clear();
    CollectFrom(root, CRC32Begin(), 0, entries);
}

AnimatorGenericBindings* CreateAnimatorGenericBindings(const AnimationSetBindings* set, Transform& root,
                                                       const ControllerConstant& controller, bool constantSampling,
                                                       memory::Allocator& allocator) {
    if (!set || !set->m_AnimationSet || !set->m_AnimationSet->m_DynamicFullValuesConstant) return nullptr;
    std::vector<TransformPathEntry> entries;
    CollectTransformPathEntries(root, entries);
    std::vector<Transform*> linked(set->m_TransformBindingCount, nullptr);
    for (uint32_t i = 0; i < set->m_TransformBindingCount; ++i)
        linked[i] = FindEntry(entries, set->m_TransformBindings[i].path);
    uint32_t kept = constantSampling ? CountBoundTransformBindings(*set, linked) : set->m_TransformBindingCount;

    auto* b = Construct<AnimatorGenericBindings>(allocator, 8);
    if (!b) return nullptr;
    b->m_Allocator = &allocator;
    b->m_ConstantMatch = constantSampling && kept == set->m_AnimatedTransformCount;
    b->m_TransformValues = NewArray<BoundValue>(allocator, kept);
    b->m_TransformCount = b->m_TransformValues ? kept : 0;
    uint32_t perKind[4] = {};
    for (uint32_t i = 0; i < b->m_TransformCount; ++i) {
        uint32_t attribute = set->m_TransformBindings[i].attribute;
        BoundValue& value = b->m_TransformValues[i];
        value.kind = int32_t(attribute);
        value.target = linked[i];
        uint32_t position = perKind[attribute & 3]++;
        if (!linked[i]) continue;
        if (linked[i]->GetClassID() == kRectTransformClass) b->m_HasRectTransform = true;
        b->m_ChangeMask |= attribute == kScale ? 11 : 3;
        if (linked[i] == &root) {
            int32_t& rootIndex = attribute == kPosition   ? b->m_RootPositionIndex
                                 : attribute == kRotation ? b->m_RootRotationIndex
                                                          : b->m_RootScaleIndex;
            rootIndex = int32_t(position);
        }
    }
    // The writes of one transform's parts bound in a row share a record:
    // their order does not matter, each part writing only its own fields.
    std::vector<TransformWrite> writes;
    {
        uint32_t index[4] = {};
        for (uint32_t i = 0; i < b->m_TransformCount; ++i) {
            const BoundValue& value = b->m_TransformValues[i];
            const int32_t k = int32_t(index[value.kind & 3]++);
            if (!value.target) continue;
            auto* target = static_cast<Transform*>(value.target);
            if (writes.empty() || writes.back().target != target) writes.push_back({target});
            TransformWrite* write = &writes.back();
            int32_t* part = value.kind == int32_t(kPosition)   ? &write->position
                            : value.kind == int32_t(kRotation) ? &write->rotation
                                                               : &write->scale;
            if (*part != -1) {
                writes.push_back({target});
                write = &writes.back();
                part = value.kind == int32_t(kPosition)   ? &write->position
                       : value.kind == int32_t(kRotation) ? &write->rotation
                                                          : &write->scale;
            }
            *part = k;
        }
    }
    b->m_TransformWrites = NewArray<TransformWrite>(allocator, uint32_t(writes.size()));
    if (b->m_TransformWrites) {
        std::copy(writes.begin(), writes.end(), b->m_TransformWrites);
        b->m_TransformWriteCount = uint32_t(writes.size());
    }
    AnimationBindingRegistry* registry = &GetAnimationBindingRegistry();
    b->m_FloatValues = NewArray<BoundValue>(allocator, set->m_FloatBindingCount);
    b->m_FloatCount = b->m_FloatValues ? set->m_FloatBindingCount : 0;
    for (uint32_t i = 0; i < b->m_FloatCount; ++i)
        if (Transform* target = FindEntry(entries, set->m_FloatBindings[i].path))
            if (BindFloatCurve(registry, set->m_FloatBindings[i], *target, b->m_FloatValues[i]) < 0)
                b->m_FloatValues[i] = BoundValue{};
    b->m_ReferenceValues = NewArray<BoundValue>(allocator, set->m_ReferenceBindingCount);
    b->m_ReferenceCount = b->m_ReferenceValues ? set->m_ReferenceBindingCount : 0;
    for (uint32_t i = 0; i < b->m_ReferenceCount; ++i)
        if (Transform* target = FindEntry(entries, set->m_ReferenceBindings[i].path))
            if (BindPPtrCurve(registry, set->m_ReferenceBindings[i], *target, b->m_ReferenceValues[i]) < 0)
                b->m_ReferenceValues[i] = BoundValue{};

    // The evaluation constant: every value but the constant transform
    // curves left out, with the scene's values as defaults.
    const AnimationSet& animationSet = *set->m_AnimationSet;
    const ValueArrayConstant& all = *animationSet.m_DynamicFullValuesConstant;
    uint32_t count = all.m_Count - std::min(all.m_Count, set->m_TransformBindingCount - kept);
    auto* constant = Construct<EvaluationConstant>(allocator, 8);
    b->m_EvaluationConstant = constant;
    if (constant) {
        ValueArrayConstant* values = CopyFirstEntries(all, count, allocator);
        ValueArray* defaults = CreateValueArray(values, allocator);
        constant->m_Values = values;
        constant->m_DefaultValues = defaults;
        constant->m_Controller = &controller;
        constant->m_AnimationSet = &animationSet;
        if (defaults) {
            uint32_t index[4] = {};
            for (uint32_t i = 0; i < b->m_TransformCount; ++i) {
                const BoundValue& value = b->m_TransformValues[i];
                auto* target = static_cast<Transform*>(value.target);
                uint32_t k = index[value.kind & 3]++;
                if (!target) continue;
                if (value.kind == int32_t(kPosition) && k < defaults->m_PositionCount)
                    defaults->m_PositionValues.Get()[k] = ToFloat4(target->GetLocalPosition());
                else if (value.kind == int32_t(kRotation) && k < defaults->m_QuaternionCount) {
                    Quaternionf q = target->GetLocalRotation();
                    defaults->m_QuaternionValues.Get()[k] = {q.x, q.y, q.z, q.w};
                } else if (value.kind == int32_t(kScale) && k < defaults->m_ScaleCount)
                    defaults->m_ScaleValues.Get()[k] = ToFloat4(target->GetLocalScale());
            }
            for (uint32_t i = 0; i < b->m_FloatCount && i < defaults->m_FloatCount; ++i)
                if (b->m_FloatValues[i].kind != 0) defaults->m_FloatValues.Get()[i] = GetBoundFloat(b->m_FloatValues[i]);
            for (uint32_t i = 0; i < b->m_ReferenceCount && i < defaults->m_IntCount; ++i)
                if (b->m_ReferenceValues[i].kind != 0)
                    defaults->m_IntValues.Get()[i] = GetBoundPPtr(b->m_ReferenceValues[i]);
            if (controller.m_Values.Get() && controller.m_DefaultValues.Get() && animationSet.m_ParameterMap && values)
                ValueArrayScatter(*controller.m_Values.Get(), *controller.m_DefaultValues.Get(), *values, *defaults,
                                  animationSet.m_ParameterMap);
        }
    }
    ForEachValue(*b, [&](BoundValue& value) {
        if (value.target && !Object::HasEventCallback(value.target, &OnTargetEvent, b))
            Object::AddEventCallback(value.target, &OnTargetEvent, b);
    });
    return b;
}

void DestroyAnimatorGenericBindings(AnimatorGenericBindings* b, memory::Allocator& allocator) {
    if (!b) return;
    std::vector<Object*> targets;
    ForEachValue(*b, [&](BoundValue& value) {
        if (value.target && std::find(targets.begin(), targets.end(), value.target) == targets.end())
            targets.push_back(value.target);
    });
    for (Object* target : targets) Object::RemoveEventCallback(target, &OnTargetEvent, b);
    if (EvaluationConstant* constant = b->m_EvaluationConstant) {
        DestroyValueArray(const_cast<ValueArray*>(constant->m_DefaultValues), allocator);
        DestroyValueArrayConstant(const_cast<ValueArrayConstant*>(constant->m_Values), allocator);
        allocator.Deallocate(constant);
    }
    FreeBlock(allocator, b->m_TransformValues);
    FreeBlock(allocator, b->m_TransformWrites);
    FreeBlock(allocator, b->m_FloatValues);
    FreeBlock(allocator, b->m_ReferenceValues);
    allocator.Deallocate(b);
}

namespace {

Vector3f ToVector3(const float4& v) { return Vector3f(v.x, v.y, v.z); }
Quaternionf ToRotation(const float4& q) { return Normalize(Quaternionf(q.x, q.y, q.z, q.w)); }

void WriteOne(Transform& target, int32_t kind, const float4& value) {
    switch (kind) {
        case kPosition: target.SetLocalPositionWithoutNotification(ToVector3(value)); break;
        case kRotation: target.SetLocalRotationWithoutNotification(ToRotation(value)); break;
        case kScale: target.SetLocalScaleWithoutNotification(ToVector3(value)); break;
    }
}

const float4* ValueOf(const ValueArray& values, int32_t kind, uint32_t index) {
    switch (kind) {
        case kPosition: return index < values.m_PositionCount ? &values.m_PositionValues.Get()[index] : nullptr;
        case kRotation: return index < values.m_QuaternionCount ? &values.m_QuaternionValues.Get()[index] : nullptr;
        case kScale: return index < values.m_ScaleCount ? &values.m_ScaleValues.Get()[index] : nullptr;
    }
    return nullptr;
}

}  // namespace

void WriteTransformValues(const AnimatorGenericBindings& b, const ValueArray& values, const Transform* skip) {
    // The counts and arrays are read once: the setters cannot change them.
    const float4* positions = values.m_PositionValues.Get();
    const float4* rotations = values.m_QuaternionValues.Get();
    const float4* scales = values.m_ScaleValues.Get();
    const uint32_t positionCount = values.m_PositionCount;
    const uint32_t rotationCount = values.m_QuaternionCount;
    const uint32_t scaleCount = values.m_ScaleCount;
    const TransformWrite* writes = b.m_TransformWrites;
    const uint32_t count = b.m_TransformWriteCount;
    for (uint32_t i = 0; i < count; ++i) {
        const TransformWrite& write = writes[i];
        // A few transforms ahead are on their way while this one is written.
        if (i + 4 < count && writes[i + 4].target) __builtin_prefetch(&writes[i + 4].target->GetLocalPosition(), 1);
        Transform* target = write.target;
        if (!target || target == skip) continue;
        Vector3f position, scale;
        Quaternionf rotation;
        const bool hasPosition = uint32_t(write.position) < positionCount;
        const bool hasRotation = uint32_t(write.rotation) < rotationCount;
        const bool hasScale = uint32_t(write.scale) < scaleCount;
        if (hasPosition) position = ToVector3(positions[write.position]);
        if (hasRotation) rotation = ToRotation(rotations[write.rotation]);
        if (hasScale) scale = ToVector3(scales[write.scale]);
        target->SetLocalTRSWithoutNotification(hasPosition ? &position : nullptr, hasRotation ? &rotation : nullptr,
                                               hasScale ? &scale : nullptr);
    }
}

bool HasRootTransformBinding(const AnimatorGenericBindings& b) {
    return b.m_RootPositionIndex != -1 || b.m_RootRotationIndex != -1 || b.m_RootScaleIndex != -1;
}

void WriteRootTransform(const AnimatorGenericBindings& b, const ValueArray& values, Transform& own) {
    if (const float4* v = b.m_RootPositionIndex < 0 ? nullptr : ValueOf(values, kPosition, uint32_t(b.m_RootPositionIndex)))
        WriteOne(own, kPosition, *v);
    if (const float4* v = b.m_RootRotationIndex < 0 ? nullptr : ValueOf(values, kRotation, uint32_t(b.m_RootRotationIndex)))
        WriteOne(own, kRotation, *v);
    if (const float4* v = b.m_RootScaleIndex < 0 ? nullptr : ValueOf(values, kScale, uint32_t(b.m_RootScaleIndex)))
        WriteOne(own, kScale, *v);
    own.SendPendingTransformChanged();
}

void FlushAnimatedTransforms(Transform& own, const AnimatorGenericBindings& b) {
    if (b.m_ChangeMask != 0) own.SendPendingTransformChanged();
}

namespace {

template <class Write>
void WriteProperties(const BoundValue* bound, uint32_t count, Write write) {
    Object* pending = nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        const BoundValue& value = bound[i];
        if (value.kind == 0) continue;
        if (!write(value, i)) continue;
        if (value.target != pending) {
            if (pending) NotifyBoundTarget(*pending);
            pending = value.target;
        }
    }
    if (pending) NotifyBoundTarget(*pending);
}

}  // namespace

void WriteFloatValues(const AnimatorGenericBindings& b, const ValueArray& values) {
    if (b.m_FloatCount == 0) return;  // the values are not even looked at
    WriteProperties(b.m_FloatValues, std::min(b.m_FloatCount, values.m_FloatCount),
                    [&](const BoundValue& value, uint32_t i) { return SetBoundFloat(value, values.m_FloatValues.Get()[i]); });
}

void WritePPtrValues(const AnimatorGenericBindings& b, const ValueArray& values) {
    if (b.m_ReferenceCount == 0) return;
    WriteProperties(b.m_ReferenceValues, std::min(b.m_ReferenceCount, values.m_IntCount),
                    [&](const BoundValue& value, uint32_t i) { return SetBoundPPtr(value, values.m_IntValues.Get()[i]); });
}

namespace {

void OnSkeletonTargetEvent(void* userData, Object* object, int kind) {
    if (kind != 2) return;
    auto* bindings = static_cast<SkeletonTransformBindings*>(userData);
    for (uint32_t i = 0; i < bindings->m_NodeCount; ++i)
        if (bindings->m_NodeTransforms[i] == object) bindings->m_NodeTransforms[i] = nullptr;
}

}  // namespace

SkeletonTransformBindings* BindSkeletonTransforms(Transform& avatarRoot, const AvatarConstant& avatar,
                                                  memory::Allocator& allocator) {
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    auto* b = Construct<SkeletonTransformBindings>(allocator, 8);
    if (!b || !skeleton || skeleton->m_NodeCount == 0) return b;
    b->m_NodeTransforms = NewArray<Transform*>(allocator, skeleton->m_NodeCount);
    if (!b->m_NodeTransforms) return b;
    b->m_NodeCount = skeleton->m_NodeCount;
    const int32_t* human = avatar.m_HumanSkeletonIndexArray.Get();
    const uint32_t humanCount = human ? avatar.m_HumanSkeletonIndexCount : 0;
    if (humanCount == 0) return b;
    std::vector<uint8_t> marked(skeleton->m_NodeCount, 0);
    auto valid = [&](int32_t node) { return node >= 0 && uint32_t(node) < skeleton->m_NodeCount; };
    for (int32_t node = human[0]; valid(node); node = GetParent(*skeleton, node)) marked[size_t(node)] = 1;
    for (uint32_t k = 0; k < humanCount; ++k)
        if (valid(human[k])) marked[size_t(human[k])] = 1;
    std::vector<TransformPathEntry> entries;
    CollectTransformPathEntries(avatarRoot, entries);
    for (const TransformPathEntry& entry : entries) {
        const int32_t node = SkeletonFindNodeIndex(*skeleton, entry.path);
        if (!valid(node) || !marked[size_t(node)] || b->m_NodeTransforms[node]) continue;
        b->m_NodeTransforms[node] = entry.transform;
        b->m_ChangeMask = 3;
        if (!Object::HasEventCallback(entry.transform, &OnSkeletonTargetEvent, b))
            Object::AddEventCallback(entry.transform, &OnSkeletonTargetEvent, b);
    }
    return b;
}

void DestroySkeletonTransformBindings(SkeletonTransformBindings* b, memory::Allocator& allocator) {
    if (!b) return;
    for (uint32_t i = 0; i < b->m_NodeCount; ++i)
        if (Transform* target = b->m_NodeTransforms[i]; target && Object::HasEventCallback(target, &OnSkeletonTargetEvent, b))
            Object::RemoveEventCallback(target, &OnSkeletonTargetEvent, b);
    FreeBlock(allocator, b->m_NodeTransforms);
    allocator.Deallocate(b);
}

void WriteSkeletonPoseToTransforms(const SkeletonTransformBindings& b, const SkeletonPose& local) {
    const uint32_t count = std::min(b.m_NodeCount, local.m_Count);
    const xform* x = local.m_X.Get();
    for (uint32_t i = 1; i < count; ++i) {
        Transform* target = b.m_NodeTransforms[i];
        if (!target) continue;
        target->SetLocalPositionWithoutNotification(ToVector3(x[i].t));
        target->SetLocalRotationWithoutNotification(ToRotation(x[i].q));
    }
}
