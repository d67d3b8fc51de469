#include "Game/Hero/SpringTargetsState.h"

#include <cstdio>
#include <string>

#include "Game/Boosts/PowerupGenerator.h"  // UpgradeLevelTable::GrantRingBonus
#include "Game/Framework/EventBus.h"
#include "Game/Framework/ObjectNames.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/SpringDescentState.h"
#include "Game/Hero/SpringFlightStates.h"
#include "Game/Online/ContentPacks/CharacterTokenTracker.h"
#include "Game/Track/TrackGenerator.h"
#include "Platform/ScriptRuntime/Random.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/RaycastHit.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

using namespace OrvanEngine;

namespace Game {

namespace {

void ReportTargetsMoment(const std::string& what) {
    if (!RunSummary::get_isRecording()) return;
    RunSummary::Append(sr::Str(SpringTargetsState::ReportKey),
                       sr::Str("frame=" + std::to_string(Time::get_frameCount()) + " " + what));
}

std::string TargetsThreePlaces(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", double(value));
    return text;
}

}  // namespace

SpringTargetsState::SpringTargetsState(bool aborted, const sr::Ref<CharacterMotion>& motion)
    : AirborneMotionState(motion), aborted(aborted), targets(TargetList::New()) {
    rayCamera = GameObject::Find(sr::Str(ObjectNames::TargetsCameraObject));
    blockCamera = GameObject::FindWithTag(sr::Str(TargetsCameraTag));
    if (const sr::Ref<GameObject> host = GameObject::Find(sr::Str(ObjectNames::TrackHostObject)); host != nullptr)
        trackGenerator = host->GetComponent<TrackGenerator>();
}

void SpringTargetsState::Subscribe() {
    AirborneMotionState::Subscribe();
    EventBus::Listen<Events::SpawnSpringTargets>(sr::Ref<System::Object>(this));
}

int32_t SpringTargetsState::LayerBit(std::string_view layer) {
    // An unnamed layer masks nothing.
    const int32_t number = LayerMask::NameToLayer(sr::Str(layer));
    return number >= 0 && number < 32 ? int32_t(1u << number) : 0;
}

void SpringTargetsState::SetPendingSpawn(Vector3 position, Vector3 lookAt) {
    pendingSpawn = true;
    pendingPosition = position;
    pendingLookAt = lookAt;
}

void SpringTargetsState::SetTrackHidden(bool hidden) {
    if (trackGenerator != nullptr) trackGenerator->SetTrackHidden(hidden);
}

void SpringTargetsState::Enter() {
    targetMask = LayerBit(PieceSourceLayer);
    blockMask = LayerBit(TapBlockerLayer);
    targets->Clear();
    finished = rewarded = false;
    hitCount = 0;
    hideDelay = kHideDelay;
    spawned = false;
    CaptureFlatForward();
    EventBus::Send<Events::TargetsGameStarted>();
    SetTrackHidden(true);
    if (pendingSpawn) {
        pendingSpawn = false;
        Spawn(pendingPosition, pendingLookAt);
    }
    entered = true;
}

void SpringTargetsState::OnSpawnSpringTargets(float x, float y, float z, float lookX, float lookY, float lookZ) {
    if (!entered) return;
    pendingSpawn = false;
    Spawn(Vector3(x, y, z), Vector3(lookX, lookY, lookZ));
}

void SpringTargetsState::Spawn(Vector3 position, Vector3 lookAt) {
    DespawnAll();
    pool = SpringTargetPool::Get();
    if (pool != nullptr)
        targetPrefab = pool->GetPrefab(sr::Str(CharacterTokenTracker::IsCharacter9Unlocked()
                                                   ? SpringTargetPool::TargetPrefabNameAlt
                                                   : SpringTargetPool::TargetPrefabName));
    // Without targets to tap the game is over at once, with no hit: left
    // waiting for them, the hero would hang at the apex for good.
    if (pool == nullptr || targetPrefab == nullptr) {
        spawned = true;
        ReportTargetsMoment("shown 0");
        return;
    }
    root = GameObject::Create(sr::Str(TargetsRootName));
    const sr::Ref<Transform> frame = root->get_transform();
    frame->set_position(position);
    frame->LookAt(lookAt);
    for (int32_t i = 0; i < kTargets; ++i) {
        const sr::Ref<Transform> instance = pool->Spawn(targetPrefab);
        if (instance == nullptr) continue;
        Vector3 place;
        for (int32_t attempt = 0; attempt < 5; ++attempt) {
            const float radius = Random::Range(3.f, 4.f);
            const float angle = Random::Range(30.f, 150.f) * Mathf::Deg2Rad;
            const float height = Random::Range(-4.f, 4.5f);
            place = Vector3(radius * Mathf::Cos(angle), height, radius * Mathf::Sin(angle) + 3.f);
            bool apart = true;
            for (const sr::Ref<SpringTarget>& other : *targets)
                apart = apart && Vector3::Distance(place, other->get_transform()->get_localPosition()) >= 3.f;
            if (apart) break;
        }
        instance->set_parent(frame);
        instance->set_localScale(Vector3(1, 1, 1));
        instance->set_localRotation(Quaternion::get_identity());
        instance->set_localPosition(place);
        const sr::Ref<SpringTarget> target = instance->GetComponent<SpringTarget>();
        if (target == nullptr) continue;
        target->Launch(float(i) * 0.25f, 12.f);
        targets->Add(target);
    }
    spawned = true;
    reportedTappable = 0;
    ReportTargetsMoment("shown " + std::to_string(targets->get_Count()));
}

void SpringTargetsState::ReportTappable() {
    if (!RunSummary::get_isRecording()) return;
    const sr::Ref<Camera> camera = rayCamera != nullptr ? rayCamera->GetComponent<Camera>() : nullptr;
    for (int32_t i = 0; i < targets->get_Count() && i < 31; ++i) {
        const sr::Ref<SpringTarget>& target = (*targets)[i];
        if ((reportedTappable & (1 << i)) != 0 || target == nullptr || !target->IsTappable()) continue;
        reportedTappable |= 1 << i;
        std::string where;
        if (camera != nullptr) {
            const Vector3 seen = camera->WorldToViewportPoint(target->get_transform()->get_position());
            where = " at " + TargetsThreePlaces(seen.x) + "," + TargetsThreePlaces(1.f - seen.y);
        }
        ReportTargetsMoment("target " + std::to_string(i) + " tappable" + where);
    }
}

int32_t SpringTargetsState::HitCode(int32_t hitsBefore) {
    static constexpr int32_t kCodes[] = {2, 3, 1, 0};
    return kCodes[hitsBefore % 4];
}

void SpringTargetsState::Tap(Vector3 screenPoint) {
    RaycastHit hit;
    if (blockCamera != nullptr) {
        const sr::Ref<Camera> camera = blockCamera->GetComponent<Camera>();
        if (camera != nullptr && Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, kRayLength, blockMask))
            return;
    }
    const sr::Ref<Camera> camera = rayCamera != nullptr ? rayCamera->GetComponent<Camera>() : nullptr;
    if (camera == nullptr || !Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, kRayLength, targetMask))
        return;
    const sr::Ref<Collider> collider = hit.get_collider();
    const sr::Ref<SpringTarget> target = collider != nullptr ? collider->GetComponent<SpringTarget>() : nullptr;
    if (target == nullptr || !target->IsTappable()) return;
    target->Hit();
    EventBus::Send<Events::MotionStepReached>(HitCode(hitCount));
    ReportTargetsMoment("hit " + std::to_string(hitCount + 1) + " code " + std::to_string(HitCode(hitCount)));
    ++hitCount;
}

