#pragma once
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The base of the tween component: the routines that time a tween's
// beginning (wait for the delay, restart for another loop, start) and the
// begin step they end in. The tween component fills the hooks: it owns the
// fields these routines read and write, its callbacks, its conflict check
// and its target preparation.
class TweenEngineHooks : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TweenEngineHooks, OrvanEngine::ScriptBehaviour);

public:
    // The coroutines started by name (the pause stops the delay wait by the
    // same name).
    static constexpr std::string_view DelayWaitName = "DelayWait";
    static constexpr std::string_view RestartWaitName = "RestartWait";

    // The tween component's fields that the routines use.
    struct StartFields {
        sr::Ref<System::String>& kindName;  // the text of the tween's kind
        float& delay;                       // seconds before the tween begins
        float& delayStartTime;              // game time at which the last wait began
        // Set when the delay wait is started outside the start routine (after
        // a pause): the wait then begins the tween itself.
        bool& pausedInDelay;
        // Set by the restart for another loop: the begin step keeps the
        // prepared targets and skips the conflict check.
        bool& restarting;
        bool& running;  // set by the begin step
        sr::Ref<OrvanEngine::AudioSource>& audioSource;
        // A real-time tween waits its delays in real time (delayStartTime
        // then reads that clock too).
        bool& useRealTime;
        float& lastRealTime;  // the real-time clock, set anew by the begin step
    };

    // The clock the delays of a tween are timed by.
    static float DelayClock(bool realTime);

    // Begins the tween: the start callback; unless restarting, the conflict
    // check and the target preparation; the clip of a play-clip tween played
    // once on its audio source (NullReferenceException without one); then
    // the real-time clock noted and running.
    void StartStep();

protected:
    virtual StartFields GetStartFields() = 0;
    // Sends the callback of that argument name when the tween's arguments
    // hold it.
    virtual void SendCallback(sr::Ref<System::String> callbackName) = 0;
    // Resolves this tween against the other tweens of its kind on its object.
    virtual void ResolveConflicts() = 0;
    // Captures the start and end values and binds the per-frame application.
    virtual void GenerateTargets() = 0;

    // The start routine: waits for the delay coroutine when there is a delay,
    // then begins the tween; without a delay it begins in the frame it runs.
    SR_METHOD(Start);
    sr::Coro Start();
    // Notes when the wait began and waits the delay; begins the tween only
    // when pausedInDelay is set (clearing it).
    SR_METHOD(DelayWait);
    sr::Coro DelayWait();
    // Waits the delay when there is one, then begins the tween again as a
    // restart.
    SR_METHOD(RestartWait);
    sr::Coro RestartWait();

private:
    // Notes when the wait begins and waits the delay on the tween's clock.
    sr::Coro WaitForDelay();
};

}  // namespace Game
