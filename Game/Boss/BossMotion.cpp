#include "Game/Boss/BossMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/Boss/BossAnimator.h"
#include "Game/Boss/BossEncounterDirector.h"
#include "Game/Boss/BossShots.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Tutorial/TutorialBossController.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

void BossMotion::SetTarget(const BossMotionTarget& next, bool hovering, bool snapNow) {
    target = next;
    Hovering = hovering;
    snap = snapNow;
    rate = target.duration <= 0 ? std::numeric_limits<float>::max() : 1.f / target.duration;
    targetPending = true;
}

void BossMotion::MoveTo(bool hovering, bool snapNow, Vector3 position) {
    target.position = position;
    progress = 0;
    startPosition = pose.position;
    Hovering = hovering;
    snap = snapNow;
}

bool BossMotion::IsNear(float radius) const {
    return (target.position - pose.position).get_sqrMagnitude() <= radius * radius;
}

void BossMotion::FaceDirection(bool relativeToTracker, Vector3 direction) {
    if (direction == Vector3::get_zero()) return;
    pose.rotation = Quaternion::LookRotation(direction, Vector3::get_up());
    if (relativeToTracker && tracker != nullptr) pose.rotation = pose.rotation * tracker->get_Pose().rotation;
}

void BossMotion::OnEnable() {
    heroAdvanced = PlayerCharacter::NotifierDelegate::FromMethod(sr::Ref<BossMotion>(this), &BossMotion::OnHeroSample);
    PlayerCharacter::add_Notifier(heroAdvanced);
}

void BossMotion::OnDisable() {
    if (heroAdvanced != nullptr) PlayerCharacter::remove_Notifier(heroAdvanced);
    heroAdvanced = nullptr;
}

void BossMotion::OnHeroAdvanced(float moved) {
    if (tracker == nullptr || moved < 0) return;
    tracker->Advance(moved);
    tracker->RefreshPose();
    TrackDistance += moved;
}

void BossMotion::TakeOverTarget() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    if (!targetPending || hero == nullptr || hero->get_Tracker() == nullptr) return;
    Vector3 position = pose.position;
    if (tracker != nullptr) position = tracker->get_Pose().rotation * position + tracker->get_Pose().position;
    if (target.followLane) {
        const sr::Ref<SplineTracker> heroTracker = hero->get_Tracker();
        const sr::Ref<Spline> heroSpline = heroTracker->get_Spline();
        const sr::Ref<TrackPiece> piece = heroSpline != nullptr ? heroSpline->get_Piece() : nullptr;
        const sr::Ref<Spline> lane = piece != nullptr ? piece->GetLane(target.lane) : heroSpline;
        tracker = sr::New<SplineTracker>(heroTracker);
        tracker->PlaceAtNearest(lane, heroTracker->get_Pose().position, heroTracker->get_Speed());
        AdvanceSigned(*tracker, std::fabs(target.distanceAhead) > 1e-5f ? target.distanceAhead : 0.f);
        TrackDistance = hero->get_TrackDistance() + target.distanceAhead;
        const TransformPose on = tracker->get_Pose();
        position = Quaternion::Inverse(on.rotation) * (position - on.position);
    } else {
        tracker = nullptr;
        TrackDistance = 0;
    }
    pose.position = position;
    progress = 0;
    startPosition = pose.position;
    targetPending = false;
}

void BossMotion::Step(float dt) {
    TakeOverTarget();
    if (snap) {
        pose.position = target.position;
        pose.rotation = target.rotation;
        snap = false;
    } else {
        progress = std::clamp(progress + (rate >= std::numeric_limits<float>::max() ? 1.f : rate * dt), 0.f, 1.f);
        const float s = OrvanEngine::Mathf::SmoothStep(0, 1, progress);
        pose.position = Vector3::Lerp(startPosition, target.position, s);
        if (target.lookAtTarget) {
            const Vector3 ahead = target.position - pose.position;
            if (ahead != Vector3::get_zero())
                pose.rotation = Quaternion::LookRotation(ahead, pose.rotation * Vector3::get_up());
        } else if (tracker == nullptr) {
            pose.rotation = target.rotation;
        }
    }
    TransformPose world = pose;
    if (tracker != nullptr) {
        const TransformPose on = tracker->get_Pose();
        world.position = on.rotation * pose.position + on.position;
    }
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    self->set_position(world.position);
    self->set_rotation(world.rotation);
    if (const sr::Ref<BossEncounterDirector> director = BossEncounterDirector::get_Instance();
        director != nullptr && director->get_BossAnchor() != nullptr) {
        director->get_BossAnchor()->set_position(world.position);
        director->get_BossAnchor()->set_rotation(world.rotation);
    }
    if (Hovering && hoverWeight < 1) hoverWeight += dt * hoverFadeSpeed;
    if (!Hovering && hoverWeight > 0) hoverWeight -= dt * hoverFadeSpeed;
    hoverWeight = std::clamp(hoverWeight, 0.f, 1.f);
    hoverPhase = hoverPhase + hoverFrequency * dt;
    const Vector3 wobble(hoverAmplitude.x * std::cos(hoverPhase.x), hoverAmplitude.y * std::cos(hoverPhase.y),
                         hoverAmplitude.z * std::cos(hoverPhase.z));
    self->set_position(self->get_position() + self->TransformDirection(wobble * hoverWeight));
}

void BossMotion::Update() { Step(OrvanEngine::Time::get_deltaTime()); }

}  // namespace Game
