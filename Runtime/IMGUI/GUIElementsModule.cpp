#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/IMGUI/IMGUIModule.h"

void RegisterGUIElements(ModuleRegistry&) {}
