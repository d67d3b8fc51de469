#include "ScriptAPI/AudioInternalCalls.h"

namespace OrvanEngine {

namespace AudioInternalCalls {
ORVAN_SCRIPT_API_AUDIO_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace AudioInternalCalls

std::vector<std::string> AudioScriptInternalCallNames() {
    return {ORVAN_SCRIPT_API_AUDIO_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

}  // namespace OrvanEngine
