#pragma once

class ModuleRegistry;

// The class rows of every module of cmake/Modules.txt (the library
// OrvanEngineClassRows, generated from the list): the shell's module list
// adds them first, and a tool or test binary that starts the engine without
// all the modules adds them alone, so that objects of their classes load as
// placeholders. A module that registers as well adds its rows once,
// whichever comes first.
void RegisterEngineClassRows(ModuleRegistry& registry);
