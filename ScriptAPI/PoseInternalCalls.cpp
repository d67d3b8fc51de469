#include "ScriptAPI/PoseInternalCalls.h"

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Ray.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Vector4.h"

namespace OrvanEngine {

namespace PoseInternalCalls {
#define ORVAN_DETAIL_DEFINE_POSE_CELL(CELL, NAME, ...) constinit InternalCallCell<__VA_ARGS__> CELL{NAME};
ORVAN_SCRIPT_API_POSE_INTERNAL_CALLS(ORVAN_DETAIL_DEFINE_POSE_CELL)
#undef ORVAN_DETAIL_DEFINE_POSE_CELL
}  // namespace PoseInternalCalls

std::vector<std::string> PoseInternalCallNames() {
#define ORVAN_DETAIL_POSE_NAME(CELL, NAME, ...) NAME,
    return {ORVAN_SCRIPT_API_POSE_INTERNAL_CALLS(ORVAN_DETAIL_POSE_NAME)};
#undef ORVAN_DETAIL_POSE_NAME
}

}  // namespace OrvanEngine
