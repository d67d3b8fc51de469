#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Grows a banner vertically, holds it and shrinks it away on the three
// times (scaled seconds), then hides it; with no times at all it plays the
// banner's animations from their start on each enable instead.
class PopBanner : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PopBanner, OrvanEngine::ScriptBehaviour);

public:
    enum Phase : int32_t { Idle = 0, Growing = 1, Holding = 2, Shrinking = 3, Done = 4 };

    SR_NONSERIALIZED_FIELD(int32_t, phase) = Idle;
    SR_NONSERIALIZED_FIELD(float, phaseTime) = 0.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<sr::Ref<OrvanEngine::Animation>>>, animations);
    SR_NONSERIALIZED_FIELD(float, soundTimer) = 0.f;
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, sound);
    SR_FIELD(float, soundDelay) = 0.f;
    SR_FIELD(float, growTime) = 0.f;
    SR_FIELD(float, holdTime) = 0.f;
    SR_FIELD(float, shrinkTime) = 0.f;

protected:
    SR_METHOD(OnEnable);
    SR_METHOD(Update);
    void OnEnable();
    void Update();

private:
    float TotalTime() const { return growTime + holdTime + shrinkTime; }
    void SetHeight(float y);
    void StepPhase(float dt);
};

}  // namespace Game
