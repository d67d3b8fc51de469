#include "ScriptAPI/Physics.h"

#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Collision.h"
#include "ScriptAPI/ContactPoint.h"
#include "ScriptAPI/ControllerColliderHit.h"
#include "ScriptAPI/Joint.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/PhysicsInternalCalls.h"
#include "ScriptAPI/Rigidbody.h"

namespace OrvanEngine {

Vector3 Physics::get_gravity() {
    Vector3 value;
    PhysicsInternalCalls::Physics_GetGravity(&value);
    return value;
}

bool Physics::Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance,
                               int32_t layerMask) {
    return PhysicsInternalCalls::Physics_Raycast(&origin, &direction, &hitInfo, distance, layerMask);
}

bool Physics::Internal_RaycastTest(Vector3 origin, Vector3 direction, float distance, int32_t layerMask) {
    return PhysicsInternalCalls::Physics_RaycastTest(&origin, &direction, distance, layerMask);
}

sr::Ref<sr::Array<RaycastHit>> Physics::RaycastAll(Vector3 origin, Vector3 direction, float distance,
                                                   int32_t layerMask) {
    System::Array* hits = PhysicsInternalCalls::Physics_RaycastAll(&origin, &direction, distance, layerMask);
    return sr::Ref<sr::Array<RaycastHit>>(static_cast<sr::Array<RaycastHit>*>(hits));
}

// The unnormalized difference is the direction: the physics layer makes it
// unit length, so its length bounds the cast at the end point.
bool Physics::SegmentCast(Vector3 start, Vector3 end, int32_t layerMask) {
    const Vector3 direction(end.x - start.x, end.y - start.y, end.z - start.z);
    return Internal_RaycastTest(start, direction, direction.get_magnitude(), layerMask);
}

bool Physics::SegmentCast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int32_t layerMask) {
    const Vector3 direction(end.x - start.x, end.y - start.y, end.z - start.z);
    return Internal_Raycast(start, direction, hitInfo, direction.get_magnitude(), layerMask);
}

void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    PhysicsInternalCalls::Physics_IgnoreLayerCollision(layer1, layer2, ignore);
}

void AddPhysicsClasses(sr::Image& engine) {
    engine.Add<RaycastHit>();
    engine.Add<ContactPoint>();
    engine.Add<Collision>();
    engine.Add<ControllerColliderHit>();
    engine.Add<Physics>();
    engine.Add<ForceMode>();
    engine.Add<BoxCollider>();
    engine.Add<CharacterController>();
    engine.Add<TerrainCollider>();
    engine.Add<Joint>();
    engine.Add<SpringJoint>();
    sr::Array<RaycastHit>::StaticClass();
    sr::Array<ContactPoint>::StaticClass();
    AddPhysics2DClasses(engine);
}

}  // namespace OrvanEngine
