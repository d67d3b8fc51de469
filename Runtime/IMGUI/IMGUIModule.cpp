#include "Runtime/IMGUI/IMGUIModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Text/TextModule.h"

void RegisterIMGUIModule(ModuleRegistry& registry) {
    registry.Register(&RegisterTextModule);
    registry.Register(&RegisterGUIElements);
    registry.Register(&RegisterGUICore);
}
