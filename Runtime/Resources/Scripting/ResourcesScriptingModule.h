#pragma once

class ModuleRegistry;

// Registers the resources module, then the internal-call bodies of
// OrvanEngine.SystemInfo.
void RegisterResourcesScriptingModule(ModuleRegistry& registry);
