#include "Game/Utilities/RealTimeStepClock.h"

#include <cmath>

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Time;

void RealTimeStepClock::Restart() {
    started = true;
    StepDelta = 0;
    previousTime = Time::get_realtimeSinceStartup();
}

void RealTimeStepClock::Update() {
    Now = Time::get_realtimeSinceStartup();
    if (!started) {
        started = true;
        previousTime = Now;
        StepDelta = 0;
        return;
    }
    carry += std::fmax(0.f, Now - previousTime);
    // Nearest whole millisecond, a half to the even one.
    const float milliseconds = std::nearbyint(carry * 1000.f);
    StepDelta = milliseconds * 0.001f;
    carry -= StepDelta;
    if (StepDelta > 1.f) StepDelta = 1.f;
    previousTime = Now;
}

}  // namespace Game
