#include "Runtime/IMGUI/Scripting/GUIElementsScripting.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/IMGUI/IMGUIModule.h"

void RegisterGUIElementsInternalCalls() {}

void RegisterGUIElementsScripting(ModuleRegistry& registry) {
    registry.Register(&RegisterIMGUIModule);
    registry.AddInternalCalls(&RegisterGUIElementsInternalCalls);
}
