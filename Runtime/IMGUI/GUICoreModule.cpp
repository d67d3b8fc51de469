#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/IMGUI/IMGUIModule.h"

void RegisterGUICore(ModuleRegistry&) {}
