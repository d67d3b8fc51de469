#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace System {
class Array;
}  // namespace System

namespace OrvanEngine {

class Collider2D;
class Rigidbody2D;
struct Ray;
struct RaycastHit2D;
struct Vector2;

// The 2D queries and Collider2D's body. Same conventions as the core list of
// InternalCalls.h.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_PHYSICS2D_INTERNAL_CALLS(X)                                                          \
    X(Physics2D_Raycast,                                                                                    \
      "OrvanEngine.Physics2D::INTERNAL_CALL_Internal_Raycast(OrvanEngine.Vector2&,OrvanEngine.Vector2&,"    \
      "System.Single,System.Int32,System.Single,System.Single,OrvanEngine.RaycastHit2D&)",                  \
      int32_t(const Vector2*, const Vector2*, float, int32_t, float, float, RaycastHit2D*))                 \
    X(Physics2D_RaycastAll,                                                                                 \
      "OrvanEngine.Physics2D::INTERNAL_CALL_RaycastAll(OrvanEngine.Vector2&,OrvanEngine.Vector2&,"          \
      "System.Single,System.Int32,System.Single,System.Single)",                                            \
      System::Array*(const Vector2*, const Vector2*, float, int32_t, float, float))                         \
    X(Physics2D_GetRayIntersectionNonAlloc,                                                                 \
      "OrvanEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc(OrvanEngine.Ray&,"                   \
      "OrvanEngine.RaycastHit2D[],System.Single,System.Int32)",                                             \
      int32_t(const Ray*, System::Array*, float, int32_t))                                                  \
    X(Physics2D_OverlapPoint,                                                                               \
      "OrvanEngine.Physics2D::INTERNAL_CALL_OverlapPoint(OrvanEngine.Vector2&,System.Int32,System.Single,"  \
      "System.Single)",                                                                                     \
      Collider2D*(const Vector2*, int32_t, float, float))                                                   \
    X(Collider2D_AttachedRigidbody, "OrvanEngine.Collider2D::get_attachedRigidbody()", Rigidbody2D*(Collider2D*))

namespace Physics2DInternalCalls {
ORVAN_SCRIPT_API_PHYSICS2D_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace Physics2DInternalCalls

// The full names of the list above.
std::vector<std::string> Physics2DScriptInternalCallNames();

}  // namespace OrvanEngine
