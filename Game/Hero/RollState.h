#pragma once
#include <cstdint>

#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/LaneChangeState.h"
#include "Game/Rings/Trails/TrailServices.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class LaneChangeState;

// The player's roll: a hold at the run speed, then a timed roll that the
// roll gesture extends, which warns before its end and lasts while a low
// obstacle lies ahead in the lane.
class RollState : public CharacterMotionState {
    SR_CLASS(RollState, CharacterMotionState);

public:
    static constexpr int32_t kLowObstacleMask = 96;
    RollState() = default;
    explicit RollState(const ObjectRef& hero, bool landing = false) : HeroObject(hero), Landing(landing) {}
    void Enter() override;
    void Exit() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    bool AllowsSplineSwitch() override { return true; }
    StateRef OnRollGesture(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                           const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                           const sr::Ref<CharacterHandling>& handling, float value) override;
    StateRef OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    StateRef OnForcedRollStart() override;
    // The seconds before the end at which the warning comes: 0.3, 0.6, 0.9
    // for 0, 1, 2 extensions; none (negative) from 3.
    static float WarningLead(int32_t extensions);

    SR_NONSERIALIZED_FIELD(float, HoldTime) = 0;
    SR_NONSERIALIZED_FIELD(float, HoldSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, EndSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, StartSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, RollTime) = 0;
    SR_NONSERIALIZED_FIELD(float, BlendTime) = 0;
    SR_NONSERIALIZED_FIELD(float, PhaseTimer) = 0;
    SR_NONSERIALIZED_FIELD(float, Elapsed) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, Extensions) = 0;
    SR_NONSERIALIZED_FIELD(bool, Warned) = false;
    SR_NONSERIALIZED_FIELD(int32_t, Phase) = 0;
    SR_NONSERIALIZED_FIELD(ObjectRef, HeroObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<LaneChangeState>, Carrier);
    SR_NONSERIALIZED_FIELD(TransformPose, LastPose);
    SR_NONSERIALIZED_FIELD(bool, SendsResume) = true;
    SR_NONSERIALIZED_FIELD(bool, Landing) = false;  // made by a drop's landing
    // Made by a jump attack's landing: the roll's end ends the attack (and
    // its camera shot); a roll cut short cuts the shot short.
    bool EndsJumpAttack = false;

private:
    bool WayAheadClear(const sr::Ref<CharacterHandling>& handling);
};

}  // namespace Game
