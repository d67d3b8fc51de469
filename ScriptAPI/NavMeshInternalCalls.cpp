#include "ScriptAPI/NavMeshInternalCalls.h"

#include "ScriptAPI/NavMeshAgent.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

namespace NavMeshInternalCalls {
ORVAN_SCRIPT_API_NAVMESH_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace NavMeshInternalCalls

std::vector<std::string> NavMeshScriptInternalCallNames() {
    return {ORVAN_SCRIPT_API_NAVMESH_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

}  // namespace OrvanEngine
