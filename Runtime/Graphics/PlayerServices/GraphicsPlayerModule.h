#pragma once

class ModuleRegistry;

// The textures' side of the player: the quality targets that set the
// anisotropic filtering mode and the master texture limit, and the colour
// space the textures are uploaded for.
void RegisterGraphicsPlayerModule(ModuleRegistry& registry);
