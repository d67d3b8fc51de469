#include "Game/Cameras/HeroFollowCamera.h"

#include <cmath>
#include <string>

#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/CameraParts.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/RunState.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Utilities/GameUtil.h"
#include "Game/Tween/TweenEngine.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/OrvanException.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Quaternion;
using OrvanEngine::Time;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;

namespace HeroFollow {

float LateralTarget(int32_t lane, float turn, float curveValue, float laneOffset) {
    const float sign = lane == 0 ? 1.f : (lane == 2 ? -1.f : 0.f);
    const bool outer = turn > 0 ? lane == 2 : lane == 0;
    const float factor = outer ? 1.5f : (lane == 1 ? 1.f : 0.5f);
    return curveValue * factor * (turn > 0 ? -1.f : 1.f) + sign * laneOffset;
}

float JumpLift(float jumpHeight, float threshold, bool tracking) {
    return tracking ? Mathf::Max(0.f, jumpHeight - threshold) : 0.f;
}

float DuckProximity(const std::vector<float>& offsets, float duckRange) {
    bool ahead = false, behind = false;
    float nearestAhead = 0, nearestBehind = 0;
    for (float w : offsets) {
        if (w > 0) {
            if (!ahead || w < nearestAhead) nearestAhead = w;
            ahead = true;
        } else {
            if (!behind || w > nearestBehind) nearestBehind = w;
            behind = true;
        }
    }
    if (ahead) return GameUtil::MapRangeClamped(nearestAhead, 0, duckRange, 1, 0);
    return behind ? 1.f : 0.f;
}

float HoldDuck(float held, float proximity, float deltaTime, float leadTime) {
    if (proximity > held) return proximity;
    // No lead time: the duck lets go at once rather than dividing by zero.
    const float decay = leadTime > 0 ? deltaTime / leadTime : 1.f;
    return Mathf::Max(proximity, held - decay);
}

float Turn(Vector3 lookAhead, Vector3 hero, Vector3 heroForward, Vector3 heroRight, float lookAheadDistance) {
    if (!(lookAheadDistance != 0)) return 0;
    Vector3 d = lookAhead - hero;
    d.y = 0;
    const Vector3 along = d == Vector3::get_zero() ? heroForward : d.get_normalized();
    const Vector3 facing = Vector3(heroForward.x, 0, heroForward.z).get_normalized();
    const float sign = Vector3::Dot(along, heroRight) > 0 ? 1.f : -1.f;
    return Vector3::Angle(along, facing) * sign / lookAheadDistance;
}

}  // namespace HeroFollow

namespace {
// The hero's jump: its height curve runs while a jump does.
bool JumpRuns(const sr::Ref<CharacterSplineTracker>& hero) {
    const sr::Ref<CharacterMotion> motion = hero->get_Motion();
    return motion != nullptr && motion->arc != nullptr;
}

bool IsInRunState(const sr::Ref<CharacterSplineTracker>& hero) {
    const sr::Ref<CharacterMotionStateMachine> states = hero != nullptr ? hero->get_StateMachine() : nullptr;
    return states != nullptr && dynamic_cast<RunState*>(states->Peek().get()) != nullptr;
}

bool IsCurrentStateFlagged(const sr::Ref<CharacterSplineTracker>& hero) {
    const sr::Ref<CharacterMotionStateMachine> states = hero->get_StateMachine();
    return states != nullptr && states->Peek() != nullptr && states->Peek()->AuxiliaryQuery();
}

}  // namespace

