#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the terrain module, in its registration order (after 3D
// physics, which registers TerrainCollider as its last class).
inline constexpr ClassRow kTerrainClassRows[] = {
    ORVAN_CLASS_ROW(TerrainData, NamedObject, kConcrete, 122, kCallbacksIC, .afterLoadBucket = kBucketObjectsLate),
    ORVAN_CLASS_ROW(Tree, Component, kConcrete, 123, kCallbacksIC),
};

// Adds the rows alone (for binaries that load these classes without the module).
inline void RegisterTerrainClassRows(ModuleRegistry& registry) { registry.AddClassRows(kTerrainClassRows); }
