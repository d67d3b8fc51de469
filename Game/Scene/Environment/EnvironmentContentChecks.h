#pragma once
// The data build's check of the phase visuals: every track section's
// backdrop and blend-texture index lies within the arrays of the scene's
// backdrop controller and texture blends, and the controller holds a tint
// for each phase.
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

namespace Game {

void CheckPhaseVisualIndices(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);
void AddEnvironmentContentChecks();

}  // namespace Game
