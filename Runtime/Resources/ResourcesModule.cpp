#include "Runtime/Resources/ResourcesModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Resources/ResourceManager.h"

void RegisterResourcesModule(ModuleRegistry& registry) { registry.AddClass<ResourceManager>(); }