namespace HeroFollow {

Vector3 Forward(const TransformPose& pose) { return pose.rotation * Vector3(0, 0, 1); }
Vector3 Right(const TransformPose& pose) { return pose.rotation * Vector3(1, 0, 0); }
Vector3 Up(const TransformPose& pose) { return pose.rotation * Vector3(0, 1, 0); }

float Roll(const TransformPose& pose, float factor) {
    const Vector3 right = Right(pose), up = Up(pose);
    const Vector3 flat = Vector3(right.x, 0, right.z).get_normalized();
    const float bank = Vector3::Angle(Vector3::Cross(Forward(pose), flat), up);
    return factor * bank * (Vector3::Dot(up, flat) > 0 ? -1.f : 1.f);
}

float JumpHeightOf(const sr::Ref<CharacterSplineTracker>& hero) {
    return JumpRuns(hero) ? hero->get_Motion()->get_Value() : 0.f;
}

bool IsTracking(const sr::Ref<CharacterSplineTracker>& hero) {
    const sr::Ref<SplineTracker> tracker = hero->get_Tracker();
    return tracker != nullptr && tracker->get_IsTracking();
}

bool GoesBack(const sr::Ref<CharacterSplineTracker>& hero) {
    const sr::Ref<SplineTracker> tracker = hero->get_Tracker();
    return IsTracking(hero) && tracker->get_Reversed() && !tracker->get_KeepFacing();
}

TransformPose BasePose(const sr::Ref<CharacterSplineTracker>& hero, float jumpLiftThreshold) {
    TransformPose pose;
    const bool tracking = IsTracking(hero);
    if (tracking) {
        pose = hero->get_Tracker()->get_Pose();
        // Going back down the track (a crash's slide) the tracker faces
        // back; the shot stays behind the hero on the run's way rather
        // than swing through him to his front.
        if (GoesBack(hero)) pose.rotation = Quaternion::LookRotation(Forward(pose) * -1.f, Up(pose));
    } else {
        pose.position = hero->get_transform()->get_position();
        pose.rotation = hero->get_transform()->get_rotation();
    }
    pose.position.y += JumpLift(JumpHeightOf(hero), jumpLiftThreshold, tracking);
    return pose;
}

}  // namespace HeroFollow

using namespace HeroFollow;

float HeroFollowCamera::get_CurrentHeight() const { return Mathf::Lerp(height, duckHeight, duckHeld); }

void HeroFollowCamera::Awake() {
    cameraName = sr::Str(CameraNames::HeroFollow);
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::GameFlowStateChanged>(self);
    EventBus::Listen<Events::GameFlowStateSettled>(self);
    ownTransform = get_transform();
    lens = GetComponent<CameraLens>();
    if (lens == nullptr)
        throw sr::Error<OrvanEngine::OrvanException>("HeroFollowCamera on " + get_gameObject()->get_name()->ToUtf8() +
                                                     " has no CameraLens");
    baseFieldOfView = lens->get_fieldOfView();
    stepHandler = PlayerCharacter::NotifierDelegate::FromMethod(sr::Ref<HeroFollowCamera>(this),
                                                                &HeroFollowCamera::OnHeroStep);
    restartHandler = PlayerCharacter::TrackerNotifierDelegate::FromMethod(sr::Ref<HeroFollowCamera>(this),
                                                                          &HeroFollowCamera::OnTrackerRestarted);
    PlayerCharacter::add_Notifier(stepHandler);
    PlayerCharacter::add_TrackerNotifier(restartHandler);
    Reset();
    EventBus::Listen<Events::HeroPaceChanged>(self);
    EventBus::Listen<Events::HeroRejoinedTrack>(self);
    duckEntries = FollowEntrySource::DistanceList::New();
    const int32_t children = ownTransform->get_childCount();
    detachedChildren = TransformArray::New(children);
    for (int32_t i = 0; i < children; ++i) (*detachedChildren)[i] = ownTransform->GetChild(i);
    for (const sr::Ref<Transform>& child : *detachedChildren) child->set_position(Vector3::get_zero());
    ownTransform->DetachChildren();
}

void HeroFollowCamera::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    PlayerCharacter::remove_Notifier(stepHandler);
    PlayerCharacter::remove_TrackerNotifier(restartHandler);
}

void HeroFollowCamera::Reset() {
    holdRemaining = holdTime;
    positionVelocity = Vector3::get_zero();
    distanceVelocity = 0;
    lateralVelocity = 0;
    lookAheadTracker = nullptr;
    effectBlend = 0;
    snapNext = true;
    if (renderCamera == nullptr) {
        lookAt = Vector3::get_zero();
        rotation = Quaternion::get_identity();
        return;
    }
    const Vector3 at = renderTransform->get_position();
    ownTransform->set_position(at);
    lookAt = at + renderTransform->get_forward() * 5.f;
    rotation = renderTransform->get_rotation();
    if (lens->get_nearClip() == 0) lens->set_nearClip(renderCamera->get_nearClipPlane());
}

sr::Ref<OrvanEngine::GameObject> HeroFollowCamera::ShakeObject() const {
    if (detachedChildren == nullptr || detachedChildren->Length() == 0) return nullptr;
    const sr::Ref<Transform> child = (*detachedChildren)[0];
    return child != nullptr ? child->get_gameObject() : nullptr;
}

