#include "Game/Hero/CharacterMotionStates.h"

#include "Game/Cameras/CameraManager.h"
#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterInputController.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/TargetLungeStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"  // TrackTutorial
#include "Game/Framework/GameFlowManager.h"
#include "Game/HUD/HudServices.h"  // TrackZones
#include "Game/Menus/PresentationServices.h"  // HeroPace
#include "Game/Framework/Names.h"
#include "Game/Track/TrackGeometry.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Track/TrackThemeStates.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;
using ObjectRef = CharacterMotionState::ObjectRef;

// ---- shared helpers

bool MotionStates::EffectActive() { return PowerupStates::get_AnyActive(); }

ObjectRef MotionStates::TrackingObject() {
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    return tracking != nullptr ? tracking->get_gameObject() : nullptr;
}

void MotionStates::FallOffTrack(const CharacterMotionContext& context, bool forceTumble) {
    if (EffectActive()) {
        context.Machine->Request(sr::New<JumpState>(context.Motion, TrackingObject(), 0.f));
    } else if (forceTumble) {
        context.Machine->ForceRequest(sr::New<TumbleState>());
    } else {
        context.Machine->Request(sr::New<TumbleState>());
    }
}

void MotionStates::SendToHero(const ObjectRef& hero, std::string_view message, const sr::Ref<System::Object>& value) {
    if (hero != nullptr) hero->SendMessage(sr::Str(message), value, SendMessageOptions::NoReceiverRequired);
}

bool MotionStates::RideCarrier(sr::Ref<LaneChangeState>& carrier, const CharacterMotionContext& context,
                               TransformPose& pose) {
    if (carrier == nullptr) return false;
    pose = carrier->GetPose(context);
    if (carrier->get_IsFinished()) {
        StateRef successor = carrier->get_Next() ? carrier->get_Next()() : nullptr;
        carrier = sr::Ref<LaneChangeState>(dynamic_cast<LaneChangeState*>(successor.get()));
    }
    return true;
}

StateRef MotionStates::RollIfAllowed(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                                     const sr::Ref<CharacterHandling>& handling) {
    if (EffectActive() || handling == nullptr) return nullptr;
    if (motion->get_TimeSinceRoll() <= handling->RollRepeatDelay) return nullptr;
    return sr::New<RollState>(hero);
}

StateRef MotionStates::JumpIfAllowed(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero, float value) {
    if (EffectActive()) return nullptr;
    return sr::New<JumpState>(motion, hero, value);
}

// ---- run and boost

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

PadBoostState::PadBoostState(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling)
    : timeLeft(handling != nullptr ? handling->PadBoostDuration : 0.f), heroObject(hero), track(Track::get_Instance()) {}

void PadBoostState::Enter() {
    MotionStates::SendToHero(heroObject, Names::PadBoostBegin);
    EventBus::Send<Events::SideBumped>();
}

void PadBoostState::Exit() { MotionStates::SendToHero(heroObject, Names::PadBoostEnd); }

TransformPose PadBoostState::GetPose(CharacterMotionContext context) {
    timeLeft -= Time::get_deltaTime();
    if (timeLeft <= 0) {
        MotionStates::SendToHero(heroObject, Names::PadBoostEnd);
        context.Machine->Pop();
    }
    context.Motion->SetSpeedLimitOverride(MotionStates::kNoSpeedLimit);
    const TransformPose pose = context.Tracker->UpdateSmoothed(context.Pose);
    if (context.FallWhenDone) MotionStates::FallOffTrack(context, true);
    return pose;
}

StateRef PadBoostState::OnTapGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                                     const sr::Ref<CharacterHandling>&, Vector2 point) {
    return RunState::TapTarget(track, motion, hero, point);
}

StateRef PadBoostState::OnSteerGesture(const sr::Ref<SplineTracker>& tracker,
                                       const sr::Ref<CharacterPathController>& path, int32_t direction,
                                       const ObjectRef& hero, float duration) {
    return SwipeLaneChangeState::TryCreate(tracker, path, direction, hero, duration);  // as in the run
}

StateRef PadBoostState::OnRollGesture(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                                      const sr::Ref<CharacterHandling>& handling) {
    return MotionStates::RollIfAllowed(hero, motion, handling);
}

StateRef PadBoostState::OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                                      const sr::Ref<CharacterHandling>&, float value) {
    return MotionStates::JumpIfAllowed(motion, hero, value);
}

// ---- lane changes

