#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The toy's one class, on an ID no engine class has.
constexpr int kToyThingClassID = 7;

inline constexpr ClassRow kToyClassRows[] = {
    {kToyThingClassID, kClassNamedObject, "ToyThing", false, 1000, kCallbacksNone},
};

inline void RegisterToyClassRows(ModuleRegistry& registry) { registry.AddClassRows(kToyClassRows); }
