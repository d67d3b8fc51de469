#include "ScriptAPI/InternalCalls.h"

namespace OrvanEngine {

namespace InternalCalls {
ORVAN_SCRIPT_API_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace InternalCalls

const std::vector<InternalCallCellBase*>& AllInternalCalls() {
#define ORVAN_DETAIL_LIST_CELL(CELL, NAME, ...) &InternalCalls::CELL,
    static const std::vector<InternalCallCellBase*> cells = {ORVAN_SCRIPT_API_INTERNAL_CALLS(ORVAN_DETAIL_LIST_CELL)};
#undef ORVAN_DETAIL_LIST_CELL
    return cells;
}

std::vector<std::string> InternalCallNames() {
    std::vector<std::string> names;
    for (const InternalCallCellBase* cell : AllInternalCalls()) names.emplace_back(cell->Name());
    return names;
}

std::vector<std::string> UnregisteredInternalCalls(const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!sr::ResolveInternalCall(name)) missing.push_back(name);
    return missing;
}

std::vector<std::string> UnregisteredInternalCalls() { return UnregisteredInternalCalls(InternalCallNames()); }

}  // namespace OrvanEngine
