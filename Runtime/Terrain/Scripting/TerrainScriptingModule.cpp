#include "Runtime/Terrain/Scripting/TerrainScriptingModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Terrain/Scripting/TerrainScriptBindings.h"
#include "Runtime/Terrain/TerrainModule.h"

void RegisterTerrainScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterTerrainModule);
    registry.AddInternalCalls(&RegisterTerrainScriptBindings);
}
