#include "Runtime/Physics2D/Scripting/Physics2DScriptingModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Scripting/Physics2DScriptBindings.h"

void RegisterPhysics2DScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterPhysics2DModule);
    SetCollision2DToScript(&Collision2DToScript);
    registry.AddInternalCalls(&RegisterPhysics2DScriptBindings);
}
