#pragma once
// The data builder's checks of the enemies' content: an enemy without a
// collider (the hero could never touch it), a beat clock whose period is
// not positive or whose warning does not fall inside its period, a leaping
// enemy whose leap or a stepping enemy whose move takes no time, and a boss
// aim or a gesture prompt that reaches its full disobey chance or speed
// after fewer than one spring fail the build; so does a tutorial sequence whose alternatives of one group do
// not stand together or that has a barrage step (kind 5) in a scene without
// the boss camera rig, and mission templates that, all but the last, cover
// fewer than four types or round a target to a step below 1.
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

namespace Game {

void CheckEnemyContent(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);
void AddEnemyContentChecks();

}  // namespace Game
