#include "ScriptAPI/PhysicsInternalCalls.h"

namespace OrvanEngine {

namespace PhysicsInternalCalls {
ORVAN_SCRIPT_API_PHYSICS_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace PhysicsInternalCalls

std::vector<std::string> PhysicsRecordInternalCallNames() {
    return {ORVAN_SCRIPT_API_PHYSICS_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

}  // namespace OrvanEngine
