#include "Runtime/Resources/ResourcesModule.h"

#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Resources/ResourceManager.h"
#include "Runtime/Resources/ResourcesClassRows.h"

void RegisterResourcesModule(ModuleRegistry& registry) {
    registry.Register(&RegisterResourcesClassRows);
    registry.Register(&RegisterCoreModule);
    registry.AddClass<ResourceManager>();
}