LaneChangeState::LaneChangeState(const sr::Ref<SplineTracker>& source, int32_t direction, float duration,
                                 Vector3 fromPosition, float exponent)
    : sourceTracker(source), duration(duration), direction(direction), lastPosition(fromPosition),
      exponent(exponent) {
    const TransformPose pose = sourceTracker->get_Pose();
    lateralOffset = Vector3::Dot(PoseRight(pose), fromPosition - pose.position);
}

LaneChangeState::LaneChangeState(const sr::Ref<LaneChangeState>& previous, float duration)
    : LaneChangeState(previous->sourceTracker, previous->direction, duration, previous->lastPosition,
                      previous->exponent) {}

LaneChangeState::LaneChangeState(SplineTrackerState target, const sr::Ref<SplineTracker>& heroTracker,
                                 int32_t direction, float duration, Vector3 fromPosition, float exponent)
    : LaneChangeState(heroTracker->Clone(), direction, duration, fromPosition, exponent) {
    target.ApplyTo(heroTracker);
}

TransformPose LaneChangeState::GetPose(CharacterMotionContext context) {
    sourceTracker->AdvanceBySpeed();
    context.Tracker->AdvanceBySpeed();
    return Blend(context);
}

TransformPose LaneChangeState::FollowHero(CharacterMotionContext context) {
    sourceTracker->Advance(context.Tracker->get_LastStep());
    return Blend(context);
}

TransformPose LaneChangeState::Blend(const CharacterMotionContext& context) {
    const TransformPose target = context.Tracker->get_Pose();
    TransformPose source = sourceTracker->get_Pose();
    source.position = source.position + PoseRight(source) * lateralOffset;
    elapsed += Time::get_deltaTime();
    const float t = duration > 0 ? Mathf::Clamp01(elapsed / duration) : 0.f;
    weight = 1.f - Mathf::Pow(1.f - t, exponent);
    const TransformPose pose = TransformPose::Lerp(source, target, weight);
    lastPosition = pose.position;
    if (weight >= 0.6f && (weight >= 0.8f || context.FallWhenDone)) Finished(context, context.FallWhenDone);
    return pose;
}

StateRef LaneChangeState::ChainFrom(SplineTrackerState target, const sr::Ref<SplineTracker>& heroTracker,
                                    const ObjectRef&, int32_t towards, float length) {
    return sr::New<LaneChangeState>(target, heroTracker, towards, length, lastPosition, exponent);
}

StateRef LaneChangeState::OnSteerGesture(const sr::Ref<SplineTracker>& tracker,
                                         const sr::Ref<CharacterPathController>& path, int32_t towards,
                                         const ObjectRef& hero, float length) {
    const sr::Ref<LaneChangeState> self(this);
    if (towards == direction) {
        sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
        const float window = handling != nullptr ? handling->LaneChangeQueueTime : 0.f;
        const float repeat = elapsed <= window ? length - elapsed : elapsed;
        return TryCreate(tracker, path, towards, hero, [=](SplineTrackerState target) {
            tracker->CopyFrom(self->sourceTracker);
            return self->ChainFrom(target, tracker, hero, towards, repeat);
        });
    }
    return TryCreate(tracker, path, towards, hero,
                     [=](SplineTrackerState target) { return self->ChainFrom(target, tracker, hero, towards, length); });
}

StateRef LaneChangeState::TryCreate(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                                    int32_t direction, const ObjectRef& hero, const Creator& create) {
    if (tracker == nullptr || path == nullptr) return nullptr;
    const SplineTrackerState target = path->GetAdjacentLane(tracker->get_Spline(), tracker->get_Pose(), direction != 0);
    if (!target.get_IsValid()) return nullptr;
    StateRef state = create(target);
    MotionStates::SendToHero(hero, Names::LaneChanged, sr::Box(direction));
    return state;
}

StateRef LaneChangeState::CreateFromPosition(const sr::Ref<SplineTracker>& tracker,
                                             const sr::Ref<CharacterPathController>& path, int32_t direction,
                                             const ObjectRef& hero, float duration, Vector3 fromPosition,
                                             float exponent) {
    return TryCreate(tracker, path, direction, hero, [=](SplineTrackerState target) -> StateRef {
        return sr::New<LaneChangeState>(target, tracker, direction, duration, fromPosition, exponent);
    });
}

void LaneChangeState::NotifyLaneChanged() { EventBus::Send<Events::LaneChanged>(); }

