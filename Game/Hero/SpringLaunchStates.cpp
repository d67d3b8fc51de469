#include "Game/Hero/SpringLaunchStates.h"

#include "Game/Cameras/SpringBossCamera.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/SpringFlightStates.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Tutorial/TutorialPromptPanel.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Track/SpringServices.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Utilities/GameUtil.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;

// ---- the flights' random sources

sr::Ref<System::Random> FlightRandom::Make() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    const sr::Ref<TrackGenerator> generator = hero != nullptr ? hero->get_Generator() : nullptr;
    const int32_t seed = generator != nullptr ? generator->get_Seed() : 0;
    return sr::New<System::Random>(seed + made++);
}

// ---- what every flight state shares

void AirborneMotionState::Subscribe() { EventBus::Listen<Events::TrackRebuilt>(sr::Ref<System::Object>(this)); }

void AirborneMotionState::StopListeningForRebuild() {
    EventBus::Unlisten<Events::TrackRebuilt>(sr::Ref<System::Object>(this));
}

void AirborneMotionState::RequestOn(const sr::Ref<CharacterMotionStateMachine>& machine, const StateRef& state) {
    if (machine != nullptr) machine->Request(state);
    // Turned down, it would hear the flight's events for ever.
    if (machine == nullptr || machine->GetPending().get() != state.get()) EventBus::RemoveAllListeners(state);
}

sr::Ref<CharacterMotionStateMachine> AirborneMotionState::HeroMachine() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    return hero != nullptr ? hero->get_StateMachine() : nullptr;
}

void AirborneMotionState::CaptureFlatForward() {
    const sr::Ref<Transform> model = PlayerCharacter::get_ModelTransform();
    Vector3 forward = model != nullptr ? model->get_forward() : Vector3(0, 0, 1);
    forward.y = 0;
    flatForward = forward.get_normalized();
}

float AirborneMotionState::StartSpringCurve() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    if (handling == nullptr) return 0.f;
    const sr::Ref<MotionProfile> curve = handling->MakeSpringCurve(hero != nullptr ? hero->get_HeightAboveTrack() : 0.f);
    motion->SetCurve(curve);
    return curve->Evaluate(0);
}

