#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Animation/Kinetra/ClipMuscle.h"
#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/Animation/Kinetra/Memory.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"
#include "Runtime/Core/Misc/AnimationBindingRegistry.h"
#include "Runtime/Core/Objects/PPtr.h"

class AnimationClip;

// The clip data a controller's Animators share: one entry per clip of the
// controller's clip list, the values all clips animate, one value mask per
// layer and the curves that drive parameters.
struct AnimationSetClip {
    const kinetra::ClipMuscleConstant* m_Clip = nullptr;
    uint32_t m_ClipIndex = 0xFFFFFFFFu;
    int32_t m_CurveCount = 0;  // the leading curve channels that must be sampled
    // Per value of the type, the clip's curve channel or -1 (null for no values).
    int16_t* m_PositionIndex = nullptr;
    int16_t* m_QuaternionIndex = nullptr;
    int16_t* m_ScaleIndex = nullptr;
    int16_t* m_FloatIndex = nullptr;
    int16_t* m_IntIndex = nullptr;
    // The clip's object references by curve value (instance IDs).
    const PPtr<Object>* m_PPtrCurveMapping = nullptr;
    uint32_t m_PPtrCurveMappingCount = 0;
};

struct AnimationSet {
    uint32_t m_LeafCapacity = 2;
    uint32_t m_LayerCount = 0;
    uint32_t m_ClipCount = 0;
    AnimationSetClip* m_ClipConstant = nullptr;
    uint32_t m_ParameterCount = 0;
    int32_t* m_ParameterMap = nullptr;
    kinetra::ValueArrayConstant* m_DynamicFullValuesConstant = nullptr;
    kinetra::ValueArrayMask** m_LayerMaskArray = nullptr;
    int32_t m_GravityWeightIndex = -1;
    int32_t m_PPtrStride = -1;
};

// Leaf capacity: twice the most clips a played blend tree evaluates at once,
// at least 2.
uint32_t ComputeLeafCapacity(const kinetra::ControllerConstant& constant);
AnimationSet* CreateAnimationSet(const kinetra::ControllerConstant& constant, uint32_t clipCount,
                                 kinetra::memory::Allocator& allocator);
void DestroyAnimationSet(AnimationSet* set, kinetra::memory::Allocator& allocator);

// A transform value of the set: its path hash and attribute code
// (1 position, 2 rotation, 3 scale).
struct TransformBinding {
    uint32_t path = 0;
    uint32_t attribute = 0;
};

struct AnimationSetBindings {
    uint32_t m_FloatBindingCount = 0;
    GenericBinding* m_FloatBindings = nullptr;
    uint32_t m_ReferenceBindingCount = 0;
    GenericBinding* m_ReferenceBindings = nullptr;
    uint32_t m_AnimatedTransformCount = 0;
    uint32_t m_TransformBindingCount = 0;
    TransformBinding* m_TransformBindings = nullptr;
    uint32_t m_ConstantValueCount = 0;
    float* m_ConstantValues = nullptr;
    AnimationSet* m_AnimationSet = nullptr;
};

// Null for a null constant. A clip reference that does not resolve, a clip
// without muscle constant and one whose constant fails its consistency check
// (logged) contribute nothing.
AnimationSetBindings* CreateAnimationSetBindings(const kinetra::ControllerConstant* constant,
                                                 const std::vector<PPtr<AnimationClip>>& clips,
                                                 kinetra::memory::Allocator& allocator);
void DestroyAnimationSetBindings(AnimationSetBindings* bindings, kinetra::memory::Allocator& allocator);

// The muscle constant of a clip as the animator may use it: null when the
// clip has none or it fails the consistency check (which logs the error).
const kinetra::ClipMuscleConstant* GetCheckedMuscleClip(AnimationClip& clip);
