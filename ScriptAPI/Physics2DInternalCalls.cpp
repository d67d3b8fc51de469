#include "ScriptAPI/Physics2DInternalCalls.h"

namespace OrvanEngine {

namespace Physics2DInternalCalls {
ORVAN_SCRIPT_API_PHYSICS2D_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace Physics2DInternalCalls

std::vector<std::string> Physics2DScriptInternalCallNames() {
    return {ORVAN_SCRIPT_API_PHYSICS2D_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

}  // namespace OrvanEngine
