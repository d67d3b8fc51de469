#include "Runtime/Physics/Scripting/PhysicsScriptingModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/PhysicsScriptConverters.h"
#include "Runtime/Physics/Scripting/JointBindings.h"
#include "Runtime/Physics/Scripting/PhysicsScriptBindings.h"

void RegisterPhysicsScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterPhysicsModule);
    PhysicsScriptConverters& converters = GetPhysicsScriptConverters();
    converters.collision = &CollisionToScript;
    converters.controllerHit = &ControllerHitToScript;
    registry.AddInternalCalls(&RegisterPhysicsScriptBindings);
    registry.AddInternalCalls(&RegisterJointScriptBindings);
    registry.AddInternalCalls(&RegisterCharacterControllerScriptBindings);
}
