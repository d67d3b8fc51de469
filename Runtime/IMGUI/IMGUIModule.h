#pragma once

class ModuleRegistry;

// The screen-space GUI. Registers the text module first.
void RegisterIMGUIModule(ModuleRegistry& registry);

// The module's two halves, each in its own unit: the GUI layer with its
// elements and texture drawing, and the immediate-mode core with the GUI
// manager.
void RegisterGUIElements(ModuleRegistry& registry);
void RegisterGUICore(ModuleRegistry& registry);
