#pragma once

class ModuleRegistry;

// The canvas script side: registers the canvas module and the internal calls
// of its script classes.
void RegisterUIScriptingModule(ModuleRegistry& registry);
