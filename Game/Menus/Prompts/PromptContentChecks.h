#pragma once
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

namespace Game {

// Registers "track tutorial" with GetDataBuildHooks().
void AddPromptContentChecks();

// A track tutorial's approach must begin before its curve's span, and the
// span be longer than nothing (the slowdown divides by both); its hint slots
// are the thirteen or none.
void CheckTrackTutorials(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);

}  // namespace Game
