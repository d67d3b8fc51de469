#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace System {
class Array;
}  // namespace System

namespace OrvanEngine {

class BoxCollider;
class CharacterController;
class Collider;
class Joint;
class Object;
class Rigidbody;
class SpringJoint;
class TerrainCollider;
struct Bounds;
struct Quaternion;
struct RaycastHit;
struct Vector3;

// The 3D physics calls: Physics, the hit and collision records, bodies,
// joints, colliders and the character controller. Same conventions as the
// core list of InternalCalls.h; value types travel by pointer, the wrapper
// first.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_PHYSICS_INTERNAL_CALLS(X)                                                              \
    X(Physics_RaycastAll,                                                                                     \
      "OrvanEngine.Physics::INTERNAL_CALL_RaycastAll(OrvanEngine.Vector3&,OrvanEngine.Vector3&,System.Single," \
      "System.Int32)",                                                                                        \
      System::Array*(const Vector3*, const Vector3*, float, int32_t))                                         \
    X(Collider_AttachedRigidbody, "OrvanEngine.Collider::get_attachedRigidbody()", Rigidbody*(Collider*))      \
    X(Physics_GetGravity, "OrvanEngine.Physics::INTERNAL_get_gravity(OrvanEngine.Vector3&)", void(Vector3*))   \
    X(Physics_Raycast,                                                                                        \
      "OrvanEngine.Physics::INTERNAL_CALL_Internal_Raycast(OrvanEngine.Vector3&,OrvanEngine.Vector3&,"        \
      "OrvanEngine.RaycastHit&,System.Single,System.Int32)",                                                  \
      bool(const Vector3*, const Vector3*, RaycastHit*, float, int32_t))                                      \
    X(Physics_RaycastTest,                                                                                    \
      "OrvanEngine.Physics::INTERNAL_CALL_Internal_RaycastTest(OrvanEngine.Vector3&,OrvanEngine.Vector3&,"    \
      "System.Single,System.Int32)",                                                                          \
      bool(const Vector3*, const Vector3*, float, int32_t))                                                   \
    X(Physics_IgnoreLayerCollision,                                                                           \
      "OrvanEngine.Physics::IgnoreLayerCollision(System.Int32,System.Int32,System.Boolean)",                  \
      void(int32_t, int32_t, bool))                                                                           \
    X(Rigidbody_GetVelocity, "OrvanEngine.Rigidbody::INTERNAL_get_velocity(OrvanEngine.Vector3&)",            \
      void(Rigidbody*, Vector3*))                                                                             \
    X(Rigidbody_SetVelocity, "OrvanEngine.Rigidbody::INTERNAL_set_velocity(OrvanEngine.Vector3&)",            \
      void(Rigidbody*, const Vector3*))                                                                       \
    X(Rigidbody_GetAngularVelocity, "OrvanEngine.Rigidbody::INTERNAL_get_angularVelocity(OrvanEngine.Vector3&)", \
      void(Rigidbody*, Vector3*))                                                                             \
    X(Rigidbody_SetAngularVelocity, "OrvanEngine.Rigidbody::INTERNAL_set_angularVelocity(OrvanEngine.Vector3&)", \
      void(Rigidbody*, const Vector3*))                                                                       \
    X(Rigidbody_GetDrag, "OrvanEngine.Rigidbody::get_drag()", float(Rigidbody*))                              \
    X(Rigidbody_SetDrag, "OrvanEngine.Rigidbody::set_drag(System.Single)", void(Rigidbody*, float))           \
    X(Rigidbody_GetAngularDrag, "OrvanEngine.Rigidbody::get_angularDrag()", float(Rigidbody*))                \
    X(Rigidbody_SetAngularDrag, "OrvanEngine.Rigidbody::set_angularDrag(System.Single)", void(Rigidbody*, float)) \
    X(Rigidbody_SetUseGravity, "OrvanEngine.Rigidbody::set_useGravity(System.Boolean)", void(Rigidbody*, bool)) \
    X(Rigidbody_GetIsKinematic, "OrvanEngine.Rigidbody::get_isKinematic()", bool(Rigidbody*))                 \
    X(Rigidbody_SetIsKinematic, "OrvanEngine.Rigidbody::set_isKinematic(System.Boolean)", void(Rigidbody*, bool)) \
    X(Rigidbody_SetFreezeRotation, "OrvanEngine.Rigidbody::set_freezeRotation(System.Boolean)",               \
      void(Rigidbody*, bool))                                                                                 \
    X(Rigidbody_AddForce,                                                                                     \
      "OrvanEngine.Rigidbody::INTERNAL_CALL_AddForce(OrvanEngine.Rigidbody,OrvanEngine.Vector3&,"             \
      "OrvanEngine.ForceMode)",                                                                               \
      void(Rigidbody*, const Vector3*, int32_t))                                                              \
    X(Rigidbody_AddTorque,                                                                                    \
      "OrvanEngine.Rigidbody::INTERNAL_CALL_AddTorque(OrvanEngine.Rigidbody,OrvanEngine.Vector3&,"            \
      "OrvanEngine.ForceMode)",                                                                               \
      void(Rigidbody*, const Vector3*, int32_t))                                                              \
    X(Rigidbody_GetCenterOfMass, "OrvanEngine.Rigidbody::INTERNAL_get_centerOfMass(OrvanEngine.Vector3&)",    \
      void(Rigidbody*, Vector3*))                                                                             \
    X(Rigidbody_GetPosition, "OrvanEngine.Rigidbody::INTERNAL_get_position(OrvanEngine.Vector3&)",            \
      void(Rigidbody*, Vector3*))                                                                             \
    X(Rigidbody_SetPosition, "OrvanEngine.Rigidbody::INTERNAL_set_position(OrvanEngine.Vector3&)",            \
      void(Rigidbody*, const Vector3*))                                                                       \
    X(Rigidbody_MovePosition,                                                                                 \
      "OrvanEngine.Rigidbody::INTERNAL_CALL_MovePosition(OrvanEngine.Rigidbody,OrvanEngine.Vector3&)",        \
      void(Rigidbody*, const Vector3*))                                                                       \
    X(Rigidbody_MoveRotation,                                                                                 \
      "OrvanEngine.Rigidbody::INTERNAL_CALL_MoveRotation(OrvanEngine.Rigidbody,OrvanEngine.Quaternion&)",     \
      void(Rigidbody*, const Quaternion*))                                                                    \
    X(Joint_GetConnectedBody, "OrvanEngine.Joint::get_connectedBody()", Rigidbody*(Joint*))                   \
    X(Joint_SetConnectedBody, "OrvanEngine.Joint::set_connectedBody(OrvanEngine.Rigidbody)",                  \
      void(Joint*, Rigidbody*))                                                                               \
    X(Joint_SetAnchor, "OrvanEngine.Joint::INTERNAL_set_anchor(OrvanEngine.Vector3&)", void(Joint*, const Vector3*)) \
    X(SpringJoint_SetSpring, "OrvanEngine.SpringJoint::set_spring(System.Single)", void(SpringJoint*, float)) \
    X(SpringJoint_SetDamper, "OrvanEngine.SpringJoint::set_damper(System.Single)", void(SpringJoint*, float)) \
    X(SpringJoint_SetMaxDistance, "OrvanEngine.SpringJoint::set_maxDistance(System.Single)",                  \
      void(SpringJoint*, float))                                                                              \
    X(Collider_GetEnabled, "OrvanEngine.Collider::get_enabled()", bool(Collider*))                            \
    X(Collider_SetEnabled, "OrvanEngine.Collider::set_enabled(System.Boolean)", void(Collider*, bool))        \
    X(Collider_GetIsTrigger, "OrvanEngine.Collider::get_isTrigger()", bool(Collider*))                        \
    X(Collider_SetIsTrigger, "OrvanEngine.Collider::set_isTrigger(System.Boolean)", void(Collider*, bool))    \
    X(Collider_GetBounds, "OrvanEngine.Collider::INTERNAL_get_bounds(OrvanEngine.Bounds&)", void(Collider*, Bounds*)) \
    X(BoxCollider_GetCenter, "OrvanEngine.BoxCollider::INTERNAL_get_center(OrvanEngine.Vector3&)",            \
      void(BoxCollider*, Vector3*))                                                                           \
    X(BoxCollider_SetCenter, "OrvanEngine.BoxCollider::INTERNAL_set_center(OrvanEngine.Vector3&)",            \
      void(BoxCollider*, const Vector3*))                                                                     \
    X(BoxCollider_GetSize, "OrvanEngine.BoxCollider::INTERNAL_get_size(OrvanEngine.Vector3&)",                \
      void(BoxCollider*, Vector3*))                                                                           \
    X(BoxCollider_SetSize, "OrvanEngine.BoxCollider::INTERNAL_set_size(OrvanEngine.Vector3&)",                \
      void(BoxCollider*, const Vector3*))                                                                     \
    X(CharacterController_Move,                                                                               \
      "OrvanEngine.CharacterController::INTERNAL_CALL_Move(OrvanEngine.CharacterController,"                  \
      "OrvanEngine.Vector3&)",                                                                                \
      int32_t(CharacterController*, const Vector3*))                                                          \
    X(CharacterController_GetIsGrounded, "OrvanEngine.CharacterController::get_isGrounded()",                 \
      bool(CharacterController*))                                                                             \
    X(CharacterController_GetVelocity,                                                                        \
      "OrvanEngine.CharacterController::INTERNAL_get_velocity(OrvanEngine.Vector3&)",                         \
      void(CharacterController*, Vector3*))                                                                   \
    X(TerrainCollider_SetTerrainData,                                                                         \
      "OrvanEngine.TerrainCollider::set_terrainData(OrvanEngine.TerrainData)", void(TerrainCollider*, Object*))

namespace PhysicsInternalCalls {
ORVAN_SCRIPT_API_PHYSICS_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace PhysicsInternalCalls

// The full names of the list above.
std::vector<std::string> PhysicsRecordInternalCallNames();

}  // namespace OrvanEngine
