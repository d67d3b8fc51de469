#pragma once
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

// The data builder's checks over the daily features' content.
namespace Game {

// Registers "daily content" with GetDataBuildHooks().
void AddDailyContentChecks();

// Refuses, at the component's line: a reward table without five bonus
// entries, or whose bonus weights hold a negative one or sum to 0; a login
// calendar of fewer than 28 entries; a challenge token without a particle
// system in it or its children, or without a collider of its own.
void CheckDailyContent(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);

}  // namespace Game
