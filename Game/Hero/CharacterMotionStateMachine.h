#pragma once
// The hero's movement as a pushdown machine of motion states. Each state is
// a plain object that moves the hero for a frame (GetPose) and answers the
// player's gestures and the track's collisions with the state that follows,
// or none. The hero's spline tracking owns the machine, builds the context
// every frame, requests what the handlers return and calls Update, then
// GetPose of the top state.
#include <cstdint>
#include <string_view>

#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterServices.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Stack.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The movement states the hero's parts and the enemies tell apart by exact
// class, by their class names.
namespace HeroStateClasses {
inline constexpr std::string_view HazardPass = "HazardPassState";
inline constexpr std::string_view LaneDodge = "LaneDodgeState";
inline constexpr std::string_view TargetLock = "TargetLockState";
inline constexpr std::string_view BlockContact = "BlockContactState";
// Whether the state's exact class has the name; false for none.
inline bool Is(const sr::Ref<System::Object>& state, std::string_view name) {
    return state != nullptr && state->GetClass()->Name() == name;
}
}  // namespace HeroStateClasses

class CharacterMotionStateMachine : public System::Object {
    SR_CLASS(CharacterMotionStateMachine, System::Object);

public:
    using StateRef = sr::Ref<CharacterMotionState>;
    using StateStack = System::Collections::Generic::Stack<StateRef>;

    CharacterMotionStateMachine();
    explicit CharacterMotionStateMachine(const StateRef& first);

    bool get_HasStates() const { return States->get_Count() > 0; }
    StateRef Peek() const { return get_HasStates() ? States->Peek() : nullptr; }
    StateRef GetPending() const { return Pending; }
    int32_t get_Depth() const { return States->get_Count(); }
    // The first request of a frame wins; a null state changes nothing.
    void Request(const StateRef& state) {
        if (state != nullptr && Pending == nullptr) Pending = state;
    }
    // Replaces an earlier request; a null state changes nothing.
    void ForceRequest(const StateRef& state) {
        if (state != nullptr) Pending = state;
    }
    void ProcessPending();
    void Update();
    // Exits and removes the top state; the state uncovered is entered again
    // unless another is pending. On an empty stack it logs one error.
    void Pop();
    // Exits the top state and drops every state's event subscriptions.
    void Clear();

    SR_NONSERIALIZED_FIELD(sr::Ref<StateStack>, States);
    SR_NONSERIALIZED_FIELD(StateRef, Pending);
    // The state removed last, named by an error about an empty stack.
    SR_NONSERIALIZED_FIELD(StateRef, LastState);

private:
    void Remove(const StateRef& state);
};

// The end of a tumble or a crash: without a game flow the level starts
// again; out of the tutorial the revive is offered (1: the run can go on).
class MotionStateUtil : public System::Object {
    SR_CLASS(MotionStateUtil, System::Object);

public:
    static void EndRun(bool canContinue, const sr::Ref<CharacterMotionStateMachine>& machine);
};

}  // namespace Game
