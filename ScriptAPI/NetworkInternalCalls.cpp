#include "ScriptAPI/NetworkInternalCalls.h"

#include "ScriptAPI/BitStream.h"

namespace OrvanEngine {

namespace NetworkInternalCalls {
ORVAN_SCRIPT_API_NETWORK_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace NetworkInternalCalls

std::vector<std::string> NetworkInternalCallNames() {
    return {ORVAN_SCRIPT_API_NETWORK_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

}  // namespace OrvanEngine
