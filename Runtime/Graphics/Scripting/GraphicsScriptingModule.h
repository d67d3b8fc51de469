#pragma once
#include <vector>

class ModuleRegistry;

// The graphics and shader modules with the script bodies of meshes and mesh
// filters (MeshScriptBindings.h), renderers (RendererScriptBindings.h),
// textures and render textures (TextureScriptBindings.h), sprites, sprite
// renderers, the sprite data utility and the skinned renderer's bones.
void RegisterGraphicsScriptingModule(ModuleRegistry& registry);

// Adds those bodies to the internal-call table (the module's registration
// has the engine run it at its internal-call step).
void RegisterGraphicsInternalCalls();
// The names registered, in registration order.
const std::vector<const char*>& GraphicsInternalCallNames();
