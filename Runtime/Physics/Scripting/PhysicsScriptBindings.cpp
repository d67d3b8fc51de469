// Bodies of OrvanEngine.Physics, Rigidbody, Collider, BoxCollider and
// TerrainCollider. Each resolves its self wrapper (null, dead or wrongly
// typed: the null-reference exception) and hands the work to the class
// that owns it; the casts build their ray and convert the kit's hits here.
#include "Runtime/Physics/Scripting/PhysicsScriptBindings.h"

#include <cmath>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/TerrainCollider.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/NativeBodies/ReferenceSlots.h"

namespace {

Vector3f ToNative(const ScriptPhysicsVector3* v) { return Vector3f(v->x, v->y, v->z); }
void Write(const Vector3f& v, ScriptPhysicsVector3* out) { *out = ScriptPhysicsVector3{v.x, v.y, v.z}; }

Rigidbody& Body(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Rigidbody>(self); }
Collider& Shape(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Collider>(self); }
BoxCollider& Box(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<BoxCollider>(self); }

ScriptingObjectPtr WrapperOf(Object* object) { return object ? GetOrCreateScriptingWrapper(object) : nullptr; }

using OrvanEngine::NativeBodies::StoreReference;

const CommonScriptingClasses* CommonClasses() {
    ScriptingManager* scripting = GetScriptingManager();
    return scripting ? &scripting->GetCommonClasses() : nullptr;
}

// The address of a named field of a script object; null when the class has
// no such field.
void* FieldAddress(ScriptingObjectPtr object, const char* name) {
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(ScriptingObjectGetClass(object), name);
    return field ? reinterpret_cast<char*>(object) + ScriptingFieldGetOffset(field) : nullptr;
}

// Steps 2.2 to 2.4 of the casts: the unit ray and the kit distance; false
// for a direction too short (NaN fails the test too).
bool MakeRay(const ScriptPhysicsVector3* origin, const ScriptPhysicsVector3* direction, float& distance, NxRay& ray) {
    const float length = std::sqrt(direction->x * direction->x + direction->y * direction->y + direction->z * direction->z);
    if (!(length > 1e-5f)) return false;
    ray.orig = NxVec3{origin->x, origin->y, origin->z};
    ray.dir = NxVec3{direction->x / length, direction->y / length, direction->z / length};
    if (distance == INFINITY) distance = physics_detail::kLargestFloat;
    return true;
}

void Fill(const NxRaycastHit& kit, ScriptRaycastHit& hit) {
    hit.point = ScriptPhysicsVector3{kit.worldImpact.x, kit.worldImpact.y, kit.worldImpact.z};
    hit.normal = ScriptPhysicsVector3{kit.worldNormal.x, kit.worldNormal.y, kit.worldNormal.z};
    hit.faceID = int32_t(kit.faceID);
    hit.distance = kit.distance;
    hit.u = kit.u;
    hit.v = kit.v;
    hit.collider = kit.shape->userData;
}

// Appends each report to the shared list and asks for more.
class RaycastCollector final : public NxUserRaycastReport {
public:
    explicit RaycastCollector(std::vector<ScriptRaycastHit>& hits) : m_Hits(hits) {}
    bool onHit(const NxRaycastHit& hit) override {
        Fill(hit, m_Hits.emplace_back());
        return true;
    }

private:
    std::vector<ScriptRaycastHit>& m_Hits;
};

std::vector<ScriptRaycastHit>& SharedHits() {
    static std::vector<ScriptRaycastHit> hits;
    return hits;
}

void Physics_INTERNAL_get_gravity(ScriptPhysicsVector3* out) {
    PhysicsManager* manager = GetPhysicsManagerPtr();
    Write(manager ? manager->GetGravity() : Vector3f(0, -9.81f, 0), out);
}

bool Physics_INTERNAL_CALL_Internal_Raycast(const ScriptPhysicsVector3* origin, const ScriptPhysicsVector3* direction,
                                            ScriptRaycastHit* hit, float distance, int layerMask) {
    // The record is the script's: its collider slot holds a counted reference.
    StoreReference(&hit->collider, static_cast<ScriptingObjectPtr>(nullptr));
    NxRay ray;
    if (!MakeRay(origin, direction, distance, ray)) return false;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    NxRaycastHit kit;
    if (!manager || !manager->Raycast(ray, uint32_t(layerMask), distance, kit)) return false;
    ScriptRaycastHit filled;
    Fill(kit, filled);
    Collider* const collider = static_cast<Collider*>(filled.collider);
    filled.collider = nullptr;
    *hit = filled;
    StoreReference(&hit->collider, WrapperOf(collider));
    return true;
}

bool Physics_INTERNAL_CALL_Internal_RaycastTest(const ScriptPhysicsVector3* origin, const ScriptPhysicsVector3* direction,
                                                float distance, int layerMask) {
    NxRay ray;
    if (!MakeRay(origin, direction, distance, ray)) return false;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager && manager->RaycastTest(ray, uint32_t(layerMask), distance);
}

ScriptingArrayPtr Physics_INTERNAL_CALL_RaycastAll(const ScriptPhysicsVector3* origin,
                                                   const ScriptPhysicsVector3* direction, float distance, int layerMask) {
    std::vector<ScriptRaycastHit>& hits = SharedHits();
    CollectRaycastAll(ToNative(origin), ToNative(direction), distance, layerMask, hits);
    const CommonScriptingClasses* common = CommonClasses();
    if (!common || !common->raycastHit) return nullptr;
    ScriptingArrayPtr array = ScriptingArrayNew(common->raycastHit, int(sizeof(ScriptRaycastHit)), int(hits.size()));
    for (size_t i = 0; i < hits.size(); ++i) {
        auto* element =
            static_cast<ScriptRaycastHit*>(ScriptingArrayElementPtr(array, int(i), int(sizeof(ScriptRaycastHit))));
        // Everything but the collider by value (the new slot is empty); the
        // collider slot is counted.
        *element = hits[i];
        element->collider = nullptr;
        StoreReference(&element->collider, WrapperOf(static_cast<Collider*>(hits[i].collider)));
    }
    return array;
}

void Physics_IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsManager* manager = GetPhysicsManagerPtr()) manager->IgnoreLayerCollision(layer1, layer2, ignore);
}

