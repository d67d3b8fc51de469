#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The toy's classes, on IDs no engine class has: a named object, and a
// component whose row carries its rules (after-load bucket, requirement,
// several to a game object).
constexpr int kToyThingClassID = 7;
constexpr int kToyPartClassID = 10;

inline constexpr ClassRow kToyClassRows[] = {
    {kToyThingClassID, kClassNamedObject, "ToyThing", false, 1000, kCallbacksNone},
    {kToyPartClassID, kClassBehaviour, "ToyPart", false, 1001, kCallbacksNone,
     ClassRules{.afterLoadBucket = kBucketComponentsLate, .allowsMultiple = true, .required = {kClassTransform}}},
};

inline void RegisterToyClassRows(ModuleRegistry& registry) { registry.AddClassRows(kToyClassRows); }
