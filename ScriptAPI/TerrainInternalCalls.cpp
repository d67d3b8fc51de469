#include "ScriptAPI/TerrainInternalCalls.h"

#include "ScriptAPI/Terrain.h"

namespace OrvanEngine {

namespace TerrainInternalCalls {
ORVAN_SCRIPT_API_TERRAIN_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace TerrainInternalCalls

std::vector<std::string> TerrainInternalCallNames() {
    return {ORVAN_SCRIPT_API_TERRAIN_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

}  // namespace OrvanEngine
