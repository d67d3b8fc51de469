#pragma once
#include <vector>

class ModuleRegistry;

// The graphics and shader modules with the script bodies of meshes and mesh
// filters (MeshScriptBindings.h), renderers, property blocks and gradients
// (RendererScriptBindings.h), quality and render settings
// (SettingsScriptBindings.h), shaders and materials
// (MaterialScriptBindings.h), the mesh draw, Screen and GL
// (DrawingScriptBindings.h), textures and render textures
// (TextureScriptBindings.h), sprites, sprite renderers, the sprite data
// utility and the skinned renderer's bones.
void RegisterGraphicsScriptingModule(ModuleRegistry& registry);

// Adds those bodies to the internal-call table (the module's registration
// has the engine run it at its internal-call step).
void RegisterGraphicsInternalCalls();
// The names registered, in registration order.
const std::vector<const char*>& GraphicsInternalCallNames();