void HeroFollowCamera::OnGameFlowStateChanged(GameFlowState state) {
    if (const sr::Ref<OrvanEngine::GameObject> shake = ShakeObject(); shake != nullptr) {
        if (state == GameFlowState::Menu) TweenEngine::Stop(shake);
        if (state == GameFlowState::Playing) TweenEngine::Resume(shake);
        if (state == GameFlowState::Paused) TweenEngine::Pause(shake);
    }
    if (state == GameFlowState::Paused) return;
    if (renderCamera == nullptr) {
        if (const sr::Ref<MainCamera> rig = CameraManager::get_Rig(); rig != nullptr) {
            renderCamera = rig->GetComponentInChildren<OrvanEngine::Camera>();
            renderTransform = renderCamera != nullptr ? renderCamera->get_transform() : nullptr;
        }
    }
    Reset();
}

void HeroFollowCamera::OnHeroStep(TrackingSample step) {
    if (lookAheadTracker == nullptr || step.time < 0) return;
    lookAheadTracker->Advance(step.time);
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    if (hero == nullptr) return;
    duckProximity = ScanEntries(step.value, hero->get_TrackDistance(), hero->get_TrackerSpeed());
}

float HeroFollowCamera::ScanEntries(int32_t forLane, float trackDistance, float speed) {
    if (!IsInRunState(PlayerCharacter::get_SplineTracker())) return 0;
    duckRange = speed * duckLeadTime;
    duckEntries->Clear();
    const float from = trackDistance - duckBackOffset;
    FollowEntrySource::Collect(FollowEntrySource::kDuckMask, forLane, from, from + duckRange, duckEntries);
    std::vector<float> offsets;
    for (float at : *duckEntries) offsets.push_back(at - trackDistance);
    return HeroFollow::DuckProximity(offsets, duckRange);
}

void HeroFollowCamera::OnTrackerRestarted(sr::Ref<SplineTracker> tracker) {
    if (sr::Ref<HeroFollowCamera>(this) == nullptr || tracker == nullptr || lookAheadTracker == nullptr) return;
    tracker->Advance(0);
    lookAheadTracker = sr::New<SplineTracker>(tracker);
    lookAheadTracker->Advance(lookAheadDistance);
    if (lookAheadTracker->get_Spline() == nullptr) return;
    lateralTarget = HeroFollow::LateralTarget(lane, turn, CurveAt(lateralCurve, std::fabs(turn), 0), laneOffset);
    TransformPose pose = tracker->get_Pose();
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    if (hero != nullptr) pose.position.y += HeroFollow::JumpLift(JumpHeightOf(hero), jumpLiftThreshold, true);
    lateral = Vector3::Dot(Right(pose), ownTransform->get_position() - TargetPosition(pose, 0));
}

Vector3 HeroFollowCamera::TargetPosition(const TransformPose& pose, float sideways) const {
    const float h = effectBlend < 1 ? Mathf::Lerp(height, duckHeight, duckHeld) : 0.f;
    const float up = Mathf::Lerp(h, effectBlend > 0 ? effectHeight : 0.f, effectBlend);
    const float back = Mathf::Lerp(distance, effectDistance, effectBlend);
    return pose.position - Forward(pose) * back + Up(pose) * up + Right(pose) * sideways;
}

void HeroFollowCamera::UpdateEffect() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    const float dt = Time::get_deltaTime();
    const bool on = (MarkerEventState::get_IsActive() || TimedEffectState::get_IsActive()) &&
                    !JumpRuns(hero);
    if (on) {
        effectBlend += dt * effectBlendRate;
        effectTime += dt;
    } else {
        effectBlend -= dt * effectBlendRate;
        effectTime = 0;
    }
    if (IsCurrentStateFlagged(hero)) effectBlend = effectTime = 0;
    effectBlend = Mathf::Clamp01(effectBlend);
}

void HeroFollowCamera::UpdateLookAhead(const sr::Ref<CharacterSplineTracker>& hero) {
    if (lookAheadTracker == nullptr || lookAheadTracker->get_Spline() == nullptr) {
        if (IsTracking(hero)) {
            lookAheadTracker = sr::New<SplineTracker>(hero->get_Tracker());
            lead = 0;
        }
        lateralVelocity = lateral = lateralTarget = 0;
    }
    if (lookAheadTracker != nullptr && lookAheadTracker->get_Spline() != nullptr && lead < lookAheadDistance) {
        if (!lookAheadTracker->get_Active()) lookAheadTracker->Activate();
        const float before = lookAheadTracker->get_Distance();
        lookAheadTracker->Advance(lookAheadDistance - lead);
        lead += std::fabs(lookAheadTracker->get_Distance() - before);
    }
    // A look-ahead held at the end of a spline that had no next piece yet
    // when it got there stays behind once the hero runs on: it starts again
    // from him.
    if (LookAheadBehind(hero)) {
        lookAheadTracker = sr::New<SplineTracker>(hero->get_Tracker());
        if (!lookAheadTracker->get_Active()) lookAheadTracker->Activate();
        const float before = lookAheadTracker->get_Distance();
        lookAheadTracker->Advance(lookAheadDistance);
        lead = std::fabs(lookAheadTracker->get_Distance() - before);
    }
}

