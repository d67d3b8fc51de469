#pragma once

class ModuleRegistry;

// The internal-call bodies of OrvanEngine.SystemInfo.
void RegisterResourcesScriptingModule(ModuleRegistry& registry);
