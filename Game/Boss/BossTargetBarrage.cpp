#include "Game/Boss/BossTargetBarrage.h"

#include "Game/Boss/BossAnimator.h"
#include "Game/Boss/BossAudio.h"
#include "Game/Boss/BossDropMarker.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Boss/BossMotion.h"
#include "Game/Boss/BossShots.h"
#include "Game/Tutorial/TutorialBossController.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;
using BossEncounterQueries::HeroLane;
using BossEncounterQueries::HeroRunSpeed;
using BossEncounterQueries::LaneSplineUnder;

void BossTargetBarrage::Awake() {
    motion = GetComponent<BossMotion>();
    animator = GetComponent<BossAnimator>();
    audio = GetComponent<BossAudio>();
}

void BossTargetBarrage::StartBarrage(float moveDuration) {
    StopAllCoroutines();
    StartCoroutine(Barrage(moveDuration));
    StartCoroutine(Opening());
}

sr::Coro BossTargetBarrage::Opening() {
    for (float left = openingDelay; left > 0; left -= OrvanEngine::Time::get_deltaTime()) co_yield nullptr;
    if (animator != nullptr) animator->PlayAll(int32_t(BossAnimation::BarrageOpening));
    if (audio != nullptr) audio->PlayBarrageStart();
}

void BossTargetBarrage::TurnAt(float progress) {
    const sr::Ref<SplineTracker> tracker = motion->get_Tracker();
    if (tracker == nullptr) return;
    const Vector3 ahead = tracker->get_Pose().rotation * Vector3::get_forward();
    const Vector3 along = Quaternion::LookRotation(ahead, Vector3::get_up()).get_eulerAngles();
    const Vector3 back = Quaternion::LookRotation(ahead * -1.f, Vector3::get_up()).get_eulerAngles();
    const float f = facingCurve != nullptr ? facingCurve->Evaluate(progress) : progress;
    motion->FaceDirection(false, Quaternion::Euler(Vector3::Lerp(along, back, f)) * Vector3::get_forward());
}

sr::Ref<System::Collections::Generic::List<int32_t>> BossTargetBarrage::WaveLanes(
    const sr::Ref<System::Random>& random, int32_t count, int32_t heroLane, int32_t laneCount) {
    auto lanes = System::Collections::Generic::List<int32_t>::New();
    if (count > 2) {
        for (int32_t lane = 0; lane < 3; ++lane) lanes->Add(lane);
        return lanes;
    }
    // Half of the waves aim at the hero's lane, the others at one of the two other lanes.
    int32_t first = heroLane;
    if (random->Next(0, 2) != 1) first = (heroLane + random->Next(1, 3)) % 3;
    lanes->Add(first);
    if (count == 2) lanes->Add((first + random->Next(1, 3)) % laneCount);
    return lanes;
}

sr::Coro BossTargetBarrage::Barrage(float moveDuration) {
    BossMotionTarget place;
    place.position = Vector3::get_up() * barrageHeight;
    place.duration = moveDuration;
    place.followLane = true;
    place.lane = 1;
    place.distanceAhead = barrageDistanceAhead;
    motion->SetTarget(place, true);
    co_yield nullptr;
    while (motion->get_Progress() < 1) {
        TurnAt(motion->get_Progress());
        co_yield nullptr;
    }
    TurnAt(1);
    if (waves == nullptr || waves->get_Count() == 0) co_return;
    const float speed = HeroRunSpeed();
    float base = motion->TrackDistance;
    const float shotLead = speed * (animator != nullptr ? animator->GetClipLength(int32_t(BossAnimation::ShotBoth)) : 0);
    const auto random = sr::New<System::Random>();
    for (int32_t w = 0; w < waves->get_Count(); ++w) {
        const sr::Ref<AttackBeat> wave = (*waves)[w];
        if (animator != nullptr)
            for (int32_t v = 0; v < wave->count; ++v) animator->ScheduleShot(wave->delay + float(v) * markerSpacing);
        const float throwDistance = base + speed * wave->delay;
        while (motion->TrackDistance < throwDistance - shotLead) co_yield nullptr;
        while (motion->TrackDistance < throwDistance) co_yield nullptr;
        const auto lanes = WaveLanes(random, wave->count, HeroLane());
        for (int32_t index = 0; index < lanes->get_Count(); ++index) ThrowMarker((*lanes)[index], index);
        base = throwDistance;
    }
}

sr::Ref<BossDropMarker> BossTargetBarrage::ThrowMarker(int32_t lane, int32_t index) {
    const sr::Ref<Spline> laneSpline = LaneSplineUnder(motion->get_Tracker(), lane);
    const sr::Ref<OrvanEngine::Transform> instance = markerPool->Spawn(markerPrefab->get_transform());
    markerPool->Despawn(instance, markerLifetime);
    const sr::Ref<BossDropMarker> marker = instance->GetComponent<BossDropMarker>();
    marker->Launch(laneSpline, throwPoint->get_position(), float(index) * markerSpacing,
                   float(2 - index) * markerSpacing);
    thrownLanes->Add(lane);
    return marker;
}

}  // namespace Game
