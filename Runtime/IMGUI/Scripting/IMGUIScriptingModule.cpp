#include "Runtime/IMGUI/Scripting/IMGUIScriptingModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/IMGUI/IMGUIModule.h"
#include "Runtime/IMGUI/Scripting/GUICoreBindings.h"
#include "Runtime/IMGUI/Scripting/GUIElementsScripting.h"

void RegisterIMGUIScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterIMGUIModule);
    registry.Register(&RegisterGUIElementsScripting);
    registry.Register(&RegisterGUICoreScripting);
}
