#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// One target of the tapping game. Launched, it waits its delay, then is
// tappable for TappableTime and gone after it; a hit one is gone
// HitTime later. It shows only while it is in play.
class SpringTarget : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SpringTarget, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kLaunched = 0, kTappable = 1, kHit = 2, kGone = 3;
    static constexpr float TappableTime = 2.f;
    static constexpr float HitTime = 0.5f;

    SR_NONSERIALIZED_FIELD(int32_t, State) = kGone;
    SR_NONSERIALIZED_FIELD(float, Delay) = 0;
    SR_NONSERIALIZED_FIELD(float, Speed) = 0;
    SR_NONSERIALIZED_FIELD(float, Clock) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, StartPosition);

    void Launch(float delay, float speed);
    bool IsTappable() const { return State == kTappable; }
    bool IsGone() const { return State == kGone; }
    void Hit();
    // One frame of its schedule.
    void Step(float deltaTime);

private:
    SR_METHOD(Update);
    void Update();
    void Show(bool shown);
    void Enter(int32_t state);
};

}  // namespace Game
