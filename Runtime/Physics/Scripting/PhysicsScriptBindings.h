#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Math/Vector3f.h"

class CharacterController;
class Collider;
struct Collision;
struct ControllerHitRecord;
namespace System {
class Object;
}  // namespace System

// The script side's value layouts, as the internal calls receive them.
struct ScriptPhysicsVector3 {
    float x, y, z;
};
struct ScriptPhysicsQuaternion {
    float x, y, z, w;
};
struct ScriptPhysicsBounds {
    ScriptPhysicsVector3 center, extents;
};
// OrvanEngine.RaycastHit: the collider is the native one while a record is
// filled, its script wrapper once a call returns. In script memory the
// collider is a counted reference slot, written only through StoreReference.
struct ScriptRaycastHit {
    ScriptPhysicsVector3 point;
    ScriptPhysicsVector3 normal;
    int32_t faceID;
    float distance;
    float u, v;
    void* collider;
};
static_assert(sizeof(ScriptRaycastHit) == 48);
// OrvanEngine.ContactPoint: the receiving side's collider first.
struct ScriptContactPoint {
    ScriptPhysicsVector3 point;
    ScriptPhysicsVector3 normal;
    void* thisCollider;
    void* otherCollider;
};
static_assert(sizeof(ScriptContactPoint) == 40);

// Registers the 3D physics internal calls (every body by its script name).
void RegisterPhysicsScriptBindings();
// The names registered.
const std::vector<std::string>& PhysicsInternalCallNames();
// Registers the bodies of OrvanEngine.CharacterController.
void RegisterCharacterControllerScriptBindings();

// The script Collision that the side named by the record's side flag sees:
// the other side's body and collider, the relative velocity from that side
// and one contact point per contact in list order. Null when the script API
// has no Collision or ContactPoint class.
System::Object* CollisionToScript(const Collision& collision);

// The script object a controller's hit reaches scripts as; null without the
// script class.
System::Object* ControllerHitToScript(CharacterController& controller, const ControllerHitRecord& hit);

// The hits of RaycastAll in the kit's report order, colliders native; false
// for a direction of length 1e-5 or less (or NaN).
bool CollectRaycastAll(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                       std::vector<ScriptRaycastHit>& hits);