bool HeroFollowCamera::LookAheadBehind(const sr::Ref<CharacterSplineTracker>& hero) const {
    if (lookAheadTracker == nullptr || lookAheadTracker->get_Spline() == nullptr || !IsTracking(hero) ||
        GoesBack(hero))
        return false;
    const sr::Ref<Transform> heroTransform = hero->get_transform();
    return Vector3::Dot(lookAheadTracker->get_Pose().position - heroTransform->get_position(),
                        heroTransform->get_forward()) < 0;
}

void HeroFollowCamera::UpdateTurn(const sr::Ref<CharacterSplineTracker>& hero) {
    if (lookAheadTracker == nullptr || !lookAheadTracker->get_Active()) {
        turn = 0;
        return;
    }
    const sr::Ref<Transform> heroTransform = hero->get_transform();
    turn = HeroFollow::Turn(lookAheadTracker->get_Pose().position, heroTransform->get_position(),
                            heroTransform->get_forward(), heroTransform->get_right(), lookAheadDistance);
}

void HeroFollowCamera::Place(Vector3 target) {
    if (snapNext) {
        ownTransform->set_position(target);
        snapNext = false;
        return;
    }
    const sr::Ref<Transform> parent = ownTransform->get_parent();
    if (parent == nullptr)
        throw sr::Error<OrvanEngine::OrvanException>("HeroFollowCamera on " + get_gameObject()->get_name()->ToUtf8() +
                                                     " needs a parent");
    const Vector3 local = parent->InverseTransformPoint(target);
    const Vector3 moved = Vector3::SmoothDamp(ownTransform->get_localPosition(), local, positionVelocity,
                                              positionSmoothTime);
    ownTransform->set_position(parent->TransformPoint(moved));
}

void HeroFollowCamera::Turn(const TransformPose& pose, Vector3 focus) {
    const Vector3 up = Up(pose);
    const float roll = Roll(pose, rollFactor);
    Vector3 direction = focus - ownTransform->get_position();
    if (direction == Vector3::get_zero()) {
        direction = ownTransform->get_forward();
    } else {
        const Vector3 previous = (rotation * Vector3(0, 0, 1)).get_normalized();
        direction = Vector3::SmoothDamp(previous, direction.get_normalized(), lookVelocity, lookSmoothTime);
    }
    ownTransform->set_rotation(Quaternion::LookRotation(direction, up) * Quaternion::AngleAxis(roll, Vector3(0, 0, 1)));
}

// The shot's object keeps its name: it is compared once, not made into a
// new text every frame.
bool HeroFollowCamera::IsIntro() {
    if (introKnown == 0) introKnown = get_gameObject()->get_name()->ToUtf8() == CameraNames::HeroFollowIntro ? 1 : -1;
    return introKnown > 0;
}

void HeroFollowCamera::LookAtIntro(const sr::Ref<CharacterSplineTracker>& hero) {
    const Vector3 h = hero->get_transform()->get_position();
    const Vector3 at = ownTransform->get_position();
    Vector3 target;
    if (h.z < 4.5f) {
        target = Vector3(0, 1, 3.5f);
    } else if (h.z < 4.5f + introBlendLength) {
        if (introStartOffset == Vector3::get_zero()) introStartOffset = lookAt - at;
        introEndOffset = Vector3(0, h.y, h.z + introLookDistance) - at;
        introEndOffset.x = Mathf::Lerp(introEndOffset.x, h.x, 0.2f);
        const float t = Mathf::Clamp01((h.z - 4.5f) / introBlendLength);
        target = at + Vector3::Slerp(introStartOffset.get_normalized(), introEndOffset.get_normalized(), t) *
                          Mathf::Lerp(introStartOffset.get_magnitude(), introEndOffset.get_magnitude(), t);
    } else {
        Vector3 velocity = Vector3::get_zero();
        target = Vector3::SmoothDamp(at + (lookAt - lastPosition), h, velocity, 0.5f);
        introStartOffset = Vector3::get_zero();
    }
    lookAt = target;
    ownTransform->LookAt(target);
}

