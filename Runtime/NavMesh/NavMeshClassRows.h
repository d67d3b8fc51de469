#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the navigation module, in its registration order.
inline constexpr ClassRow kNavMeshClassRows[] = {
    ORVAN_CLASS_ROW(NavMeshLayers, GlobalGameManager, kConcrete, kClassListNavigation, kCallbacksNone),
    ORVAN_CLASS_ROW(NavMesh, NamedObject, kConcrete, kClassListNavigation, kCallbacksNone),
    ORVAN_CLASS_ROW(NavMeshAgent, Behaviour, kConcrete, kClassListNavigation, kCallbacksIC),
    ORVAN_CLASS_ROW(NavMeshSettings, LevelGameManager, kConcrete, kClassListNavigation, kCallbacksIC),
    ORVAN_CLASS_ROW(OffMeshLink, Behaviour, kConcrete, kClassListNavigation, kCallbacksNone),
    ORVAN_CLASS_ROW(NavMeshObstacle, Behaviour, kConcrete, kClassListNavigation, kCallbacksIC),
};

// Adds the rows alone (for binaries that load these classes without the module).
inline void RegisterNavMeshClassRows(ModuleRegistry& registry) { registry.AddClassRows(kNavMeshClassRows); }
