#pragma once
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

// The data builder's check over the game's panels.
namespace Game {

// Registers "panel colliders" with GetDataBuildHooks(): a panel that does
// not block while animating is never ready, so its colliders would never
// take a touch; one with colliders under its UI panel (inactive ones too)
// is refused at its line.
void AddPanelContentChecks();

void CheckPanelColliders(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);

}  // namespace Game
