#include "ScriptAPI/AnimationInternalCalls.h"

#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/AnimationEvent.h"

namespace OrvanEngine {

namespace AnimationInternalCalls {
ORVAN_SCRIPT_API_ANIMATION_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace AnimationInternalCalls

std::vector<std::string> AnimationInternalCallNames() {
    return {ORVAN_SCRIPT_API_ANIMATION_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

}  // namespace OrvanEngine
