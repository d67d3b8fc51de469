#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

class CharacterMotionStateMachine;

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
    // The speed a hero held in the air counts as running at for the
    // encounter (its steps, the boss's timing); 0: he counts only the track
    // he runs.
    virtual float HoverSpeed() { return 0.f; }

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

}  // namespace Game
