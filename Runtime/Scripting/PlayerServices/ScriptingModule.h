#pragma once

class ModuleRegistry;

// The player's scripting services, answered by the bridge.
void RegisterScriptingModule(ModuleRegistry& registry);
