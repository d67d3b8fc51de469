#pragma once

class ModuleRegistry;

// The terrain module: TerrainData and Tree with their class callbacks; the
// terrain data class initialisation installs the terrain manager. Needs the
// 3D physics module, whose TerrainCollider builds on terrain data.
void RegisterTerrainModule(ModuleRegistry& registry);
