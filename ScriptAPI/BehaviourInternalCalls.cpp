#include "ScriptAPI/BehaviourInternalCalls.h"

namespace OrvanEngine {

namespace BehaviourInternalCalls {
ORVAN_SCRIPT_API_BEHAVIOUR_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace BehaviourInternalCalls

std::vector<std::string> BehaviourInternalCallNames() {
    return {ORVAN_SCRIPT_API_BEHAVIOUR_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

}  // namespace OrvanEngine
