#include "Runtime/Resources/ResourcesModule.h"

#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Resources/ResourceManager.h"

void RegisterResourcesModule(ModuleRegistry& registry) {
    registry.Register(&RegisterCoreModule);
    registry.AddClass<ResourceManager>();
}
