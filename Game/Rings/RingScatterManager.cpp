#include "Game/Rings/RingScatterManager.h"

#include <algorithm>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/ObjectNames.h"
#include "Game/HUD/HudServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/RunStats.h"
#include "Game/Rings/RigidbodyScatterBody.h"
#include "Game/Rings/RingGroup.h"
#include "Game/Rings/RingGroupManager.h"
#include "Game/Rings/RingGroups.h"
#include "Game/Rings/RingScatter.h"
#include "Game/Rings/ScatterBody.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

void RingScatterManager::Awake() {
    Init();
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::HeroHit>(self, EventBusPriority(0));
    EventBus::Listen<Events::RunStarted>(self);
    EventBus::Listen<Events::HeroStateExited>(self);
}

void RingScatterManager::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    if (scatterGroups == nullptr) return;
    for (const sr::Ref<ScatterGroup>& group : *scatterGroups)
        for (const sr::Ref<ScatterBody>& body : *group->bodies) EventBus::RemoveAllListeners(sr::Ref<System::Object>(body));
}

void RingScatterManager::Init() {
    rings = get_gameObject()->GetComponent<RingGroupManager>();
    const bool physics = DeviceFeatureTable::IsFeatureEnabled(RingScatterNames::PhysicsFeature);
    scatterGroups = GroupArray::New(groupCount);
    for (int32_t g = 0; g < groupCount; ++g) {
        auto group = sr::New<ScatterGroup>();
        group->groupObject = bodyPrefab != nullptr ? Object::Instantiate(bodyPrefab)
                                                   : GameObject::Create(sr::Str("ScatterGroup"));
        group->bodies = ScatterGroup::BodyList::New();
        CreateBodies(group, physics);
        group->ringGroup = rings != nullptr ? rings->TakeReservedGroup() : nullptr;
        if (group->ringGroup != nullptr) group->ringGroup->Clear(RingGroup::kTrackLine | RingGroup::kMagnet);
        group->flags = 0;
        (*scatterGroups)[g] = group;
    }
}

void RingScatterManager::CreateBodies(const sr::Ref<ScatterGroup>& group, bool physics) {
    const int32_t capacity = rings != nullptr ? rings->get_GroupCapacity() : maxRingsPerGroup;
    const int32_t count = std::min(capacity, maxRingsPerGroup);
    sr::Ref<Rigidbody> first = physics ? group->groupObject->GetComponentInChildren<Rigidbody>() : nullptr;
    for (int32_t i = 0; i < count; ++i) {
        sr::Ref<ScatterBody> body;
        if (first != nullptr) {
            sr::Ref<GameObject> bodyObject = first->get_gameObject();
            if (i > 0) {
                bodyObject = Object::Instantiate(bodyObject);
                bodyObject->get_transform()->set_parent(first->get_transform()->get_parent());
            }
            body = sr::New<RigidbodyScatterBody>(bodyObject);
        } else {
            body = sr::New<KinematicScatterBody>(group->groupObject);
        }
        body->partName = launchPartName;
        body->Listen();
        group->bodies->Add(body);
        body->SetActive(false);
    }
}

sr::Ref<ScatterGroup> RingScatterManager::ChooseGroup() const {
    sr::Ref<ScatterGroup> oldest;
    for (const sr::Ref<ScatterGroup>& group : *scatterGroups) {
        if (!group->Has(ScatterGroup::kActive)) return group;
        if (oldest == nullptr || group->elapsed > oldest->elapsed) oldest = group;
    }
    return oldest;
}

void RingScatterManager::OnHeroHit() {
    const int32_t held = RunStats::get_CounterH();
    if (held > 0 && scatterGroups != nullptr && scatterGroups->Length() > 0) Scatter(ChooseGroup(), held);
}

int32_t RingScatterManager::Scatter(const sr::Ref<ScatterGroup>& group, int32_t held) {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    Vector3 forward = Vector3::get_forward();
    if (hero != nullptr && hero->get_Tracker() != nullptr) {
        sr::Ref<SplineTracker> ahead = hero->get_Tracker()->Clone();
        ahead->Advance(kLookAhead);
        forward = ahead->ComputePose().rotation * Vector3::get_forward();
    }
    const sr::Ref<RingGroup>& ringGroup = group->ringGroup;
    if (ringGroup == nullptr) return 0;
    ringGroup->Reset();
    ringGroup->Clear(RingGroup::kMagnet);
    group->elapsed = 0;
    group->flags |= ScatterGroup::kSnap | ScatterGroup::kActive;
    const Vector3 origin = anchorObject != nullptr ? anchorObject->get_transform()->InverseTransformPoint(Vector3())
                                                   : Vector3::get_zero();
    group->groupObject->get_transform()->set_position(origin);
    group->groupObject->get_transform()->set_localPosition(origin);
    const int32_t n = std::min({held, ringGroup->get_Capacity(), group->bodies->get_Count()});
    const float speed = hero != nullptr ? hero->get_TrackerSpeed() : 0.f;
    const sr::Ref<GameObject> parent = hero != nullptr ? hero->get_gameObject() : nullptr;
    for (int32_t i = 0; i < n; ++i) {
        const sr::Ref<ScatterBody>& body = (*group->bodies)[i];
        body->SetActive(true);
        body->Launch(speed, forward);
        ringGroup->AddRing(parent, RingGroup::scatterTags, body->GetPosition(),
                           Quaternion::Euler(0, Random::Range(0.f, 360.f), 0), Vector3(), Vector3(), 0);
    }
    if (scatterClip != nullptr) GameAudioManager::PlaySfx(scatterClip, false);
    return n;
}

void RingScatterManager::Update() { StepGroups(Time::get_deltaTime()); }

void RingScatterManager::StepGroups(float deltaTime) {
    if (scatterGroups == nullptr) return;
    for (const sr::Ref<ScatterGroup>& group : *scatterGroups) {
        if (!group->Has(ScatterGroup::kActive) || group->ringGroup == nullptr) continue;
        group->elapsed += deltaTime;
        for (int32_t i = 0; i < group->ringGroup->ringCount && i < group->bodies->get_Count(); ++i) {
            (*group->bodies)[i]->Step();
            const sr::Ref<Ring> ring = group->ringGroup->GetRing(i);
            const Vector3 target = (*group->bodies)[i]->GetPosition();
            ring->position = group->Has(ScatterGroup::kSnap) ? target
                                                             : Vector3::Lerp(ring->position, target, deltaTime * kFollowRate);
        }
        group->flags &= ~ScatterGroup::kSnap;
        if (!group->Has(ScatterGroup::kFrozen) && group->elapsed > lifetime) End(group);
    }
}

void RingScatterManager::End(const sr::Ref<ScatterGroup>& group) {
    for (const sr::Ref<ScatterBody>& body : *group->bodies) body->SetActive(false);
    group->ringGroup->Reset();
    group->flags &= ~ScatterGroup::kActive;
}

void RingScatterManager::SetFrozen(bool frozen) {
    if (scatterGroups == nullptr) return;
    for (const sr::Ref<ScatterGroup>& group : *scatterGroups)
        group->flags = frozen ? (group->flags | ScatterGroup::kFrozen) : (group->flags & ~ScatterGroup::kFrozen);
}

void RingScatterManager::OnRunStarted() {
    if (anchorObject == nullptr) anchorObject = GameObject::Find(sr::Str(ObjectNames::TrackPiecesRootObject));
    SetFrozen(false);
}

}  // namespace Game
