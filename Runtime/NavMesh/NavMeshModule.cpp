#include "Runtime/NavMesh/NavMeshModule.h"

#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshClassRows.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"

void RegisterNavMeshModule(ModuleRegistry& registry) {
    registry.Register(&RegisterNavMeshClassRows);
    registry.Register(&RegisterCoreModule);
    registry.AddClass<NavMeshLayers>();
    registry.AddClass<NavMesh>();
    registry.AddClass<NavMeshAgent>(&NavMeshAgent::InitializeClass, nullptr, &NavMeshAgent::CleanupClass);
    registry.AddClass<NavMeshSettings>(&NavMeshSettings::InitializeClass, nullptr, &NavMeshSettings::CleanupClass);
    registry.AddClass<OffMeshLink>();
    registry.AddClass<NavMeshObstacle>(&NavMeshObstacle::InitializeClass, nullptr, &NavMeshObstacle::CleanupClass);
}
