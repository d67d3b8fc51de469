// Bodies of OrvanEngine.NavMeshAgent: a missing or dead agent raises the
// null-reference exception; the agent itself logs when it is not on a mesh.
#include "Runtime/NavMesh/Scripting/NavMeshScriptBindings.h"

#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptValueTypes.h"

namespace {


NavMeshAgent& Agent(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<NavMeshAgent>(self); }

bool NavMeshAgent_INTERNAL_CALL_SetDestination(ScriptingObjectPtr self, const ScriptVector3* target) {
    return Agent(self).SetDestination(Vector3f(target->x, target->y, target->z));
}
float NavMeshAgent_get_remainingDistance(ScriptingObjectPtr self) { return Agent(self).GetRemainingDistance(); }
bool NavMeshAgent_get_hasPath(ScriptingObjectPtr self) { return Agent(self).HasPath(); }

}  // namespace

const char* const kNavMeshInternalCallNames[3] = {
    "OrvanEngine.NavMeshAgent::INTERNAL_CALL_SetDestination",
    "OrvanEngine.NavMeshAgent::get_remainingDistance",
    "OrvanEngine.NavMeshAgent::get_hasPath",
};

void RegisterNavMeshInternalCalls() {
    AddInternalCall(kNavMeshInternalCallNames[0], &NavMeshAgent_INTERNAL_CALL_SetDestination);
    AddInternalCall(kNavMeshInternalCallNames[1], &NavMeshAgent_get_remainingDistance);
    AddInternalCall(kNavMeshInternalCallNames[2], &NavMeshAgent_get_hasPath);
}
