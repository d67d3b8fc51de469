#include "Game/Hero/RunState.h"

#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterAudioControl.h"
#include "Game/Hero/CharacterInputController.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/JumpState.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/PadBoostState.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/SwipeLaneChangeState.h"
#include "Game/Hero/TumbleState.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Track/TrackThemeStates.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Vector2.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;
using ObjectRef = CharacterMotionState::ObjectRef;

RunState::RunState() : track(Track::get_Instance()) {}

void RunState::Enter() {
    effectActionActive = false;
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    sr::Ref<TrackPiece> piece = tracking != nullptr ? TrackPiece::PieceOf(tracking->get_CurrentSpline()) : nullptr;
    sr::Ref<TrackDatabase> database = TrackThemeStates::FindDatabase();
    if (piece != nullptr && piece->Variant != nullptr && database != nullptr) {
        const int32_t theme = piece->Variant->ThemeIndex;
        auto themes = database->GetThemes();
        sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl();
        if (theme >= 0 && themes != nullptr && theme < themes->get_Count() && audio != nullptr)
            audio->PlayRunLoop((*themes)[theme]->RunSoundSelector);
    }
    EventBus::Send<Events::RunStateEntered>();
}

void RunState::Exit() {
    if (sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
        audio->StopRunLoop();
    EventBus::Send<Events::RunStateExited>();
}

void RunState::Update() {
    const bool marker = PowerupStates::get_MarkerActive();
    const bool timed = PowerupStates::get_TimedActive();
    if (effectActionActive == marker && !timed) return;
    effectActionActive = marker || timed;
    sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl();
    if (animation == nullptr) return;
    if (effectActionActive)
        animation->PlayActionB();
    else
        animation->EndActionB();
}

float RunState::RunLoopParameter(float speed, float targetSpeed) {
    float ratio = speed / targetSpeed;
    const int32_t defaultCharacter = CharacterSelection::get_DefaultCharacter();
    if (ratio > 0.95f && (defaultCharacter == 1 || defaultCharacter == 4 || defaultCharacter == 7)) ratio = 0;
    const int32_t current = CharacterSelection::get_CurrentCharacter();
    if (current >= 12 && current <= 14) ratio = 0;
    return ratio;
}

TransformPose RunState::GetPose(CharacterMotionContext context) {
    context.Motion->ClearCurve();
    const TransformPose pose = context.Tracker->UpdateSmoothed(context.Pose);
    if (context.FallWhenDone) {
        sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
        if (tracking != nullptr && tracking->get_HasSupport() && effectActionActive)
            context.Machine->Request(sr::New<JumpState>(context.Motion, MotionStates::TrackingObject(), 0.f));
        else
            context.Machine->ForceRequest(sr::New<TumbleState>());
    }
    const float target = context.Motion->get_RampSpeed();
    sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl();
    if (target > 0 && audio != nullptr)
        audio->SetRunLoopParameter(RunLoopParameter(context.Motion->get_CurrentSpeed(), target));
    return pose;
}

StateRef RunState::OnZoneEnter() { return sr::New<ZoneRunState>(); }

StateRef RunState::TapTarget(const sr::Ref<Track>& track, const sr::Ref<CharacterMotion>& motion,
                             const ObjectRef& hero, Vector2 point) {
    if (track == nullptr || !track->GetKeepsTargeting()) return nullptr;
    sr::Ref<Component> target = track->FindNearestTarget(point);
    if (target == nullptr) return nullptr;
    if (sr::Ref<CharacterInputController> input = PlayerCharacter::get_InputController(); input != nullptr)
        input->MarkTargetTap();
    Track::NotifyTargeted(target);
    track->SetLockedTarget(target);
    return sr::New<JumpState>(motion, hero, 0.f);
}

StateRef RunState::OnTapGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                                const sr::Ref<CharacterHandling>&, Vector2 point) {
    return TapTarget(track, motion, hero, point);
}

StateRef RunState::OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                                  int32_t direction, const ObjectRef& hero, float duration) {
    return SwipeLaneChangeState::TryCreate(tracker, path, direction, hero, duration);
}

StateRef RunState::OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) {
    return sr::New<PadBoostState>(hero, handling);
}

StateRef RunState::OnRollGesture(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                                 const sr::Ref<CharacterHandling>& handling) {
    return MotionStates::RollIfAllowed(hero, motion, handling);
}

StateRef RunState::OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                                 const sr::Ref<CharacterHandling>&, float value) {
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    if (tracking != nullptr && tracking->get_IsDetached()) return nullptr;
    return MotionStates::JumpIfAllowed(motion, hero, value);
}

}  // namespace Game
