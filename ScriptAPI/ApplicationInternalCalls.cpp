#include "ScriptAPI/ApplicationInternalCalls.h"

namespace OrvanEngine {

namespace ApplicationInternalCalls {
ORVAN_SCRIPT_API_APPLICATION_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace ApplicationInternalCalls

std::vector<std::string> ApplicationInternalCallNames() {
    return {ORVAN_SCRIPT_API_APPLICATION_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

}  // namespace OrvanEngine
