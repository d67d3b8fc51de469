#include "ScriptAPI/UIInternalCalls.h"

namespace OrvanEngine {

namespace UIInternalCalls {
ORVAN_SCRIPT_API_UI_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace UIInternalCalls

std::vector<std::string> UIInternalCallNames() { return {ORVAN_SCRIPT_API_UI_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)}; }

}  // namespace OrvanEngine
