#include "ScriptAPI/ApplicationInternalCalls.h"

namespace OrvanEngine {

namespace ApplicationInternalCalls {
#define ORVAN_DETAIL_DEFINE_APPLICATION_CELL(CELL, NAME, ...) constinit InternalCallCell<__VA_ARGS__> CELL{NAME};
ORVAN_SCRIPT_API_APPLICATION_INTERNAL_CALLS(ORVAN_DETAIL_DEFINE_APPLICATION_CELL)
#undef ORVAN_DETAIL_DEFINE_APPLICATION_CELL
}  // namespace ApplicationInternalCalls

std::vector<std::string> ApplicationInternalCallNames() {
#define ORVAN_DETAIL_APPLICATION_NAME(CELL, NAME, ...) NAME,
    return {ORVAN_SCRIPT_API_APPLICATION_INTERNAL_CALLS(ORVAN_DETAIL_APPLICATION_NAME)};
#undef ORVAN_DETAIL_APPLICATION_NAME
}

}  // namespace OrvanEngine
