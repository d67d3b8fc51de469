#include "Runtime/Terrain/TerrainModule.h"

#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Terrain/TerrainClassRows.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainQuadTree.h"
#include "Runtime/Terrain/Trees/Tree.h"

void RegisterTerrainModule(ModuleRegistry& registry) {
    registry.Register(&RegisterTerrainClassRows);
    registry.Register(&RegisterCoreModule);
    registry.Register(&RegisterPhysicsModule);
    registry.AddClass<TerrainData>(&TerrainData::InitializeClass, nullptr, &TerrainData::CleanupClass);
    registry.AddClass<Tree>(&Tree::InitializeClass, nullptr, &Tree::CleanupClass);
    registry.AddStartupPair(&CreateTerrainRenderingResources, &DestroyTerrainRenderingResources);
}
