#include "Game/Rings/RingGroup.h"

#include <algorithm>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/ObjectNames.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Rings/RingGroups.h"
#include "Game/Rings/RingGroupManager.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include <string>

namespace Game {

using OrvanEngine::Vector3;

namespace {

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
    if (OrvanEngine::RunSummary::get_isRecording()) {
        // A ring a trail lifted onto the hero's jump: how far above its
        // track it stood.
        const sr::Ref<RingGroupManager> manager = RingGroupManager::Current;
        const float lift = Vector3::Dot(ring->position - ring->trackPosition, ring->trackUp) -
                           (manager != nullptr ? manager->get_RingHeight() : 0.f);
        if (lift > kLiftedRing)
            OrvanEngine::RunSummary::Append(sr::Str(RingGroupNames::LiftedCollectedKey),
                                            sr::Str("frame=" + std::to_string(OrvanEngine::Time::get_frameCount()) +
                                                    " lift=" + std::to_string(lift)));
    }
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

int32_t RingGroup::DropRingsUnder(const sr::Ref<OrvanEngine::Transform>& root) {
    if (Has(kReserved) || remaining <= 0 || root == nullptr) return 0;
    int32_t dropped = 0;
    for (const sr::Ref<Ring>& ring : *rings) {
        if (!ring->active) continue;
        sr::Ref<OrvanEngine::Transform> at = ring->parentObject != nullptr ? ring->parentObject->get_transform() : nullptr;
        while (at != nullptr && at.get() != root.get()) at = at->get_parent();
        if (ring->parentObject != nullptr && at == nullptr) continue;
        ring->active = false;
        --remaining;
        ++dropped;
    }
    if (dropped > 0 && remaining <= 0) Reset();
    return dropped;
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

}  // namespace Game
