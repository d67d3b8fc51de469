#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Math/Vector3f.h"

class Collider;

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
// filled, its script wrapper once a call returns.
struct ScriptRaycastHit {
    ScriptPhysicsVector3 point;
    ScriptPhysicsVector3 normal;
    int32_t faceID;
    float distance;
    float u, v;
    void* collider;
};
static_assert(sizeof(ScriptRaycastHit) == 48);

// Registers the 3D physics internal calls (every body by its script name).
void RegisterPhysicsScriptBindings();
// The names registered.
const std::vector<std::string>& PhysicsInternalCallNames();

// The hits of RaycastAll in the kit's report order, colliders native; false
// for a direction of length 1e-5 or less (or NaN).
bool CollectRaycastAll(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                       std::vector<ScriptRaycastHit>& hits);
