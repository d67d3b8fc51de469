#include "ScriptAPI/SceneInternalCalls.h"

#include "ScriptAPI/Input.h"

namespace OrvanEngine {

namespace SceneInternalCalls {
#define ORVAN_DETAIL_DEFINE_SCENE_CELL(CELL, NAME, ...) constinit InternalCallCell<__VA_ARGS__> CELL{NAME};
ORVAN_SCRIPT_API_SCENE_INTERNAL_CALLS(ORVAN_DETAIL_DEFINE_SCENE_CELL)
#undef ORVAN_DETAIL_DEFINE_SCENE_CELL
}  // namespace SceneInternalCalls

std::vector<std::string> SceneInternalCallNames() {
#define ORVAN_DETAIL_SCENE_NAME(CELL, NAME, ...) NAME,
    return {ORVAN_SCRIPT_API_SCENE_INTERNAL_CALLS(ORVAN_DETAIL_SCENE_NAME)};
#undef ORVAN_DETAIL_SCENE_NAME
}

}  // namespace OrvanEngine
