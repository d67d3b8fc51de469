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
ORVAN_SCRIPT_API_POSE_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace PoseInternalCalls

std::vector<std::string> PoseInternalCallNames() {
    return {ORVAN_SCRIPT_API_POSE_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

}  // namespace OrvanEngine
