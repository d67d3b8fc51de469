#pragma once

class ModuleRegistry;

// Fonts, the text layout and its cache, and text meshes. Registers the
// graphics module first; answers the text mesh services.
void RegisterTextModule(ModuleRegistry& registry);
