#pragma once

class ModuleRegistry;

// The player's modules, registered in one ordered list before the engine
// starts (a module registers once however often this runs).
void RegisterEngineModules(ModuleRegistry& registry);
