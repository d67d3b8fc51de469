#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace System {
class Array;
}  // namespace System

namespace OrvanEngine {

class Collider;
class Rigidbody;
struct Vector3;

// The calls of the 3D hit and collision records and of Physics.RaycastAll.
// Same conventions as the core list of InternalCalls.h.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_PHYSICS_INTERNAL_CALLS(X)                                                              \
    X(Physics_RaycastAll,                                                                                     \
      "OrvanEngine.Physics::INTERNAL_CALL_RaycastAll(OrvanEngine.Vector3&,OrvanEngine.Vector3&,System.Single," \
      "System.Int32)",                                                                                        \
      System::Array*(const Vector3*, const Vector3*, float, int32_t))                                         \
    X(Collider_AttachedRigidbody, "OrvanEngine.Collider::get_attachedRigidbody()", Rigidbody*(Collider*))

namespace PhysicsInternalCalls {
ORVAN_SCRIPT_API_PHYSICS_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace PhysicsInternalCalls

// The full names of the list above.
std::vector<std::string> PhysicsRecordInternalCallNames();

}  // namespace OrvanEngine
