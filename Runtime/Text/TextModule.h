#pragma once

class ModuleRegistry;

// Fonts, the text layout and its cache, and text meshes. Registers the
// graphics module first; answers the text mesh services.
void RegisterTextModule(ModuleRegistry& registry);

// Points the fonts' rebuild hooks at the text mesh cache (flush) and the text
// meshes (rebuild all); the module's start-up does it, a test may again.
void InstallTextRebuildHooks();
