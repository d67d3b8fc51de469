#pragma once

class ModuleRegistry;

// The player's scripting services, answered by the bridge. Registers the
// bridge first.
void RegisterScriptingModule(ModuleRegistry& registry);
