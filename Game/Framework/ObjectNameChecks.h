#pragma once
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

// The data builder's check over the object names that code finds at run
// time (Game/Framework/ObjectNames.h).
namespace Game {

// Registers "object names" with GetDataBuildHooks(): where the content holds
// a component of a Content name's looking class, it holds a game object of
// that name too (refused at the looking component's line); it holds no
// game object named as one the game makes (refused at that object's line).
void AddObjectNameChecks();

void CheckObjectNames(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);

}  // namespace Game
