#include "ScriptAPI/NavMeshAgent.h"

#include "ScriptAPI/NavMeshInternalCalls.h"

namespace OrvanEngine {

namespace calls = NavMeshInternalCalls;

bool NavMeshAgent::SetDestination(Vector3 target) { return calls::NavMeshAgent_SetDestination(this, &target); }
float NavMeshAgent::get_remainingDistance() { return calls::NavMeshAgent_GetRemainingDistance(this); }
bool NavMeshAgent::get_hasPath() { return calls::NavMeshAgent_GetHasPath(this); }

}  // namespace OrvanEngine
