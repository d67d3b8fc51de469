#pragma once
// The engine-core passes of one player-loop frame, in the player loop's
// order: the time manager advances (frame count + 1, time + deltaTime), the
// early delayed calls (mask 4), every fixed step's fixed-update pass and its
// delayed calls (mask 1), the update pass and the frame delayed calls (mask
// 2), the late-update pass and mask 2 again, the fourth manager's pass after
// the plugin messages, and the end-of-frame delayed calls (mask 32).
#include "Runtime/Core/Objects/BehaviourManager.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Support/TestObjects.h"

namespace CoreTest {

// The time manager the start-up loaded into slot 7.
inline TimeManager* GetTestTimeManager() { return dynamic_cast<TimeManager*>(GetManagerByIndex(kManagerTime)); }

inline void RunDelayedCalls(int mask) {
    if (DelayedCallManager* calls = GetDelayedCallManager()) calls->Update(mask);
}

inline void AdvanceTestTime(double deltaTime) {
    if (TimeManager* time = GetTestTimeManager()) {
        ++time->frame;
        time->now += deltaTime;
    }
}

inline void RunTestPlayerLoopFrame(int fixedSteps = 1, double deltaTime = 0.0) {
    AdvanceTestTime(deltaTime);
    RunDelayedCalls(kDelayedCallFrameStart);
    for (int i = 0; i < fixedSteps; ++i) {
        GetFixedBehaviourManager().Update();
        RunDelayedCalls(kDelayedCallFixedStep);
    }
    GetBehaviourManager().Update();
    RunDelayedCalls(kDelayedCallFrame);
    GetLateBehaviourManager().Update();
    RunDelayedCalls(kDelayedCallFrame);
    GetUpdateManager().Update();
    RunDelayedCalls(kDelayedCallEndOfFrame);
}

// The pass that ends every level load.
inline void RunTestLevelLoadedPass() { RunDelayedCalls(kDelayedCallAfterLevelLoad); }

}  // namespace CoreTest
