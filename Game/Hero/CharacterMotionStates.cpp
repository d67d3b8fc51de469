#include "Game/Hero/CharacterMotionStates.h"

#include "Game/Cameras/CameraManager.h"
#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/HUD/HudServices.h"  // TrackZones
#include "Game/Menus/PresentationServices.h"  // HeroPace
#include "Game/Framework/Names.h"
#include "ScriptAPI/Vector2.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/RunState.h"
#include "Game/Hero/LaneChangeState.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;
using ObjectRef = CharacterMotionState::ObjectRef;

// ---- run and boost

void ZoneRunState::Enter() {
    // Entered again when a state above it ends: the pace changed only once.
    const bool first = !entered;
    entered = true;
    RunState::Enter();
    if (!first) return;
    sr::Ref<HeroPace> pace = sr::New<HeroPace>();
    pace->zone = TrackZones::heroPieceZone;
    EventBus::Send<Events::HeroPaceChanged>(sr::Ref<System::Object>(pace));
}

TransformPose ZoneRunState::GetPose(CharacterMotionContext context) {
    const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    if (!left && (tracking == nullptr || !tracking->get_InZone())) OnZoneExit(context.Machine);
    return RunState::GetPose(context);
}

void ZoneRunState::OnZoneExit(const sr::Ref<CharacterMotionStateMachine>& machine) {
    if (left || machine == nullptr) return;
    left = true;
    machine->Pop();
}

// ---- lane changes

StateRef SideBumpState::TryCreate(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                                  int32_t direction, const ObjectRef& hero, float duration) {
    return LaneChangeState::TryCreate(tracker, path, direction, hero, [=](SplineTrackerState target) -> StateRef {
        return sr::New<SideBumpState>(target, tracker, hero, direction, duration);
    });
}

void SideBumpState::Enter() {
    NotifyLaneChanged();
    MotionStates::SendToHero(HeroObject, Names::LaneChangeMessage, sr::Box(direction));
    EventBus::Send<Events::SideBumped>();
}

StateRef SideBumpState::LateSteer(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                                  int32_t towards, const ObjectRef& hero, float length) {
    return SideBumpState::TryCreate(tracker, path, towards, hero, length);
}

// ---- rolls

void ForcedRollState::Enter() {
    if (sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl(); animation != nullptr)
        animation->SendMessage(sr::Str(Names::RollMessage), sr::Box(Vector2(-1, -1)),
                               SendMessageOptions::NoReceiverRequired);
}

void ForcedRollState::Exit() {
    if (sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl(); animation != nullptr)
        animation->SendMessage(sr::Str(Names::RunResumeMessage), SendMessageOptions::NoReceiverRequired);
}

TransformPose ForcedRollState::GetPose(CharacterMotionContext context) {
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    context.Motion->SetSpeedOverride(context.Motion->get_BaseSpeed() *
                                     (handling != nullptr ? handling->ForcedRollSpeedFactor : 1.f));
    if (!MotionStates::RideCarrier(Carrier, context, LastPose)) LastPose = context.Tracker->UpdateSmoothed(context.Pose);
    return LastPose;
}

StateRef ForcedRollState::OnSteerGesture(const sr::Ref<SplineTracker>& tracker,
                                         const sr::Ref<CharacterPathController>& path, int32_t direction,
                                         const ObjectRef& hero, float duration) {
    return MotionStates::AirSteer(Carrier, tracker, path, direction, hero, duration, LastPose.position);
}

// ---- rewind

void RewindState::Enter() {
    if (sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker(); tracking != nullptr) {
        tracking->ReseatOnTrack();
        if (sr::Ref<SplineTracker> tracker = tracking->get_Tracker(); tracker != nullptr) {
            tracker->Reverse();
            tracker->set_KeepFacing(true);
        }
    }
    if (sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl(); animation != nullptr)
        animation->RewindRun();
    TrackTutorial::StepBackMarker();
    CameraManager::UseSpecialCameraIfAny(kCameraBlendTime);
}

void RewindState::Exit() {
    if (sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker(); tracking != nullptr)
        if (sr::Ref<SplineTracker> tracker = tracking->get_Tracker(); tracker != nullptr) {
            // A rewind cut short (a spring met on the way back) leaves the
            // hero facing the run's way, as its finish does: a tracker left
            // reversed without its facing would have the hero, and the shots
            // behind him, turn to the back of the track.
            if (tracker->get_Reversed()) tracker->Reverse();
            tracker->set_KeepFacing(false);
        }
    TrackTutorial::RewindToLinkedGate();
}

TransformPose RewindState::GetPose(CharacterMotionContext context) {
    const TransformPose pose = context.Tracker->UpdateSmoothed(context.Pose);
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    if (tracking != nullptr && TargetDistance > tracking->get_TrackDistance()) tracking->FinishRewind(true);
    return pose;
}

}  // namespace Game
