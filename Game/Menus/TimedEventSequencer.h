#pragma once
// Short timed effects the scene starts by name: slowing time for a while,
// freezing it between two events, an event after a delay, the camera
// effect, and two fixed sequences for the boss encounter. Waits count real
// time (the freeze and the delay scaled by time factor 1), so they end while
// the game's time is slowed or stopped. Stopped early, by StopAll, a
// disable or the component's end, the routines give back the factors they
// had taken.
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class TimedEventSequencer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TimedEventSequencer, OrvanEngine::ScriptBehaviour);

public:
    static constexpr float kFollowUpDelay = 0.25f;
    static constexpr float kFollowUpValue = 0.5f;

    void SendEvent(sr::Ref<System::String> eventName);
    void SlowTimeFor(float factor, float duration);
    void StartCameraEffect(float duration);
    void PlaySequenceA(float duration);
    void PlaySequenceB(float duration);
    void StopAll();
    void StopAllRoutines() { StopAll(); }
    void Idle() {}
    // The delayed event without an argument, for the caller to start.
    static sr::Coro SendEventAfter(sr::Ref<System::String> eventName, float delay);

    // The routines running that hold a factor: slowing (factor 1), freezing
    // (factor 4).
    SR_NONSERIALIZED_FIELD(int32_t, slowing) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, freezing) = 0;

private:
    SR_METHOD(SendEvent);
    SR_METHOD(SlowTimeFor);
    SR_METHOD(StartCameraEffect);
    SR_METHOD(PlaySequenceA);
    SR_METHOD(PlaySequenceB);
    SR_METHOD(StopAll);
    SR_METHOD(StopAllRoutines);
    SR_METHOD(Idle);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDestroy);
    void OnDisable() { StopAll(); }
    void OnDestroy() { StopAll(); }

    sr::Coro SlowTime(float factor, float duration);
    sr::Coro Freeze(sr::Ref<System::String> startEvent, sr::Ref<System::String> endEvent, float duration);
    static sr::Coro SendDelayed(sr::Ref<System::String> eventName, sr::Ref<System::Object> argument, float delay);
};

}  // namespace Game
