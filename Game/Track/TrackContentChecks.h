#pragma once
// The data builder's check of the track's content: a piece prefab whose
// children break the naming contract, or whose start lane point i does not
// lie on the start of lane spline i, fails the build.
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

namespace Game {

inline constexpr float kLaneStartTolerance = 1e-3f;

void CheckTrackPieceLanes(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);
void AddTrackContentChecks();

}  // namespace Game