void SpringTargetsState::Update() {
    // The game ends once; the miss is told then, not every frame after.
    if (spawned && !finished) {
        bool gone = true;
        for (const sr::Ref<SpringTarget>& target : *targets) gone = gone && target->IsGone();
        if (gone) {
            finished = true;
            if (hitCount == 0) EventBus::Send<Events::TrickGestureMissed>();
        }
    }
    if (hideDelay > 0) {
        hideDelay -= Time::get_deltaTime();
        if (hideDelay <= 0) SetTrackHidden(true);
    }
    if (spawned) ReportTappable();
    if (Input::GetMouseButtonDown(0)) Tap(Input::get_mousePosition());
}

int32_t SpringTargetsState::Reward() {
    if (hitCount < 4) return 10;
    const float r = Random::Range(0.f, 1.f);
    return r < 0.2f ? 100 : r < 0.5f ? 50 : 20;
}

TransformPose SpringTargetsState::GetPose(CharacterMotionContext context) {
    if (finished) {
        if (!rewarded) {
            // The special character's game: without him no hit pays.
            if (hitCount > 0 && CharacterTokenTracker::IsCharacter9Unlocked()) {
                const int32_t reward = Reward();
                UpgradeLevelTable::GrantRingBonus(reward);
                EventBus::Send<Events::TargetsRewarded>();
                ReportTargetsMoment("reward " + std::to_string(reward));
            } else {
                ReportTargetsMoment("no reward, hits " + std::to_string(hitCount) +
                       (hitCount > 0 ? ", the special character locked" : ""));
            }
            rewarded = true;
        }
        if (aborted) {
            SetTrackHidden(false);
            EventBus::Send<Events::TargetsGameEnded>();
            ReportTargetsMoment("ended, hits " + std::to_string(hitCount));
            LeaveForDescent(context.Machine);
        }
    }
    return context.Pose;
}

void SpringTargetsState::DespawnAll() {
    for (const sr::Ref<SpringTarget>& target : *targets) {
        if (target == nullptr) continue;
        target->get_transform()->set_parent(nullptr);
        if (pool != nullptr) pool->Despawn(target->get_transform());
    }
    targets->Clear();
    if (root != nullptr) OrvanEngine::Object::Destroy(root);
    root = nullptr;
}

void SpringTargetsState::Exit() {
    SetTrackHidden(false);
    DespawnAll();
    entered = false;
}

void SpringTargetsState::LeaveForDescent(const sr::Ref<CharacterMotionStateMachine>& machine) {
    DespawnAll();
    RequestOn(machine, Create<SpringDescentState>(SpringDescentState::kStart, motion));
}

}  // namespace Game
