#include "Runtime/Text/TextModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextClassRows.h"

void RegisterTextModule(ModuleRegistry& registry) {
    registry.Register(&RegisterTextClassRows);
    registry.Register(&RegisterGraphicsModule);
    registry.AddClass<Font>(&Font::InitializeClass, nullptr, &Font::CleanupClass);
}
