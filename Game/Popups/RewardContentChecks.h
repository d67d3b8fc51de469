#pragma once
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

// The data builder's checks over the reward screens' content.
namespace Game {

// Registers "reward screens" with GetDataBuildHooks().
void AddRewardContentChecks();

// The configuration probe fetches texts and keeps nothing: no shipped
// content places one. A notice service needs both panels, each on an
// object of its own.
void CheckRewardContent(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);

}  // namespace Game
