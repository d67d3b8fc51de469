#include "ScriptAPI/SocialPlatforms/GameCenterInternalCalls.h"

namespace OrvanEngine {

namespace GameCenterInternalCalls {
ORVAN_SCRIPT_API_GAMECENTER_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace GameCenterInternalCalls

std::vector<std::string> GameCenterInternalCallNames() {
    return {ORVAN_SCRIPT_API_GAMECENTER_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

}  // namespace OrvanEngine
