#include "Game/Hero/RollState.h"

#include "Game/Cameras/CameraManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterAudioControl.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/PadBoostState.h"
#include "Game/Hero/PlayerCharacter.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Vector2.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;
using ObjectRef = CharacterMotionState::ObjectRef;

float RollState::WarningLead(int32_t extensions) {
    return extensions >= 0 && extensions <= 2 ? 0.3f * static_cast<float>(extensions + 1) : -1.f;
}

void RollState::Enter() {
    Phase = 0;
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const RollTiming t = handling != nullptr ? handling->GetRollTiming(GameFlowManager::get_Exists()
                                                                            ? GameFlowManager::get_RunTime()
                                                                            : 0.f)
                                             : RollTiming();
    RollTime = BlendTime = t.Duration - t.HoldTime;
    HoldTime = t.HoldTime;
    HoldSpeed = t.HoldSpeed;
    EndSpeed = t.RollSpeed * (handling != nullptr ? handling->RollSpeedFactor : 1.f);
    StartSpeed = t.RollSpeed;
    PhaseTimer = Elapsed = 0;
    Extensions = 0;
    Warned = false;
    MotionStates::SendToHero(HeroObject, Names::RollMessage, sr::Box(Vector2(HoldTime, EndSpeed)));
    EventBus::Send<Events::RollStarted>();
    EventBus::Send<Events::RollLevel>(1);
    if (sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
        audio->PlayRollStartSound();
    if (sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
        tracking != nullptr && tracking->get_Motion() != nullptr)
        tracking->get_Motion()->ClearCurve();
}

void RollState::Exit() {
    if (sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
        audio->StopRollStartSound();
    if (SendsResume) MotionStates::SendToHero(HeroObject, Names::RunResumeMessage);
    EventBus::Send<Events::RollEnded>();
    if (EndsJumpAttack) CameraManager::CutJumpAttackShot();
    EndsJumpAttack = false;
}

bool RollState::WayAheadClear(const sr::Ref<CharacterHandling>& handling) {
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    if (tracking == nullptr || handling == nullptr) return true;
    sr::Ref<CharacterPathController> path = tracking->GetComponent<CharacterPathController>();
    if (path == nullptr) return true;
    const float d = tracking->get_TrackDistance();
    const float v = tracking->get_TrackerSpeed();
    const int32_t lane = path->GetLaneIndex(tracking->get_CurrentSpline());
    return !path->CheckRange(kLowObstacleMask, lane, d - 2.f, d + v * handling->RollLookAhead);
}

TransformPose RollState::GetPose(CharacterMotionContext context) {
    const float dt = Time::get_deltaTime();
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    Elapsed += dt;
    if (Phase == 1) {
        const float speed = BlendTime > PhaseTimer
                                ? Mathf::Lerp(StartSpeed, EndSpeed, CharacterHandling::RollCurve(PhaseTimer / BlendTime))
                                : StartSpeed;
        context.Motion->SetSpeedOverride(speed);
        if (PhaseTimer > RollTime && WayAheadClear(handling)) {
            const bool attackEnds = EndsJumpAttack;
            EndsJumpAttack = false;
            MotionStates::SendToHero(HeroObject, Names::RunResumeMessage);
            context.Machine->Pop();
            Phase = 2;
            // The roll ran its time out: the hero's timed action is over
            // (the chain of what it broke ends with it).
            if (sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
                audio->PlayStateExit();
            EventBus::Send<Events::HeroStateExited>();
            if (attackEnds) EventBus::Send<Events::JumpAttackEnded>();
        } else if (const float lead = WarningLead(Extensions); lead >= 0 && PhaseTimer > RollTime - lead && !Warned) {
            EventBus::Send<Events::RollEndingWarning>();
            Warned = true;
        }
        PhaseTimer += dt;
    } else if (Phase == 0) {
        context.Motion->SetSpeedOverride(HoldSpeed);
        if (PhaseTimer > HoldTime) {
            if (sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
                audio->PlayRollSound();
            Phase = 1;
            PhaseTimer = 0;
        }
        PhaseTimer += dt;
    }
    context.Motion->SetSpeedLimitOverride(MotionStates::kNoSpeedLimit);
    context.Motion->set_TimeSinceRoll(0);
    if (!MotionStates::RideCarrier(Carrier, context, LastPose)) LastPose = context.Tracker->UpdateSmoothed(context.Pose);
    if (context.FallWhenDone) MotionStates::FallOffTrack(context, true);
    return LastPose;
}

StateRef RollState::OnRollGesture(const ObjectRef&, const sr::Ref<CharacterMotion>&,
                                  const sr::Ref<CharacterHandling>& handling) {
    if (handling == nullptr) return nullptr;
    if (Elapsed < handling->RollExtensionWindow && Extensions < handling->RollMaxExtensions) {
        Warned = false;
        RollTime += handling->RollExtensionTime;
        ++Extensions;
        EventBus::Send<Events::RollLevel>(Extensions + 1);
    }
    return nullptr;
}

StateRef RollState::OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                                  const sr::Ref<CharacterHandling>&, float value) {
    return MotionStates::JumpIfAllowed(motion, hero, value);
}

StateRef RollState::OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) {
    return sr::New<PadBoostState>(hero, handling);
}

StateRef RollState::OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                                   int32_t direction, const ObjectRef& hero, float duration) {
    return MotionStates::AirSteer(Carrier, tracker, path, direction, hero, duration, LastPose.position);
}

StateRef RollState::OnForcedRollStart() {
    SendsResume = false;
    return sr::New<ForcedRollState>();
}

}  // namespace Game