namespace {
// A spring is the run's checkpoint: its jingle plays and the held rings are
// banked.
void PassCheckpoint() {
    if (const sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
        audio->PlaySpringSound();
    EventBus::Send<Events::RingTransfer>();  // the held rings fly to the counter before they are banked
    EventBus::Send<Events::CheckpointReached>();
}

// A move of the context's pose straight up by the curve's change.
TransformPose Raised(const CharacterMotionContext& context, float by) {
    TransformPose pose = context.Pose;
    pose.position = pose.position + Vector3(0, 1, 0) * by;
    return pose;
}

float RampNow() {
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    return handling != nullptr ? handling->GetRampValue(GameFlowManager::get_RunTime()) : 0.f;
}
}  // namespace

// ---- the ordinary launch

void SpringLaunchState::Enter() {
    CaptureFlatForward();
    lastHeight = StartSpringCurve();
    EventBus::Send<Events::SpringLaunched>(springKind);
    // A spring taken ends a guided stage: the tutorial takes its hints away
    // and says the stage is done.
    EventBus::Send<Events::CharacterCueA>();
    EventBus::Send<Events::CharacterCueB>();
    PassCheckpoint();
    EventBus::Send<Events::SpringUsed>();
    EventBus::Send<Events::SpringLaunchStarted>();
}

TransformPose SpringLaunchState::GetPose(CharacterMotionContext context) {
    const float h = motion->get_Value();
    const float peak = peakHeight;
    if (phase == 0 && h < peak) {
        phase = 1;
        BeginDescentPlan();
        drift = 0;
    }
    if (h < peak) {
        if (SpringOverlay::IsIdle()) RequestNextState(context.Machine);
        return context.Pose;
    }
    peakHeight = Mathf::Max(h, peakHeight);
    motion->SetSpeedOverride(0);
    const TransformPose pose = Raised(context, h - lastHeight);
    motion->Advance(false);
    lastHeight = h;
    return pose;
}

bool SpringLaunchState::AuxiliaryQuery() {
    const sr::Ref<Camera> camera = Camera::get_main();
    return camera != nullptr && Vector3::Dot(camera->get_transform()->get_forward(), Vector3(0, 1, 0)) > 0.7f;
}

void SpringLaunchState::BeginDescentPlan() {
    if (!planDescent) return;
    if (const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling(); handling != nullptr)
        handling->StartCoroutine(DescentPlanTask(sr::Ref<SpringLaunchState>(this)));
}

sr::Coro SpringLaunchState::DescentPlanTask(sr::Ref<SpringLaunchState> state) {
    co_yield sr::New<WaitForEndOfFrame>();
    const float remainingTime = state->motion->get_Remaining();
    const float distance = RampNow() * remainingTime;
    EventBus::Send<Events::RebuildTrackAhead>(sr::New<TrackRebuildRequest>(distance, state->springKind, state->springValueA,
                                                            state->springValueB));
}

StateRef SpringLaunchState::ChooseNextState() {
    if (springKind == SpringTV::kTargets) return Create<SpringTargetsState>(phase != 1, motion);
    return Create<SpringTrickState>(phase != 1, motion);
}

void SpringLaunchState::RequestNextState(const sr::Ref<CharacterMotionStateMachine>& machine) {
    RequestOn(machine, ChooseNextState());
}

// ---- the boss's launch

void BossSpringLaunchState::Enter() {
    CaptureFlatForward();
    lastHeight = StartSpringCurve();
    PassCheckpoint();
    EventBus::Send<Events::SpringLaunched>(kBossSpring);
    if (const sr::Ref<TutorialSequencer> tutorial = TutorialSequencer::get_Instance(); tutorial != nullptr)
        if (const sr::Ref<TutorialPromptPanel> panel = tutorial->get_PromptPanel(); panel != nullptr)
            panel->StartSequence();
}

TransformPose BossSpringLaunchState::GetPose(CharacterMotionContext context) {
    const float h = motion->get_Value();
    const float peak = peakHeight;
    peakHeight = Mathf::Max(h, peak);
    motion->SetSpeedOverride(0);
    const TransformPose pose = Raised(context, h - lastHeight);
    motion->Advance(false);
    if (h < peak) RequestAimState();
    lastHeight = h;
    return pose;
}

void BossSpringLaunchState::RequestAimState() { RequestOn(HeroMachine(), Create<BossAimState>(motion)); }

// ---- the descent

sr::Ref<DescentSpeedProfile> DescentSpeedProfile::Plan(float distance, float duration, float endSpeed) {
    // With no time left there is nothing to spread the distance over.
    const float start = duration > 0 ? 2.f * distance / duration - endSpeed : endSpeed;
    return sr::New<DescentSpeedProfile>(duration, start, endSpeed);
}

float DescentSpeedProfile::Evaluate(float remaining) const {
    return GameUtil::MapRangeClamped(remaining, duration, 0, startSpeed, endSpeed);
}

void SpringDescentState::Enter() {
    CaptureFlatForward();
    lastHeight = motion->get_Value();
    camera = OrvanEngine::Object::FindObjectOfType<SpringBossCamera>();
}

TransformPose SpringDescentState::GetPose(CharacterMotionContext context) {
    const float h = motion->get_Value();
    const TransformPose base = BasePose(context);
    const TransformPose pose = Descend(context, base, h);
    lastBasePose = base;
    lastHeight = h;
    return pose;
}

TransformPose SpringDescentState::BasePose(const CharacterMotionContext& context) {
    if (blend != nullptr) {
        const TransformPose pose = blend->FollowHero(context);
        if (blend->get_IsFinished()) {
            const StateRef next = blend->get_Next() ? blend->get_Next()() : nullptr;
            blend = sr::Ref<LaneChangeState>(dynamic_cast<LaneChangeState*>(next.get()));
        }
        return pose;
    }
    if (context.Tracker != nullptr) return context.Tracker->get_Pose();
    return Raised(context, -lastHeight);
}

TransformPose SpringDescentState::Descend(const CharacterMotionContext& context, TransformPose base, float h) {
    if (mode == kHold) return context.Pose;
    const sr::Ref<SplineTracker> tracker = context.Tracker;
    bool first = false;
    if (mode == kStart) {
        mode = kDescending;
        const float duration = motion->get_Remaining();
        const float left = tracker != nullptr && tracker->get_Spline() != nullptr
                               ? tracker->get_Spline()->get_Length() - tracker->get_Distance()
                               : 0.f;
        speedProfile = DescentSpeedProfile::Plan(left, duration, RampNow());
        EventBus::Send<Events::MotionPlanStarted>(duration);
        first = true;
    }
    const float speed = speedProfile->Evaluate(motion->get_Remaining());
    motion->SetSpeedOverride(speed);
    motion->SetSpeedLimitOverride(3.4028235e38f);
    const float step = speed * Time::get_deltaTime();
    if (tracker != nullptr) {
        tracker->Advance(step);
        if (first) base = tracker->ComputePose();
    }
    TransformPose pose = context.Pose;
    pose.position = base.position + Vector3(0, 1, 0) * h + flatForward * step;
    if (motion->Advance(false)) {
        motion->ClearCurve();
        EventBus::Send<Events::MotionPlanFinished>();
        context.Machine->Pop();
    }
    // The snap onto the spline must not show in the boss's shot.
    if (first && camera != nullptr) camera->ShiftBy(pose.position - context.Pose.position);
    return pose;
}

StateRef SpringDescentState::OnSteerGesture(const sr::Ref<SplineTracker>& tracker,
                                            const sr::Ref<CharacterPathController>& path, int32_t direction,
                                            const ObjectRef& hero, float duration) {
    if (mode != kDescending) return nullptr;
    const sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl();
    StateRef made;
    if (blend != nullptr) {
        made = blend->OnSteerGesture(tracker, path, direction, hero, duration);
    } else {
        const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
        made = LaneChangeState::CreateFromPosition(tracker, path, direction, hero, duration, lastBasePose.position,
                                                   handling != nullptr ? handling->LaneChangeExponent : 3.f);
    }
    if (auto* lane = dynamic_cast<LaneChangeState*>(made.get()); lane != nullptr) {
        blend = sr::Ref<LaneChangeState>(lane);
        if (audio != nullptr) audio->PlaySteerSound();
    }
    return nullptr;
}

}  // namespace Game
