#pragma once

class ModuleRegistry;

// The game's script images, in the one list the script runtime's start
// opens after the engine image (a module of the shell's list).
void RegisterScriptImages(ModuleRegistry& registry);
