#include "Runtime/Text/TextModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Text/Font.h"

void RegisterTextModule(ModuleRegistry& registry) {
    registry.Register(&RegisterGraphicsModule);
    registry.AddClass<Font>(&Font::InitializeClass, nullptr, &Font::CleanupClass);
}
