#pragma once

class ModuleRegistry;

// The player's modules, registered in one ordered list before the engine
// starts (a module registers once however often this runs): the engine's
// modules, then the shell's script images and the native plug-ins.
void RegisterEngineModules(ModuleRegistry& registry);

// The engine's modules alone, in the order of cmake/Modules.txt, their class
// rows first (the library OrvanEngineModules, generated from the list).
void RegisterEngineModuleList(ModuleRegistry& registry);
