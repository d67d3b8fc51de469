#pragma once
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

namespace Game {

// Every state the hero's animation control plays by name is a clip of the
// animation under its body root: a name the animation lacks would stop the
// run with "no animation state" the first time the move comes.
void CheckHeroAnimationClips(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);
void AddHeroAnimationChecks();

}  // namespace Game