void Rigidbody_INTERNAL_get_velocity(ScriptingObjectPtr self, ScriptPhysicsVector3* out) { Write(Body(self).GetVelocity(), out); }
void Rigidbody_INTERNAL_set_velocity(ScriptingObjectPtr self, const ScriptPhysicsVector3* v) { Body(self).SetVelocity(ToNative(v)); }
void Rigidbody_INTERNAL_get_angularVelocity(ScriptingObjectPtr self, ScriptPhysicsVector3* out) {
    Write(Body(self).GetAngularVelocity(), out);
}
void Rigidbody_INTERNAL_set_angularVelocity(ScriptingObjectPtr self, const ScriptPhysicsVector3* v) {
    Body(self).SetAngularVelocity(ToNative(v));
}
float Rigidbody_get_drag(ScriptingObjectPtr self) { return Body(self).GetDrag(); }
void Rigidbody_set_drag(ScriptingObjectPtr self, float value) { Body(self).SetDrag(value); }
float Rigidbody_get_angularDrag(ScriptingObjectPtr self) { return Body(self).GetAngularDrag(); }
void Rigidbody_set_angularDrag(ScriptingObjectPtr self, float value) { Body(self).SetAngularDrag(value); }
void Rigidbody_set_useGravity(ScriptingObjectPtr self, bool value) { Body(self).SetUseGravity(value); }
bool Rigidbody_get_isKinematic(ScriptingObjectPtr self) { return Body(self).IsKinematic(); }
void Rigidbody_set_isKinematic(ScriptingObjectPtr self, bool value) { Body(self).SetIsKinematic(value); }
void Rigidbody_set_freezeRotation(ScriptingObjectPtr self, bool value) { Body(self).SetFreezeRotation(value); }
void Rigidbody_INTERNAL_CALL_AddForce(ScriptingObjectPtr self, const ScriptPhysicsVector3* force, int mode) {
    Body(self).AddForce(ToNative(force), mode);
}
void Rigidbody_INTERNAL_CALL_AddTorque(ScriptingObjectPtr self, const ScriptPhysicsVector3* torque, int mode) {
    Body(self).AddTorque(ToNative(torque), mode);
}
void Rigidbody_INTERNAL_get_centerOfMass(ScriptingObjectPtr self, ScriptPhysicsVector3* out) {
    Write(Body(self).GetCenterOfMass(), out);
}
void Rigidbody_INTERNAL_get_position(ScriptingObjectPtr self, ScriptPhysicsVector3* out) { Write(Body(self).GetPosition(), out); }
void Rigidbody_INTERNAL_set_position(ScriptingObjectPtr self, const ScriptPhysicsVector3* v) { Body(self).SetPosition(ToNative(v)); }
void Rigidbody_INTERNAL_CALL_MovePosition(ScriptingObjectPtr self, const ScriptPhysicsVector3* v) {
    Body(self).MovePosition(ToNative(v));
}
void Rigidbody_INTERNAL_CALL_MoveRotation(ScriptingObjectPtr self, const ScriptPhysicsQuaternion* q) {
    Body(self).MoveRotation(Quaternionf(q->x, q->y, q->z, q->w));
}

