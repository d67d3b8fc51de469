#pragma once

class ModuleRegistry;

// The terrain script side: registers the terrain module and the internal
// calls of the terrain data's user query and of OrvanEngine.Terrain.
void RegisterTerrainScriptingModule(ModuleRegistry& registry);
