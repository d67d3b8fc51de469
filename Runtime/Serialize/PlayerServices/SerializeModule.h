#pragma once

class ModuleRegistry;

// The player's serialization services over the path-name persistent manager,
// and the level files read through it.
void RegisterSerializeModule(ModuleRegistry& registry);
