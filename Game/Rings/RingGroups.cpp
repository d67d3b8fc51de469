#include "Game/Rings/RingGroups.h"
#include "Game/Framework/ObjectNames.h"

#include <algorithm>

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Vector3;

namespace {

constexpr std::string_view kEntryPrefix = "Ring ";

template<class Visit>
void ForEachTag(int32_t tags, Visit visit) {
    for (int32_t bit = 0; bit < RingGroup::kTagCount; ++bit)
        if ((uint32_t(tags) >> bit) & 1u) visit(bit);
}

}  // namespace

RingGroup::RingGroup(int32_t capacity, bool reserved)
    : rings(sr::Array<sr::Ref<Ring>>::New(capacity)),
      flags(kTrackLine | kMagnet | (reserved ? kReserved : 0)),
      tagCounts(sr::Array<int32_t>::New(kTagCount)) {
    for (int32_t i = 0; i < capacity; ++i) (*rings)[i] = sr::New<Ring>();
}

void RingGroup::Reset() {
    for (const sr::Ref<Ring>& ring : *rings) {
        ring->active = false;
        ring->collectedPending = false;
    }
    maxDistance = 0;
    minDistance = kNoDistance;
    remaining = 0;
    ringCount = 0;
    Clear(kCollected | kTagEmptied | kPassReported);
    for (int32_t& count : *tagCounts) count = 0;
    anchor = Vector3::get_zero();
    radiusSq = 0;
}

RingHandle RingGroup::AddRing(const sr::Ref<OrvanEngine::GameObject>& parent, int32_t tags, const Vector3& position,
                              const OrvanEngine::Quaternion& rotation, const Vector3& trackPosition,
                              const Vector3& trackUp, float distance) {
    auto slot = std::find_if(rings->begin(), rings->end(), [](const sr::Ref<Ring>& r) { return !r->active; });
    if (slot == rings->end()) return RingHandle::Empty();
    sr::Ref<Ring> ring = *slot;
    sr::Ref<OrvanEngine::Transform> space = parent != nullptr ? parent->get_transform() : nullptr;
    ring->collectedPending = false;
    ring->active = true;
    ring->position = position;
    ring->localPosition = space != nullptr ? space->InverseTransformPoint(position) : position;
    ring->rotation = rotation;
    ring->parentObject = parent;
    ring->trackPosition = trackPosition;
    ring->trackLocalPosition = space != nullptr ? space->InverseTransformPoint(trackPosition) : trackPosition;
    ring->trackUp = trackUp;
    ring->tags = tags;
    ring->attracted = false;
    ring->arrived = false;
    ++remaining;
    ++ringCount;
    ForEachTag(tags, [&](int32_t bit) { ++(*tagCounts)[bit]; });
    maxDistance = std::max(maxDistance, distance);
    minDistance = std::min(minDistance, distance);
    return RingHandle{sr::Ref<RingGroup>(this), ring};
}

sr::Ref<Ring> RingGroup::GetRing(int32_t i) const {
    return i >= 0 && i < rings->Length() ? (*rings)[i] : nullptr;
}

void RingGroup::CollectRing(const sr::Ref<Ring>& ring) {
    ring->active = false;
    ring->collectedPending = true;
    --remaining;
    ForEachTag(ring->tags, [&](int32_t bit) {
        if ((*tagCounts)[bit]-- == 1) flags |= kTagEmptied;
    });
    flags |= kCollected;
}

void RingGroup::Finalize() { Finalize(RingGroupManager::FindDrawRoot()); }

void RingGroup::Finalize(const sr::Ref<OrvanEngine::Transform>& drawRoot) {
    if (Has(kReserved) || remaining <= 0) return;
    auto local = [&](const sr::Ref<Ring>& ring) {
        return drawRoot != nullptr ? drawRoot->InverseTransformPoint(ring->position) : ring->position;
    };
    Vector3 sum = Vector3::get_zero();
    for (const sr::Ref<Ring>& ring : *rings)
        if (ring->active) sum = sum + local(ring);
    anchor = sum / float(remaining);
    radiusSq = 0;
    for (const sr::Ref<Ring>& ring : *rings)
        if (ring->active) radiusSq = std::max(radiusSq, (local(ring) - anchor).get_sqrMagnitude());
}

void RingGroup::CheckPassed(float heroDistance) {
    if (!Has(kTrackLine) || remaining <= 0) return;
    remaining = 0;
    for (const sr::Ref<Ring>& ring : *rings) {
        if (!ring->active) continue;
        if (ring->parentObject == nullptr) {
            ring->active = false;
            continue;
        }
        ++remaining;
    }
    if (heroDistance <= maxDistance || Has(kTagEmptied) || Has(kPassReported)) return;
    flags |= kPassReported;
    EventBus::Send<Events::RingLinePassed>(ringCount, minDistance, maxDistance);
}

bool RingTrackEntry::Check() { return ring != nullptr && ring->active && !ring->collectedPending && !ring->arrived; }

sr::Ref<System::String> RingTrackEntry::ToString() const {
    return sr::Str(kEntryPrefix) + TrackTrigger::ToString();
}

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
    EventBus::Listen<Events::TrackSectionStarted>(sr::Ref<System::Object>(this));
    EventBus::Listen<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this), EventBusPriority(4));
    Build();
    Current = sr::Ref<RingGroupManager>(this);
}

void RingGroupManager::OnDestroy() {
    EventBus::Unlisten<Events::GameFlowStateAnnounced>(sr::Ref<System::Object>(this));
    EventBus::Unlisten<Events::TrackSectionStarted>(sr::Ref<System::Object>(this));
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
