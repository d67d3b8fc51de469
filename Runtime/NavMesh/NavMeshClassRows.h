#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the navigation module, in its registration order.
inline constexpr ClassRow kNavMeshClassRows[] = {
    ORVAN_CLASS_ROW(NavMeshLayers, GlobalGameManager, kConcrete, 85, kCallbacksNone),
    ORVAN_CLASS_ROW(NavMesh, NamedObject, kConcrete, 86, kCallbacksNone),
    ORVAN_CLASS_ROW(NavMeshAgent, Behaviour, kConcrete, 87, kCallbacksIC),
    ORVAN_CLASS_ROW(NavMeshSettings, LevelGameManager, kConcrete, 88, kCallbacksIC),
    ORVAN_CLASS_ROW(OffMeshLink, Behaviour, kConcrete, 89, kCallbacksNone, .allowsMultiple = true),
    ORVAN_CLASS_ROW(NavMeshObstacle, Behaviour, kConcrete, 90, kCallbacksIC),
};

// Adds the rows alone (for binaries that load these classes without the module).
inline void RegisterNavMeshClassRows(ModuleRegistry& registry) { registry.AddClassRows(kNavMeshClassRows); }