bool Collider_get_enabled(ScriptingObjectPtr self) { return Shape(self).GetEnabled(); }
void Collider_set_enabled(ScriptingObjectPtr self, bool value) { Shape(self).SetEnabled(value); }
ScriptingObjectPtr Collider_get_attachedRigidbody(ScriptingObjectPtr self) {
    return WrapperOf(Shape(self).GetAttachedRigidbody());
}
bool Collider_get_isTrigger(ScriptingObjectPtr self) { return Shape(self).GetIsTrigger(); }
void Collider_set_isTrigger(ScriptingObjectPtr self, bool value) { Shape(self).SetIsTrigger(value); }
void Collider_INTERNAL_get_bounds(ScriptingObjectPtr self, ScriptPhysicsBounds* out) {
    const AABB bounds = Shape(self).GetBounds();
    Write(bounds.center, &out->center);
    Write(bounds.extent, &out->extents);
}
void BoxCollider_INTERNAL_get_center(ScriptingObjectPtr self, ScriptPhysicsVector3* out) { Write(Box(self).GetCenter(), out); }
void BoxCollider_INTERNAL_set_center(ScriptingObjectPtr self, const ScriptPhysicsVector3* v) { Box(self).SetCenter(ToNative(v)); }
void BoxCollider_INTERNAL_get_size(ScriptingObjectPtr self, ScriptPhysicsVector3* out) { Write(Box(self).GetSize(), out); }
void BoxCollider_INTERNAL_set_size(ScriptingObjectPtr self, const ScriptPhysicsVector3* v) { Box(self).SetSize(ToNative(v)); }

// The new data's instance ID, 0 for none.
void TerrainCollider_set_terrainData(ScriptingObjectPtr self, ScriptingObjectPtr terrainData) {
    auto* collider = static_cast<TerrainCollider*>(ScriptingObjectToNativeOrRaise(self, kClassTerrainCollider));
    collider->SetTerrainData(ScriptingObjectGetInstanceID(terrainData));
}

const InternalCallEntry kCalls[] = {
    {"OrvanEngine.Physics::INTERNAL_get_gravity", &AddBody<&Physics_INTERNAL_get_gravity>},
    {"OrvanEngine.Physics::INTERNAL_CALL_Internal_Raycast", &AddBody<&Physics_INTERNAL_CALL_Internal_Raycast>},
    {"OrvanEngine.Physics::INTERNAL_CALL_Internal_RaycastTest", &AddBody<&Physics_INTERNAL_CALL_Internal_RaycastTest>},
    {"OrvanEngine.Physics::INTERNAL_CALL_RaycastAll", &AddBody<&Physics_INTERNAL_CALL_RaycastAll>},
    {"OrvanEngine.Physics::IgnoreLayerCollision", &AddBody<&Physics_IgnoreLayerCollision>},
    {"OrvanEngine.Rigidbody::INTERNAL_get_velocity", &AddBody<&Rigidbody_INTERNAL_get_velocity>},
    {"OrvanEngine.Rigidbody::INTERNAL_set_velocity", &AddBody<&Rigidbody_INTERNAL_set_velocity>},
    {"OrvanEngine.Rigidbody::INTERNAL_get_angularVelocity", &AddBody<&Rigidbody_INTERNAL_get_angularVelocity>},
    {"OrvanEngine.Rigidbody::INTERNAL_set_angularVelocity", &AddBody<&Rigidbody_INTERNAL_set_angularVelocity>},
    {"OrvanEngine.Rigidbody::get_drag", &AddBody<&Rigidbody_get_drag>},
    {"OrvanEngine.Rigidbody::set_drag", &AddBody<&Rigidbody_set_drag>},
    {"OrvanEngine.Rigidbody::get_angularDrag", &AddBody<&Rigidbody_get_angularDrag>},
    {"OrvanEngine.Rigidbody::set_angularDrag", &AddBody<&Rigidbody_set_angularDrag>},
    {"OrvanEngine.Rigidbody::set_useGravity", &AddBody<&Rigidbody_set_useGravity>},
    {"OrvanEngine.Rigidbody::get_isKinematic", &AddBody<&Rigidbody_get_isKinematic>},
    {"OrvanEngine.Rigidbody::set_isKinematic", &AddBody<&Rigidbody_set_isKinematic>},
    {"OrvanEngine.Rigidbody::set_freezeRotation", &AddBody<&Rigidbody_set_freezeRotation>},
    {"OrvanEngine.Rigidbody::INTERNAL_CALL_AddForce", &AddBody<&Rigidbody_INTERNAL_CALL_AddForce>},
    {"OrvanEngine.Rigidbody::INTERNAL_CALL_AddTorque", &AddBody<&Rigidbody_INTERNAL_CALL_AddTorque>},
    {"OrvanEngine.Rigidbody::INTERNAL_get_centerOfMass", &AddBody<&Rigidbody_INTERNAL_get_centerOfMass>},
    {"OrvanEngine.Rigidbody::INTERNAL_get_position", &AddBody<&Rigidbody_INTERNAL_get_position>},
    {"OrvanEngine.Rigidbody::INTERNAL_set_position", &AddBody<&Rigidbody_INTERNAL_set_position>},
    {"OrvanEngine.Rigidbody::INTERNAL_CALL_MovePosition", &AddBody<&Rigidbody_INTERNAL_CALL_MovePosition>},
    {"OrvanEngine.Rigidbody::INTERNAL_CALL_MoveRotation", &AddBody<&Rigidbody_INTERNAL_CALL_MoveRotation>},
    {"OrvanEngine.Collider::get_enabled", &AddBody<&Collider_get_enabled>},
    {"OrvanEngine.Collider::set_enabled", &AddBody<&Collider_set_enabled>},
    {"OrvanEngine.Collider::get_attachedRigidbody", &AddBody<&Collider_get_attachedRigidbody>},
    {"OrvanEngine.Collider::get_isTrigger", &AddBody<&Collider_get_isTrigger>},
    {"OrvanEngine.Collider::set_isTrigger", &AddBody<&Collider_set_isTrigger>},
    {"OrvanEngine.Collider::INTERNAL_get_bounds", &AddBody<&Collider_INTERNAL_get_bounds>},
    {"OrvanEngine.BoxCollider::INTERNAL_get_center", &AddBody<&BoxCollider_INTERNAL_get_center>},
    {"OrvanEngine.BoxCollider::INTERNAL_set_center", &AddBody<&BoxCollider_INTERNAL_set_center>},
    {"OrvanEngine.BoxCollider::INTERNAL_get_size", &AddBody<&BoxCollider_INTERNAL_get_size>},
    {"OrvanEngine.BoxCollider::INTERNAL_set_size", &AddBody<&BoxCollider_INTERNAL_set_size>},
    {"OrvanEngine.TerrainCollider::set_terrainData", &AddBody<&TerrainCollider_set_terrainData>},
};

}  // namespace

