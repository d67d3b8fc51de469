#pragma once

class ModuleRegistry;

// The GUI's script side: registers the GUI module, then the script side of
// the GUI layer and its elements (GUIElementsScripting.h) and of the
// immediate-mode core (GUICoreBindings.h).
void RegisterIMGUIScriptingModule(ModuleRegistry& registry);
