#include "ScriptAPI/BehaviourInternalCalls.h"

namespace OrvanEngine {

namespace BehaviourInternalCalls {
#define ORVAN_DETAIL_DEFINE_BEHAVIOUR_CELL(CELL, NAME, ...) constinit InternalCallCell<__VA_ARGS__> CELL{NAME};
ORVAN_SCRIPT_API_BEHAVIOUR_INTERNAL_CALLS(ORVAN_DETAIL_DEFINE_BEHAVIOUR_CELL)
#undef ORVAN_DETAIL_DEFINE_BEHAVIOUR_CELL
}  // namespace BehaviourInternalCalls

std::vector<std::string> BehaviourInternalCallNames() {
#define ORVAN_DETAIL_BEHAVIOUR_NAME(CELL, NAME, ...) NAME,
    return {ORVAN_SCRIPT_API_BEHAVIOUR_INTERNAL_CALLS(ORVAN_DETAIL_BEHAVIOUR_NAME)};
#undef ORVAN_DETAIL_BEHAVIOUR_NAME
}

}  // namespace OrvanEngine
