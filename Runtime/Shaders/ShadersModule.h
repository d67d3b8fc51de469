#pragma once

class ModuleRegistry;

// Shaders and the script mapper: the Tintwork runtime's start-up at graphics
// set-up, the error shader, the per-frame error-shader replacements and the
// shutdown of the shader system.
void RegisterShadersModule(ModuleRegistry& registry);
