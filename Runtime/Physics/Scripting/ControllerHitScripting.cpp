// The script object "OnControllerColliderHit" hands over: an instance of
// OrvanEngine.ControllerColliderHit filled in its field order.
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Scripting/PhysicsScriptBindings.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/NativeBodies/ReferenceSlots.h"

namespace {

void* FieldOf(ScriptingObjectPtr object, const char* name) {
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(ScriptingObjectGetClass(object), name);
    return field ? reinterpret_cast<char*>(object) + ScriptingFieldGetOffset(field) : nullptr;
}

template <class T>
void Put(ScriptingObjectPtr object, const char* name, const T& value) {
    if (void* slot = FieldOf(object, name)) *static_cast<T*>(slot) = value;
}

ScriptPhysicsVector3 Script(const Vector3f& v) { return ScriptPhysicsVector3{v.x, v.y, v.z}; }

}  // namespace

System::Object* ControllerHitToScript(CharacterController& controller, const ControllerHitRecord& hit) {
    ScriptingManager* scripting = GetScriptingManager();
    ScriptingClassPtr klass = scripting ? scripting->GetCommonClasses().controllerColliderHit : nullptr;
    if (!klass) return nullptr;
    ScriptingObjectPtr result = ScriptingObjectNew(klass);
    if (!result) return nullptr;
    using OrvanEngine::NativeBodies::StoreReference;
    if (void* slot = FieldOf(result, "m_Controller")) StoreReference(slot, GetOrCreateScriptingWrapper(&controller));
    if (void* slot = FieldOf(result, "m_Collider"))
        StoreReference(slot, hit.collider ? GetOrCreateScriptingWrapper(hit.collider) : nullptr);
    Put(result, "m_Point", Script(hit.point));
    Put(result, "m_Normal", Script(hit.normal));
    Put(result, "m_MoveDirection", Script(hit.moveDirection));
    Put(result, "m_MoveLength", hit.moveLength);
    Put(result, "m_Push", int32_t(0));
    return result;
}
