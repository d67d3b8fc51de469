#include "ScriptAPI/Collider.h"

#include "ScriptAPI/PhysicsInternalCalls.h"
#include "ScriptAPI/Rigidbody.h"

namespace OrvanEngine {

namespace calls = PhysicsInternalCalls;

bool Collider::get_enabled() { return calls::Collider_GetEnabled(this); }
void Collider::set_enabled(bool value) { calls::Collider_SetEnabled(this, value); }
sr::Ref<Rigidbody> Collider::get_attachedRigidbody() {
    return sr::Ref<Rigidbody>(calls::Collider_AttachedRigidbody(this));
}
bool Collider::get_isTrigger() { return calls::Collider_GetIsTrigger(this); }
void Collider::set_isTrigger(bool value) { calls::Collider_SetIsTrigger(this, value); }
Bounds Collider::get_bounds() {
    Bounds value;
    calls::Collider_GetBounds(this, &value);
    return value;
}

Vector3 BoxCollider::get_center() {
    Vector3 value;
    calls::BoxCollider_GetCenter(this, &value);
    return value;
}
void BoxCollider::set_center(Vector3 value) { calls::BoxCollider_SetCenter(this, &value); }
Vector3 BoxCollider::get_size() {
    Vector3 value;
    calls::BoxCollider_GetSize(this, &value);
    return value;
}
void BoxCollider::set_size(Vector3 value) { calls::BoxCollider_SetSize(this, &value); }

int32_t CharacterController::Move(Vector3 motion) { return calls::CharacterController_Move(this, &motion); }
bool CharacterController::get_isGrounded() { return calls::CharacterController_GetIsGrounded(this); }
Vector3 CharacterController::get_velocity() {
    Vector3 value;
    calls::CharacterController_GetVelocity(this, &value);
    return value;
}

void TerrainCollider::set_terrainData(const sr::Ref<Object>& value) {
    calls::TerrainCollider_SetTerrainData(this, value.get());
}

}  // namespace OrvanEngine
