#include "Game/Hero/JumpState.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterInputController.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/AttackState.h"
#include "Game/Hero/DropState.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/PadBoostState.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/TargetLungeState.h"
#include "Game/Track/TrackGeometry.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Vector2.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;
using ObjectRef = CharacterMotionState::ObjectRef;

JumpState::JumpState(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero, float)
    : HeroObject(hero), Height(motion != nullptr ? motion->get_Value() : 0.f), Targeting(Track::get_Instance()),
      Motion(motion) {
    if (Targeting != nullptr && !Targeting->GetKeepsTargeting()) Targeting->BeginTargeting();
}

void JumpState::Enter() {
    EventBus::Listen<Events::PlayerRestored>(sr::Ref<System::Object>(this));
    if (sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling(); handling != nullptr)
        Motion->SetCurve(handling->CreateJumpCurve());
    MotionStates::SendToHero(HeroObject, Names::JumpMessage, sr::Box(Vector2(0, 0)));
    EventBus::Send<Events::Jumped>();
}

void JumpState::Exit() {
    if (sr::Ref<CharacterInputController> input = PlayerCharacter::get_InputController(); input != nullptr)
        input->ClearLockRequest();
}

void JumpState::EndTargeting() {
    if (Targeting != nullptr && !Targeting->GetKeepsTargeting()) Targeting->EndTargeting();
}

TransformPose JumpState::GetPose(CharacterMotionContext context) {
    const bool effect = MotionStates::EffectActive();
    TransformPose base;
    if (!MotionStates::RideCarrier(Carrier, context, base)) {
        context.Tracker->AdvanceBySpeed();
        base = context.Tracker->get_Pose();
    }
    LastBasePosition = base.position;
    const bool hold = effect && (context.FallWhenDone || context.HoldAltitude) ? true : HoldApex;
    const bool landed = context.Motion->Advance(hold);
    Height = context.Motion->get_Value();
    TransformPose pose = base;
    pose.position = base.position + PoseUp(base) * Height;
    sr::Ref<CharacterInputController> input = PlayerCharacter::get_InputController();
    if (input != nullptr && input->get_HasLockRequest() && Targeting != nullptr &&
        context.Motion->get_Value() >= Targeting->GetLockHeight()) {
        Exit();
        const sr::Ref<Component> target = Targeting->GetLockedTarget();
        Track::NotifyTargeted(target);
        context.Machine->Request(sr::New<TargetLungeState>(context.Motion, HeroObject, target));
        return pose;
    }
    if (landed) {
        EndTargeting();
        Exit();
        MotionStates::SendToHero(HeroObject, Names::LandMessage);
        if (context.FallWhenDone)
            MotionStates::FallOffTrack(context, false);
        else if (next)
            context.Machine->Request(next());
        else
            context.Machine->Pop();
    }
    return pose;
}

StateRef JumpState::OnTapGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                                 const sr::Ref<CharacterHandling>&, Vector2 point) {
    sr::Ref<CharacterInputController> input = PlayerCharacter::get_InputController();
    if (input != nullptr && input->get_HasLockRequest()) return nullptr;
    if (Targeting == nullptr) return nullptr;
    sr::Ref<Component> target = Targeting->FindNearestTarget(point);
    if (target == nullptr) return nullptr;
    Track::NotifyTargeted(target);
    return sr::New<TargetLungeState>(motion, hero, target);
}

StateRef JumpState::OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                                   int32_t direction, const ObjectRef& hero, float duration) {
    return MotionStates::AirLaneChange(next, Carrier, Motion, tracker, path, direction, hero, duration,
                                       LastBasePosition);
}

StateRef JumpState::OnSpringHit(const sr::Ref<CharacterPathController>& path,
                                const sr::Ref<CharacterHandling>& handling, const sr::Ref<CharacterMotion>& motion,
                                int32_t kind, int32_t valueA, int32_t valueB) {
    StateRef launch = CharacterMotionState::OnSpringHit(path, handling, motion, kind, valueA, valueB);
    return MotionStates::EffectActive() ? launch : StartDrop(launch);
}

StateRef JumpState::OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) {
    next = [=]() -> StateRef { return sr::New<PadBoostState>(hero, handling); };
    return nullptr;
}

StateRef JumpState::OnRollGesture(const ObjectRef&, const sr::Ref<CharacterMotion>&,
                                  const sr::Ref<CharacterHandling>&) {
    if (MotionStates::EffectActive()) return nullptr;
    // The player's own drop is the jump attack.
    EndTargeting();
    Exit();
    return sr::New<AttackState>(Motion, HeroObject, Carrier, Height);
}

StateRef JumpState::OnForcedRollStart() { return StartDrop(sr::New<ForcedRollState>()); }

StateRef JumpState::StartDrop(const StateRef& after) {
    EndTargeting();
    Exit();
    return sr::New<DropState>(Motion, HeroObject, Carrier, after, Height);
}

}  // namespace Game
