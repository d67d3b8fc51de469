#pragma once

class ModuleRegistry;

// Fonts. Registers the graphics module first.
void RegisterTextModule(ModuleRegistry& registry);
