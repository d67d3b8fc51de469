#pragma once
#include <utility>

#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class CharacterMotionStateMachine;

class AirborneMotionState : public CharacterMotionState {
    SR_CLASS(AirborneMotionState, CharacterMotionState);

public:
    AirborneMotionState() = default;
    explicit AirborneMotionState(const sr::Ref<CharacterMotion>& motion) : motion(motion) {}

    // A state made and subscribed: TrackRebuilt, and what the kind adds.
    template<class T, class... A>
    static sr::Ref<T> Create(A&&... args) {
        sr::Ref<T> state = sr::New<T>(std::forward<A>(args)...);
        state->Subscribe();
        return state;
    }
    // Asks the machine for the state; a state the machine turns down (one
    // is pending already) hears the bus no more.
    static void RequestOn(const sr::Ref<CharacterMotionStateMachine>& machine, const StateRef& state);
    // The hero's own machine.
    static sr::Ref<CharacterMotionStateMachine> HeroMachine();

    void CaptureFlatForward();
    void StopListeningForRebuild();
    sr::Ref<CharacterMotion> get_Motion() const { return motion; }
    OrvanEngine::Vector3 get_FlatForward() const { return flatForward; }
    bool RunsWithoutSpline() override { return true; }

    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, flatForward);
    SR_NONSERIALIZED_FIELD(sr::Ref<CharacterMotion>, motion);

    // The flight's subscriptions, made by Create: TrackRebuilt and the kind's own.
    virtual void Subscribe();

protected:
    // The spring's curve from the hero's height above the track, given to
    // the motion; its value at 0.
    float StartSpringCurve();
};

}  // namespace Game
