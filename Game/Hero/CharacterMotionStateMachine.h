#pragma once
// The hero's movement as a pushdown machine of motion states. Each state is
// a plain object that moves the hero for a frame (GetPose) and answers the
// player's gestures and the track's collisions with the state that follows,
// or none. The hero's spline tracking owns the machine, builds the context
// every frame, requests what the handlers return and calls Update, then
// GetPose of the top state.
#include <cstdint>
#include <string_view>

#include "Game/Hero/CharacterServices.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Stack.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

class CharacterMotionStateMachine;

// What a state sees of the hero in one frame; copied into every call.
struct CharacterMotionContext {
    SR_STRUCT(CharacterMotionContext);

public:
    SR_FIELD(sr::Ref<SplineTracker>, Tracker);  // may be null
    SR_FIELD(sr::Ref<CharacterMotionStateMachine>, Machine);
    SR_FIELD(TransformPose, Pose);  // the hero's pose before this frame's motion
    SR_FIELD(sr::Ref<CharacterMotion>, Motion);
    SR_FIELD(sr::Ref<CharacterPathController>, PathController);
    SR_FIELD(bool, FallWhenDone) = false;  // a state ending in the air falls
    SR_FIELD(bool, HoldAltitude) = false;  // a jump stays at its apex
};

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

// The base of every motion state: each operation's default leaves the
// hero as he is and answers none.
class CharacterMotionState : public System::Object {
    SR_CLASS(CharacterMotionState, System::Object);

public:
    using StateRef = sr::Ref<CharacterMotionState>;
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;

    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Update() {}
    // 1: this state leaves the stack when another is pushed; 0: it stays beneath.
    virtual int32_t PopOnPush(const sr::Ref<CharacterMotionStateMachine>&, const StateRef&) { return 1; }
    virtual TransformPose GetPose(CharacterMotionContext context) { return context.Pose; }
    virtual bool HoldsTransform() { return false; }
    virtual bool AllowsSplineSwitch() { return false; }
    virtual bool AllowsTimedEffects() { return true; }
    virtual bool AuxiliaryQuery() { return false; }
    virtual bool RunsWithoutSpline() { return false; }

    virtual StateRef OnTapGesture(const sr::Ref<CharacterMotion>&, const ObjectRef&, const sr::Ref<CharacterHandling>&,
                                  OrvanEngine::Vector2) {
        return nullptr;
    }
    virtual StateRef OnSteerGesture(const sr::Ref<SplineTracker>&, const sr::Ref<CharacterPathController>&, int32_t,
                                    const ObjectRef&, float) {
        return nullptr;
    }
    virtual StateRef OnSideHit(const sr::Ref<SplineTracker>&, const sr::Ref<CharacterPathController>&, int32_t,
                               const ObjectRef&, float) {
        return nullptr;
    }
    virtual StateRef OnRelease() { return nullptr; }
    // Reports the obstacle's class (or NoObstacleText) to the analytics and
    // crashes: a crash state of the cause's mode.
    virtual StateRef OnFatalHit(const sr::Ref<CharacterHandling>& handling, const sr::Ref<SplineTracker>& tracker,
                                int32_t cause, const sr::Ref<OrvanEngine::Component>& obstacle);
    virtual StateRef OnBoostPadHit(const ObjectRef&, const sr::Ref<CharacterHandling>&) { return nullptr; }
    virtual StateRef OnRollGesture(const ObjectRef&, const sr::Ref<CharacterMotion>&,
                                   const sr::Ref<CharacterHandling>&) {
        return nullptr;
    }
    virtual StateRef OnJumpGesture(const sr::Ref<CharacterMotion>&, const ObjectRef&,
                                   const sr::Ref<CharacterHandling>&, float) {
        return nullptr;
    }
    virtual StateRef OnPathGesture(const sr::Ref<CharacterMotion>&, const ObjectRef&,
                                   const sr::Ref<CharacterHandling>&, int32_t, int32_t) {
        return nullptr;
    }
    // The launch: the boss's for spring kind 6, else the ordinary one with
    // the spring's kind and values.
    virtual StateRef OnSpringHit(const sr::Ref<CharacterPathController>& path,
                                 const sr::Ref<CharacterHandling>& handling, const sr::Ref<CharacterMotion>& motion,
                                 int32_t kind, int32_t valueA, int32_t valueB);
    virtual StateRef OnForcedRollStart() { return nullptr; }
    // A stumble the hero survives, and his entering and leaving a zone
    // piece: no state of its own yet.
    virtual StateRef OnStumble(const ObjectRef&, const sr::Ref<CharacterHandling>&) { return nullptr; }
    virtual StateRef OnZoneEnter() { return nullptr; }
    virtual void OnZoneExit(const sr::Ref<CharacterMotionStateMachine>&) {}
    virtual void OnForcedRollEnd(const sr::Ref<CharacterMotionStateMachine>&) {}

    static constexpr std::string_view FatalHitEvent = "HeroFatalHit";
    static constexpr std::string_view NoObstacleText = "NoObstacle";
};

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