SwipeLaneChangeState::SwipeLaneChangeState(SplineTrackerState target, const sr::Ref<SplineTracker>& tracker,
                                           const ObjectRef& hero, int32_t direction, float duration)
    : LaneChangeState(target, tracker, direction, duration, hero->get_transform()->get_position(), kExponent),
      HeroObject(hero) {}

StateRef SwipeLaneChangeState::TryCreate(const sr::Ref<SplineTracker>& tracker,
                                         const sr::Ref<CharacterPathController>& path, int32_t direction,
                                         const ObjectRef& hero, float duration) {
    return LaneChangeState::TryCreate(tracker, path, direction, hero, [=](SplineTrackerState target) -> StateRef {
        return sr::New<SwipeLaneChangeState>(target, tracker, hero, direction, duration);
    });
}

StateRef SideBumpState::TryCreate(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                                  int32_t direction, const ObjectRef& hero, float duration) {
    return LaneChangeState::TryCreate(tracker, path, direction, hero, [=](SplineTrackerState target) -> StateRef {
        return sr::New<SideBumpState>(target, tracker, hero, direction, duration);
    });
}

void SwipeLaneChangeState::Enter() {
    NotifyLaneChanged();
    MotionStates::SendToHero(HeroObject, Names::LaneChangeMessage, sr::Box(direction));
    if (sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
        audio->PlayLaneChangeSound();
}

void SideBumpState::Enter() {
    NotifyLaneChanged();
    MotionStates::SendToHero(HeroObject, Names::LaneChangeMessage, sr::Box(direction));
    EventBus::Send<Events::SideBumped>();
}

StateRef SwipeLaneChangeState::LateSteer(const sr::Ref<SplineTracker>& tracker,
                                         const sr::Ref<CharacterPathController>& path, int32_t towards,
                                         const ObjectRef& hero, float length) {
    return SwipeLaneChangeState::TryCreate(tracker, path, towards, hero, length);
}

StateRef SideBumpState::LateSteer(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                                  int32_t towards, const ObjectRef& hero, float length) {
    return SideBumpState::TryCreate(tracker, path, towards, hero, length);
}

StateRef SwipeLaneChangeState::OnSteerGesture(const sr::Ref<SplineTracker>& tracker,
                                              const sr::Ref<CharacterPathController>& path, int32_t towards,
                                              const ObjectRef& hero, float length) {
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    if (elapsed <= (handling != nullptr ? handling->LaneChangeQueueTime : 0.f))
        return SwipeLaneChangeState::TryCreate(tracker, path, towards, hero, length);
    // Called from this state's own end, so the state outlives the factory.
    set_Next([=, this] { return LateSteer(tracker, path, towards, hero, length); });
    return nullptr;
}

StateRef SwipeLaneChangeState::OnSideHit(const sr::Ref<SplineTracker>& tracker,
                                         const sr::Ref<CharacterPathController>& path, int32_t side,
                                         const ObjectRef& hero, float length) {
    return SideBumpState::TryCreate(tracker, path, side, hero, length);
}

StateRef SwipeLaneChangeState::OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                                             const sr::Ref<CharacterHandling>&, float value) {
    return MotionStates::JumpIfAllowed(motion, hero, value);
}

StateRef SwipeLaneChangeState::OnRollGesture(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                                             const sr::Ref<CharacterHandling>& handling) {
    if (MotionStates::EffectActive() || handling == nullptr) return nullptr;
    if (motion->get_TimeSinceRoll() > handling->RollRepeatDelay)
        set_Next([hero]() -> StateRef { return sr::New<RollState>(hero); });
    return nullptr;
}

StateRef SwipeLaneChangeState::OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) {
    return sr::New<PadBoostState>(hero, handling);
}

void SwipeLaneChangeState::Finished(const CharacterMotionContext& context, bool overGap) {
    if (overGap) {
        if (MotionStates::EffectActive()) {
            context.Machine->Request(sr::New<JumpState>(context.Motion, MotionStates::TrackingObject(), 0.f));
        } else {
            context.Machine->ForceRequest(sr::New<TumbleState>());
            context.Machine->Pop();
            return;
        }
    } else if (next) {
        context.Machine->Request(next());
    }
    context.Machine->Pop();
}

// ---- air

