#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

class NavMeshAgent;
struct Vector3;

// The navigation calls of OrvanEngine.NavMeshAgent. Same conventions as the
// core list of InternalCalls.h; value types travel by pointer, the wrapper
// first.
//
// X(cell, "full name", signature)
#define ORVAN_SCRIPT_API_NAVMESH_INTERNAL_CALLS(X)                                                              \
    X(NavMeshAgent_SetDestination,                                                                            \
      "OrvanEngine.NavMeshAgent::INTERNAL_CALL_SetDestination(OrvanEngine.NavMeshAgent,OrvanEngine.Vector3&)", \
      bool(NavMeshAgent*, const Vector3*))                                                                    \
    X(NavMeshAgent_GetRemainingDistance, "OrvanEngine.NavMeshAgent::get_remainingDistance()",                 \
      float(NavMeshAgent*))                                                                                   \
    X(NavMeshAgent_GetHasPath, "OrvanEngine.NavMeshAgent::get_hasPath()", bool(NavMeshAgent*))

namespace NavMeshInternalCalls {
ORVAN_SCRIPT_API_NAVMESH_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DECLARATION)
}  // namespace NavMeshInternalCalls

// The full names of the list above.
std::vector<std::string> NavMeshScriptInternalCallNames();

}  // namespace OrvanEngine
