#pragma once

class ModuleRegistry;

// The native canvas module: rect transforms, canvas groups, canvas
// renderers and canvases, with the canvas manager's player-loop hooks.
// Last in the shell's list: it uses every module below it.
void RegisterUIModule(ModuleRegistry& registry);
