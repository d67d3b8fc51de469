#include "ScriptAPI/SceneInternalCalls.h"

#include "ScriptAPI/Input.h"

namespace OrvanEngine {

namespace SceneInternalCalls {
ORVAN_SCRIPT_API_SCENE_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace SceneInternalCalls

std::vector<std::string> SceneInternalCallNames() {
    return {ORVAN_SCRIPT_API_SCENE_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

}  // namespace OrvanEngine
