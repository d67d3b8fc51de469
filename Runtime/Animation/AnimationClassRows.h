#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the animation module, in its registration order.
inline constexpr ClassRow kAnimationClassRows[] = {
    ORVAN_CLASS_ROW(Animation, Behaviour, kConcrete, kClassListAnimation, kCallbacksIC),
    ORVAN_CLASS_ROW(AnimationClip, Motion, kConcrete, kClassListAnimation, kCallbacksIC),
    ORVAN_CLASS_ROW(RuntimeAnimatorController, NamedObject, kAbstract, kClassListAnimation, kCallbacksNone),
    ORVAN_CLASS_ROW(AnimatorController, RuntimeAnimatorController, kConcrete, kClassListAnimation, kCallbacksIC),
    ORVAN_CLASS_ROW(Animator, Behaviour, kConcrete, kClassListAnimation, kCallbacksIC),
    ORVAN_CLASS_ROW(Avatar, NamedObject, kConcrete, kClassListAnimation, kCallbacksNone),
    ORVAN_CLASS_ROW(Motion, NamedObject, kAbstract, kClassListAnimation, kCallbacksNone),
    ORVAN_CLASS_ROW(AnimatorOverrideController, RuntimeAnimatorController, kConcrete, kClassListAnimation, kCallbacksIC),
};

// Adds the rows alone. RegisterAnimationModule registers it; so does a
// binary that loads objects of these classes without the module.
inline void RegisterAnimationClassRows(ModuleRegistry& registry) { registry.AddClassRows(kAnimationClassRows); }