StateRef MotionStates::AirSteer(sr::Ref<LaneChangeState>& carrier, const sr::Ref<SplineTracker>& tracker,
                  const sr::Ref<CharacterPathController>& path, int32_t direction, const ObjectRef& hero,
                  float duration, Vector3 from) {
    if (carrier != nullptr) {
        StateRef result = carrier->OnSteerGesture(tracker, path, direction, hero, duration);
        if (auto* lane = dynamic_cast<LaneChangeState*>(result.get())) carrier = sr::Ref<LaneChangeState>(lane);
    } else {
        sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
        StateRef made = LaneChangeState::CreateFromPosition(tracker, path, direction, hero, duration, from,
                                                            handling != nullptr ? handling->AirSteerValue : 3.f);
        carrier = sr::Ref<LaneChangeState>(dynamic_cast<LaneChangeState*>(made.get()));
    }
    if (sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
        audio->PlaySteerSound();
    return nullptr;
}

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

StateRef MotionStates::AirLaneChange(MotionStateFactory& next, sr::Ref<LaneChangeState>& carrier,
                                     const sr::Ref<CharacterMotion>& motion, const sr::Ref<SplineTracker>& tracker,
                                     const sr::Ref<CharacterPathController>& path, int32_t direction,
                                     const ObjectRef& hero, float duration, Vector3 from) {
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float factor = handling != nullptr ? handling->AirSteerLimit : 1.f;
    const float remaining = motion->get_Remaining();
    if (duration <= 0 || remaining / duration < factor * 0.5f) {
        next = [=] { return SwipeLaneChangeState::TryCreate(tracker, path, direction, hero, duration); };
        return nullptr;
    }
    return AirSteer(carrier, tracker, path, direction, hero, duration * Mathf::Min(remaining / duration, factor), from);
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
    return StartDrop(nullptr);
}

StateRef JumpState::OnForcedRollStart() { return StartDrop(sr::New<ForcedRollState>()); }

StateRef JumpState::StartDrop(const StateRef& after) {
    EndTargeting();
    Exit();
    return sr::New<DropState>(Motion, HeroObject, Carrier, after, Height);
}

DropState::DropState(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                     const sr::Ref<LaneChangeState>& carrier, const StateRef& after, float height)
    : Motion(motion), HeroObject(hero), Height(height) {
    if (after != nullptr) next = [after] { return after; };
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float speed = handling != nullptr && handling->DropSpeed > 0 ? handling->DropSpeed : 1.f;
    if (carrier != nullptr) Carrier = LaneChangeState::Continue(carrier, Height / speed);
}

TransformPose DropState::GetPose(CharacterMotionContext context) {
    TransformPose base;
    if (!MotionStates::RideCarrier(Carrier, context, base)) {
        context.Tracker->AdvanceBySpeed();
        base = context.Tracker->get_Pose();
    }
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float h = Height - (handling != nullptr ? handling->DropSpeed : 0.f) * Time::get_deltaTime();
    Height = Mathf::Max(h, 0.f);
    context.Motion->SetValue(Height);
    TransformPose pose = base;
    pose.position = base.position + PoseUp(base) * Height;
    if (h < 0) {
        context.Machine->Pop();
        if (context.FallWhenDone) {
            MotionStates::FallOffTrack(context, false);
        } else {
            context.Machine->Request(next ? next() : sr::New<RollState>(HeroObject, true));
            MotionStates::SendToHero(HeroObject, Names::DropLandedMessage);
            CameraManager::TellHeroLanded();
        }
    }
    return pose;
}

StateRef DropState::OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                                   int32_t direction, const ObjectRef& hero, float duration) {
    if (!next) next = [=] { return SwipeLaneChangeState::TryCreate(tracker, path, direction, hero, duration); };
    return nullptr;
}

StateRef DropState::OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) {
    next = [=]() -> StateRef { return sr::New<PadBoostState>(hero, handling); };
    return nullptr;
}

StateRef DropState::OnForcedRollStart() {
    next = []() -> StateRef { return sr::New<ForcedRollState>(); };
    return nullptr;
}

// ---- rolls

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
            MotionStates::SendToHero(HeroObject, Names::RunResumeMessage);
            context.Machine->Pop();
            Phase = 2;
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

// ---- crash

CrashState::CrashState(const sr::Ref<SplineTracker>& on, int32_t crashMode) : tracker(on), mode(crashMode) {
    if (mode == 0 && tracker != nullptr && tracker->get_Spline() != nullptr &&
        tracker->get_Spline()->GetBendRate(tracker->get_Distance(), 2.f) <= kStraightBend)
        mode = 1;
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    slideSpeed = mode == 0 ? kBaseSlide
                           : kBaseSlide + (tracker != nullptr ? tracker->get_Speed() : 0.f) *
                                              (handling != nullptr ? handling->CrashSlideFactor : 0.f);
}

