#include "Game/Boss/BossAimingAttack.h"

#include <algorithm>
#include <string>

#include "Game/Boss/BossAnimator.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Boss/BossMotion.h"
#include "Game/Boss/BossShots.h"
#include "Game/Boss/Reticule.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Tutorial/TutorialBossController.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Vector3;
using BossEncounterQueries::HeroLane;
using BossEncounterQueries::HeroRunDistance;
using BossEncounterQueries::HeroRunSpeed;
using BossEncounterQueries::LaneSplineUnder;

void BossAimingAttack::Awake() {
    motion = GetComponent<BossMotion>();
    animator = GetComponent<BossAnimator>();
}

void BossAimingAttack::BeginAttack(const sr::Ref<BeatList>& stepBeats, const sr::Ref<PoolKit::SpawnPool>& pool) {
    beats = stepBeats;
    reticulePool = pool;
    if (beats == nullptr || beats->get_Count() == 0) return;
    ++attacksBegun;
    StartCoroutine(Aim());
}

sr::Coro BossAimingAttack::Aim() {
    BossMotionTarget aim;
    aim.position = Vector3(0, aimHeight, 0);
    aim.followLane = true;
    aim.lane = 1;
    aim.distanceAhead = aimDistanceAhead;
    motion->SetTarget(aim, false, true);
    const float chance = DisobeyChance(PlayerStats::GetStat(Stats::TimeModeEntries));
    const auto random = sr::New<System::Random>();
    co_yield nullptr;
    while (motion->get_Tracker() == nullptr) co_yield nullptr;
    motion->FaceDirection(false, motion->get_Tracker()->get_Pose().rotation * Vector3::get_forward());
    motion->Hovering = true;
    const float speed = HeroRunSpeed();
    const float leadTime = laneChangeTime + settleTime;
    const float leadDistance = leadTime * speed;
    int32_t lastLane = -1;
    for (int32_t i = 0; i < beats->get_Count(); ++i) {
        const sr::Ref<AttackBeat> beat = (*beats)[i];
        if (beat->bossDistanceAhead != motion->get_DistanceAhead()) {
            BossMotionTarget moved = motion->target;
            moved.distanceAhead = beat->bossDistanceAhead;
            moved.duration = repositionTime;
            motion->SetTarget(moved, true);
            const float until = HeroRunDistance() + repositionTime * speed;
            while (HeroRunDistance() < until) co_yield nullptr;
        }
        const float d0 = HeroRunDistance();
        int32_t lane = NextLane(random, lastLane);
        if (random->NextDouble() <= chance) lane = HeroLane();
        lastLane = lane;
        const bool changed = lane != motion->get_Lane();
        float delay = beat->delay;
        if (i == 0 && animator != nullptr) delay += animator->GetClipLength(animator->AimInClip);
        if (changed) delay = std::max(delay, leadTime);
        if (animator != nullptr) animator->ScheduleShot(delay);
        const float fireDistance = d0 + speed * delay;
        if (changed)
            while (HeroRunDistance() < fireDistance - leadDistance) co_yield nullptr;
        BossMotionTarget slide = motion->target;
        slide.lane = lane;
        slide.duration = laneChangeTime;
        motion->SetTarget(slide, true);
        while (HeroRunDistance() < fireDistance) co_yield nullptr;
        Fire(lane);
    }
}

sr::Ref<Reticule> BossAimingAttack::Fire(int32_t lane) {
    const sr::Ref<SplineTracker> from = motion->get_Tracker();
    const sr::Ref<Spline> laneSpline = LaneSplineUnder(from, lane);
    const sr::Ref<OrvanEngine::Transform> instance = reticulePool->Spawn(reticulePrefab->get_transform());
    reticulePool->Despawn(instance, reticuleLifetime);
    TakeSide(lane);
    const sr::Ref<OrvanEngine::Transform> arm = Side == 1 ? rightArm : leftArm;
    const sr::Ref<Reticule> reticule = instance->GetComponent<Reticule>();
    reticule->Launch(from, laneSpline, arm->get_position(), reticuleHeight, reticuleSpeed, reticuleSpin);
    reticule->firedBy = sr::Ref<BossAimingAttack>(this);
    reticule->lane = lane;
    reticule->firedAtHero = lane == HeroLane();
    if (const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker(); hero != nullptr)
        reticule->Judge(hero->get_transform()->get_position());
    firedLanes->Add(lane);
    return reticule;
}

void BossAimingAttack::RecordOutcome(const sr::Ref<Reticule>& reticule) {
    const Reticule::Outcome outcome = reticule->get_Outcome();
    const char* what = outcome == Reticule::Outcome::Hit      ? "hit"
                       : outcome == Reticule::Outcome::Dodged ? "dodged"
                       : outcome == Reticule::Outcome::Missed ? "missed"
                                                              : nullptr;
    if (what == nullptr) return;
    shotOutcomes->Add(sr::Str("frame=" + std::to_string(OrvanEngine::Time::get_frameCount()) + " " + what + " lane " +
                              std::to_string(reticule->lane)));
}

void BossAimingAttack::OnDisable() {
    StopAllCoroutines();
    if (const sr::Ref<BossAnimator> animator = GetComponent<BossAnimator>(); animator != nullptr) animator->Restart();
}

float BossAimingAttack::DisobeyChance(int32_t springs) const {
    return std::clamp(static_cast<float>(springs) / static_cast<float>(springsForFullChance), minDisobeyChance,
                      maxDisobeyChance);
}

int32_t BossAimingAttack::NextLane(const sr::Ref<System::Random>& random, int32_t lastLane, int32_t laneCount) {
    int32_t lane = random->Next(0, 3);
    if (lane == lastLane) lane = (lane + random->Next(1, 3)) % laneCount;
    return lane;
}

}  // namespace Game
