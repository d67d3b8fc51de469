#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the animation module, in its registration order.
inline constexpr ClassRow kAnimationClassRows[] = {
    ORVAN_CLASS_ROW(Animation, Behaviour, kConcrete, 91, kCallbacksIC),
    ORVAN_CLASS_ROW(AnimationClip, Motion, kConcrete, 92, kCallbacksIC),
    ORVAN_CLASS_ROW(RuntimeAnimatorController, NamedObject, kAbstract, 93, kCallbacksNone),
    ORVAN_CLASS_ROW(AnimatorController, RuntimeAnimatorController, kConcrete, 94, kCallbacksIC),
    ORVAN_CLASS_ROW(Animator, Behaviour, kConcrete, 95, kCallbacksIC, .afterLoadBucket = kBucketComponentsLate),
    ORVAN_CLASS_ROW(Avatar, NamedObject, kConcrete, 96, kCallbacksNone),
    ORVAN_CLASS_ROW(Motion, NamedObject, kAbstract, 97, kCallbacksNone),
    ORVAN_CLASS_ROW(AnimatorOverrideController, RuntimeAnimatorController, kConcrete, 98, kCallbacksIC),
};

// Adds the rows alone. RegisterAnimationModule registers it; so does a
// binary that loads objects of these classes without the module.
inline void RegisterAnimationClassRows(ModuleRegistry& registry) { registry.AddClassRows(kAnimationClassRows); }
