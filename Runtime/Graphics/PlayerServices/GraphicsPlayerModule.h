#pragma once

class ModuleRegistry;

// The textures' side of the player: the quality targets that set the
// anisotropic filtering mode and the master texture limit, and the colour
// space the textures are uploaded for. The player's materials draw through
// the shader system's material services (the shaders module installs them).
void RegisterGraphicsPlayerModule(ModuleRegistry& registry);
