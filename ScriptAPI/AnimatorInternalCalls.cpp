#include "ScriptAPI/AnimatorInternalCalls.h"

#include "ScriptAPI/Animator.h"

namespace OrvanEngine {

namespace AnimatorInternalCalls {
ORVAN_SCRIPT_API_ANIMATOR_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace AnimatorInternalCalls

std::vector<std::string> AnimatorInternalCallNames() {
    return {ORVAN_SCRIPT_API_ANIMATOR_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

}  // namespace OrvanEngine
