#pragma once
// The data builder's checks of the cameras' content: a director switcher
// without one of its three directors, a shot without its lens, and a hero
// follow shot whose look-ahead distance or duck lead time is 0 fail the
// build.
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

namespace Game {

void CheckCameraContent(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);
void AddCameraContentChecks();

}  // namespace Game
