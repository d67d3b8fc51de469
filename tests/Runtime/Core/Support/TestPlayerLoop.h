#pragma once
// The update passes of one player-loop frame, in the player loop's order:
// every fixed step's fixed-update pass, the update pass, the late-update
// pass, then the fourth manager's pass after the plugin messages.
#include "Runtime/Core/Objects/BehaviourManager.h"

namespace CoreTest {

inline void RunTestPlayerLoopFrame(int fixedSteps = 1) {
    for (int i = 0; i < fixedSteps; ++i) GetFixedBehaviourManager().Update();
    GetBehaviourManager().Update();
    GetLateBehaviourManager().Update();
    GetUpdateManager().Update();
}

}  // namespace CoreTest
