#pragma once

class ModuleRegistry;

// Meshes, textures and render textures, and the intermediate renderers' pools.
void RegisterGraphicsModule(ModuleRegistry& registry);