void CrashState::Enter() {
    if (sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl(); animation != nullptr)
        animationLength = animation->PlayTrick(mode);
    if (tracker != nullptr) tracker->Reset(mode == 2 ? 0 : 1, slideSpeed, tracker->get_Distance());
    EventBus::Send<Events::PlayerRestored>();
    EventBus::Send<Events::CrashStarted>();
    if (sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
        audio->PlayCrashSound();
}

TransformPose CrashState::GetPose(CharacterMotionContext context) {
    const float dt = Time::get_deltaTime();
    elapsed += dt;
    // The slide slows from its full speed to a stop over the animation.
    context.Motion->SetSpeedOverride(
        animationLength > 0 ? slideSpeed * Mathf::Clamp01(1.f - elapsed / animationLength) : 0.f);
    const TransformPose trackerPose = tracker->get_Pose();
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float recovery = handling != nullptr ? handling->CrashRecoveryDelay : 0.f;
    if (elapsed >= animationLength + recovery &&
        Vector3::Distance(context.Pose.position, trackerPose.position) < 1.f)
        MotionStateUtil::EndRun(true, context.Machine);
    const float step = tracker->AdvanceBySpeed();
    const float maxMove = Mathf::Max(dt * 5.f, step);
    TransformPose pose;
    pose.position = Vector3::MoveTowards(context.Pose.position, trackerPose.position, maxMove * 1.1f);
    pose.rotation = mode == 2 ? trackerPose.rotation
                              : Quaternion::LookRotation(-PoseForward(trackerPose), PoseUp(trackerPose));
    return pose;
}

// ---- tumble

TumbleState::TumbleState() {
    if (sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl(); animation != nullptr)
        Body = animation->GetComponent<Rigidbody>();
    if (sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker(); tracking != nullptr)
        LaunchVelocity = tracking->get_Velocity() * 0.5f;
}

void TumbleState::ReleaseBody() {
    if (Body == nullptr) return;
    Body->set_isKinematic(false);
    Body->set_useGravity(true);
    Body->AddForce(LaunchVelocity, ForceMode::VelocityChange);
}

void TumbleState::FreezeBody() {
    if (Body == nullptr) return;
    Body->AddForce(-Body->get_velocity(), ForceMode::VelocityChange);
    Body->set_isKinematic(true);
    Body->set_useGravity(false);
}

void TumbleState::Enter() {
    OutOfWorld = false;
    Timer = FallTime;
    ReleaseBody();
    if (sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl(); animation != nullptr)
        animation->PlayLoopAction();
    EventBus::Send<Events::TumbleStarted>();
    EventBus::Send<Events::PlayerRestored>();
    Physics::IgnoreLayerCollision(kHeroLayer, kFloorLayer, false);
}

void TumbleState::Exit() {
    FreezeBody();
    Physics::IgnoreLayerCollision(kHeroLayer, kFloorLayer, true);
}

int32_t TumbleState::PopOnPush(const sr::Ref<CharacterMotionStateMachine>&, const StateRef&) {
    FreezeBody();
    return 1;
}

TransformPose TumbleState::GetPose(CharacterMotionContext context) {
    Timer -= Time::get_deltaTime();
    if (!OutOfWorld && Body != nullptr && Body->get_transform()->get_position().y < kWorldFloor) {
        OutOfWorld = true;
        EventBus::Send<Events::FellOutOfWorld>();
        FreezeBody();
        Timer = RestartDelay;
    }
    if (Timer <= 0) {
        if (!OutOfWorld) FreezeBody();
        sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
        MotionStateUtil::EndRun(tracking != nullptr && tracking->FindContinuationPiece() != nullptr, context.Machine);
    }
    return context.Tracker != nullptr ? context.Tracker->get_Pose() : context.Pose;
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
        if (sr::Ref<SplineTracker> tracker = tracking->get_Tracker(); tracker != nullptr) tracker->set_KeepFacing(false);
    TrackTutorial::RewindToLinkedGate();
}

TransformPose RewindState::GetPose(CharacterMotionContext context) {
    const TransformPose pose = context.Tracker->UpdateSmoothed(context.Pose);
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    if (tracking != nullptr && TargetDistance > tracking->get_TrackDistance()) tracking->FinishRewind(true);
    return pose;
}

}  // namespace Game
