#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the resources module: ID, base, name, kind, callback order and callbacks.
inline constexpr ClassRow kResourcesClassRows[] = {
    ORVAN_CLASS_ROW(ResourceManager, GlobalGameManager, kConcrete, 44, kCallbacksNone),
};

// Adds the rows alone. RegisterResourcesModule registers it; so does a test binary that
// loads objects of these classes without the module's implementations.
inline void RegisterResourcesClassRows(ModuleRegistry& registry) { registry.AddClassRows(kResourcesClassRows); }
