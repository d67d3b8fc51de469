#pragma once

class ModuleRegistry;

// The resource manager.
void RegisterResourcesModule(ModuleRegistry& registry);
