#pragma once
// The hero's movement as a pushdown machine of motion states. Each state is
// a plain object that moves the hero for a frame (GetPose) and answers the
// player's gestures and the track's collisions with the state that follows,
// or none. The hero's spline tracking owns the machine, builds the context
// every frame, requests what the handlers return and calls Update, then
// GetPose of the top state.
#include <cstdint>

#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterServices.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Stack.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The questions the hero's parts and the enemies ask of his current state,
// each answered by one of the game's states, matched by exact class (a
// subclass, such as the jump attack's drop or the zone's run, answers none):
//   HazardPass    the roll (RollState): it breaks enemies and counts the low
//                 hazard blocks it passes under;
//   LaneDodge     the jump (JumpState): it clears the lane's enemies and
//                 obstacles beneath it and holds at its apex on request;
//   TargetLock    the lunge at a locked target (TargetLungeState);
//   BlockContact  the run on the ground (RunState): a hazard block still
//                 touching the hero hits him only there.
namespace HeroStateClasses {
// TimedWait: the hover of the boss's aim, which waits out the aim's time in
// the air at the pace the boss's steps set.
enum class Check { HazardPass, LaneDodge, TargetLock, BlockContact, TimedWait };
// The state class that answers the check.
const sr::Class* ClassFor(Check check);
// Whether the state's exact class answers the check; false for none.
bool Is(const sr::Ref<System::Object>& state, Check check);
inline constexpr Check HazardPass = Check::HazardPass;
inline constexpr Check LaneDodge = Check::LaneDodge;
inline constexpr Check TargetLock = Check::TargetLock;
inline constexpr Check BlockContact = Check::BlockContact;
inline constexpr Check TimedWait = Check::TimedWait;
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
