// Bodies of OrvanEngine.CharacterController: the move, the grounded state and
// the velocity of the last move.
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Scripting/PhysicsScriptBindings.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

CharacterController& Controller(ScriptingObjectPtr self) {
    return *ScriptingObjectToNativeOrRaise<CharacterController>(self);
}

int CharacterController_INTERNAL_CALL_Move(ScriptingObjectPtr self, const ScriptPhysicsVector3* motion) {
    return int(Controller(self).Move(Vector3f(motion->x, motion->y, motion->z)));
}
bool CharacterController_get_isGrounded(ScriptingObjectPtr self) { return Controller(self).IsGrounded(); }
void CharacterController_INTERNAL_get_velocity(ScriptingObjectPtr self, ScriptPhysicsVector3* out) {
    const Vector3f v = Controller(self).GetVelocity();
    *out = ScriptPhysicsVector3{v.x, v.y, v.z};
}

}  // namespace

void RegisterCharacterControllerScriptBindings() {
    AddInternalCall("OrvanEngine.CharacterController::INTERNAL_CALL_Move", &CharacterController_INTERNAL_CALL_Move);
    AddInternalCall("OrvanEngine.CharacterController::get_isGrounded", &CharacterController_get_isGrounded);
    AddInternalCall("OrvanEngine.CharacterController::INTERNAL_get_velocity", &CharacterController_INTERNAL_get_velocity);
}
