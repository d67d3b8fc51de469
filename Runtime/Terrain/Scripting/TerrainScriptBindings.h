#pragma once
#include <string>
#include <vector>

// The bodies of the terrain data's user query and of the Terrain calls,
// each registered by its own step (the terrain scripting registration's
// internal calls).
void RegisterTerrainScriptBindings();
// The registered names, in registration order.
const std::vector<std::string>& TerrainInternalCallRegistrationNames();
