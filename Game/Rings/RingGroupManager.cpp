#include "Game/Rings/RingGroupManager.h"

#include <algorithm>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowRunReport.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/ObjectNames.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Rings/RingGroup.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Vector3;

sr::Ref<OrvanEngine::Transform> RingGroupManager::FindDrawRoot() {
    sr::Ref<OrvanEngine::GameObject> root = OrvanEngine::GameObject::Find(sr::Str(ObjectNames::TrackPiecesRootObject));
    return root != nullptr ? root->get_transform() : nullptr;
}

void RingGroupManager::Build() {
    groups = GroupArray::New(trackGroupCount + kReservedGroups);
    for (int32_t i = 0; i < groups->Length(); ++i) {
        (*groups)[i] = sr::New<RingGroup>(groupCapacity, i >= trackGroupCount);
        (*groups)[i]->Reset();
    }
    reservedTaken = 0;
    flags |= kIdle;
}

void RingGroupManager::Awake() {
    EventBus::Listen<Events::GameFlowStateAnnounced>(sr::Ref<System::Object>(this));
    EventBus::Listen<Events::HeroPaceChanged>(sr::Ref<System::Object>(this));
    EventBus::Listen<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this), EventBusPriority(4));
    Build();
    Current = sr::Ref<RingGroupManager>(this);
}

void RingGroupManager::OnDestroy() {
    EventBus::Unlisten<Events::GameFlowStateAnnounced>(sr::Ref<System::Object>(this));
    EventBus::Unlisten<Events::HeroPaceChanged>(sr::Ref<System::Object>(this));
    EventBus::Unlisten<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this));
    if (Current.get() == this) Current = nullptr;
}

sr::Ref<RingGroup> RingGroupManager::FindFreeGroup() const {
    if (groups == nullptr) return nullptr;
    for (const sr::Ref<RingGroup>& group : *groups)
        if (!group->Has(RingGroup::kReserved) && !group->HasRemaining()) return group;
    return nullptr;
}

sr::Ref<RingGroup> RingGroupManager::TakeReservedGroup() {
    if (groups == nullptr || reservedTaken >= kReservedGroups) return nullptr;
    return (*groups)[trackGroupCount + reservedTaken++];
}

void RingGroupManager::ResetAll() {
    if (groups == nullptr) return;
    for (const sr::Ref<RingGroup>& group : *groups) group->Reset();
}

void RingGroupManager::ReleaseRingsUnder(const sr::Ref<OrvanEngine::Transform>& root) {
    if (groups == nullptr) return;
    for (const sr::Ref<RingGroup>& group : *groups) group->DropRingsUnder(root);
}

// A zone begins (the hero's pace record; its values are not needed): every
// group starts again, as at a run's start.
void RingGroupManager::OnHeroPaceChanged(sr::Ref<System::Object>) {
    int32_t busy = 0;
    if (groups != nullptr)
        for (const sr::Ref<RingGroup>& group : *groups) busy += group->HasRemaining() ? 1 : 0;
    RunReset();
    FlowRunReport::NoteSectionStart("ring groups: reset, " + std::to_string(busy) + " with rings");
}

void RingGroupManager::RunReset() {
    ResetAll();
    flags = (flags & ~(kIdle | kRunning)) | kRunning;
}

void RingGroupManager::PassCheck() {
    if ((flags & kIdle) != 0 || groups == nullptr) return;
    sr::Ref<CharacterSplineTracker> tracker = PlayerCharacter::get_SplineTracker();
    const float heroDistance = tracker != nullptr ? tracker->get_TrackDistance() : 0.f;
    for (const sr::Ref<RingGroup>& group : *groups) group->CheckPassed(heroDistance);
}

}  // namespace Game
