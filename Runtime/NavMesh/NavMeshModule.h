#pragma once

class ModuleRegistry;

// The navigation module: layers, the mesh asset and the level's settings,
// the manager and its frame, agents, obstacles and off-mesh links.
void RegisterNavMeshModule(ModuleRegistry& registry);