bool CollectRaycastAll(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                       std::vector<ScriptRaycastHit>& hits) {
    hits.clear();
    const ScriptPhysicsVector3 o{origin.x, origin.y, origin.z}, d{direction.x, direction.y, direction.z};
    NxRay ray;
    if (!MakeRay(&o, &d, distance, ray)) return false;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (!manager) return true;
    RaycastCollector collector(hits);
    manager->RaycastAll(ray, uint32_t(layerMask), distance, collector);
    return true;
}

System::Object* CollisionToScript(const Collision& collision) {
    const CommonScriptingClasses* common = CommonClasses();
    if (!common || !common->collision || !common->contactPoint) return nullptr;
    // Side 1 receives: the first side is the other one, seen from the second.
    const bool second = collision.side != 0;
    const int other = second ? 0 : 1;
    const Vector3f velocity = second ? collision.relativeVelocity : -collision.relativeVelocity;

    const int count = int(collision.points.size());
    ScriptingArrayPtr contacts = ScriptingArrayNew(common->contactPoint, int(sizeof(ScriptContactPoint)), count);
    if (!contacts) return nullptr;
    for (int i = 0; i < count; ++i) {
        const ContactPointNode& node = collision.points[size_t(i)];
        auto* element =
            static_cast<ScriptContactPoint*>(ScriptingArrayElementPtr(contacts, i, int(sizeof(ScriptContactPoint))));
        const Vector3f normal = second ? -node.normal : node.normal;
        Write(node.point, &element->point);
        Write(normal, &element->normal);
        StoreReference(&element->thisCollider, WrapperOf(second ? node.collider1 : node.collider0));
        StoreReference(&element->otherCollider, WrapperOf(second ? node.collider0 : node.collider1));
    }

    ScriptingObjectPtr result = ScriptingObjectNew(common->collision);
    if (!result) return nullptr;
    if (auto* v = static_cast<ScriptPhysicsVector3*>(FieldAddress(result, "m_RelativeVelocity"))) Write(velocity, v);
    if (void* slot = FieldAddress(result, "m_Rigidbody")) StoreReference(slot, WrapperOf(collision.owner[other]));
    if (void* slot = FieldAddress(result, "m_Collider")) StoreReference(slot, WrapperOf(collision.collider[other]));
    if (void* slot = FieldAddress(result, "m_Contacts")) StoreReference(slot, contacts);
    return result;
}

const std::vector<std::string>& PhysicsInternalCallNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const InternalCallEntry& entry : kCalls) list.emplace_back(entry.name);
        return list;
    }();
    return names;
}

void RegisterPhysicsScriptBindings() {
    for (const InternalCallEntry& entry : kCalls) entry.add(entry.name);
}