void HeroFollowCamera::UpdateLens() {
    if (effectTime != 0)
        lens->set_fieldOfView(baseFieldOfView + CurveAt(effectFovCurve, effectTime, 0));
    else
        lens->set_fieldOfView(Mathf::Lerp(lens->get_fieldOfView(), baseFieldOfView, 1 - effectBlend));
}

void HeroFollowCamera::LateUpdate() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    if (renderCamera == nullptr || hero == nullptr) return;
    const float dt = Time::get_deltaTime();
    const float effectBefore = effectTime;
    UpdateEffect();
    UpdateLookAhead(hero);
    duckHeld = HeroFollow::HoldDuck(duckHeld, duckProximity, dt, duckLeadTime);
    UpdateTurn(hero);
    const float bend = std::fabs(turn);
    distance = GameUtil::SmoothDampTo(distance, CurveAt(distanceCurve, bend, distance), distanceVelocity,
                                      distanceSmoothTime);
    effectDistance = GameUtil::SmoothDampTo(effectDistance, CurveAt(effectDistanceCurve, bend, effectDistance),
                                            effectDistanceVelocity, effectDistanceSmoothTime);
    Vector3 focus;
    // While he slides back the look-ahead runs on away from him: the shot
    // looks just ahead of the hero instead, keeping him in the picture.
    // (and while the look-ahead is left behind him, the shot looks ahead of
    // him the same way, rather than turning round to it).
    if (lookAheadTracker != nullptr && lookAheadTracker->get_Spline() != nullptr && !GoesBack(hero) &&
        !LookAheadBehind(hero)) {
        const TransformPose ahead = lookAheadTracker->get_Pose();
        focus = ahead.position + Right(ahead) * lateral + Vector3::get_up() * (JumpHeightOf(hero) * jumpFollow);
    } else {
        const sr::Ref<Transform> heroTransform = hero->get_transform();
        focus = heroTransform->get_position() + heroTransform->get_forward() * lookAheadDistance;
    }
    const TransformPose pose = BasePose(hero, jumpLiftThreshold);
    if (dt > 0) {
        lateralTarget = HeroFollow::LateralTarget(lane, turn, CurveAt(lateralCurve, bend, 0), laneOffset);
        lateral = GameUtil::SmoothDampTo(lateral, lateralTarget, lateralVelocity, lateralSmoothTime);
    }
    Place(TargetPosition(pose, lateral));
    const bool intro = IsIntro();
    bool holding = false;
    if (intro) {
        // The first pose on the object stays the first while it lives.
        if (fixedPose == nullptr) fixedPose = GetComponent<FixedCameraPose>();
        const sr::Ref<FixedCameraPose>& fixed = fixedPose;
        if (fixed == nullptr)
            throw sr::Error<OrvanEngine::OrvanException>("HeroFollowCamera " + get_gameObject()->get_name()->ToUtf8() +
                                                         " needs a FixedCameraPose");
        if (ownTransform->get_position().z < fixed->position.z) ownTransform->set_position(fixed->position);
        holding = renderTransform->get_position().z < 0.5f;
        if (holding && holdRemaining > 0) {
            holdRemaining -= dt;
            ownTransform->set_position(renderTransform->get_position());
        }
    }
    if (!holding) Turn(pose, focus);
    if (intro)
        LookAtIntro(hero);
    else
        lookAt = ownTransform->get_position() + ownTransform->get_forward() * 5.f;
    rotation = ownTransform->get_rotation();
    UpdateLens();
    const sr::Ref<OrvanEngine::GameObject> shake = ShakeObject();
    if (HeroFollow::ShakeStarts(effectBefore, effectTime, effectShakeDelay) && shake != nullptr) {
        TweenEngine::TweenShakePosition(shake, effectShakeAmount, effectShakeTime);
        ++shakeStarts;
        OrvanEngine::RunSummary::Append(sr::Str(CameraNames::ShakesSummaryKey),
                                        sr::Str("frame=" + std::to_string(Time::get_frameCount()) + " " + Name()));
    }
    if (effectTime > 0 && shake != nullptr && GameFlowManager::get_CurrentState() != GameFlowState::Paused)
        ownTransform->set_position(ownTransform->get_position() +
                                   ownTransform->get_rotation() * shake->get_transform()->get_position());
    lastPosition = ownTransform->get_position();
}

}  // namespace Game
