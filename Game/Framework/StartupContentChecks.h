#pragma once
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

// The data builder's checks over the game's start-up content.
namespace Game {

// Registers "start-up screens" and "load-order registrants" with
// GetDataBuildHooks().
void AddStartupContentChecks();

// A start-up loader destroys its screens before anything releases them: a
// loader whose screens are the flow's transition ("LoadingTransition"), or
// have fewer than two pages, is refused at its line.
void CheckStartupScreens(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);

// A load-order placeholder registers one kind: one of kind None registers
// nothing, and a second one of a kind stands in for nothing; both are refused.
void CheckLoadOrderPlaceholders(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);

}  // namespace Game
