#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Framework/GameFlowManager.h"
#include "Game/Rings/RingGroups.h"
#include "Game/Track/TrackTrigger.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

namespace RingGroupNames {
// The summary's line of each collected ring that stood above its track's
// ring height (a trail's ring over a jump): its frame and lift.
inline constexpr std::string_view LiftedCollectedKey = "rings collected on a jump";
}  // namespace RingGroupNames

class RingGroup : public System::Object {
    SR_CLASS(RingGroup, System::Object);

public:
    // A ring this far above its track's ring height counts as lifted.
    static constexpr float kLiftedRing = 0.5f;
    enum Flag : int32_t {
        kCollected = 1 << 0,
        kReserved = 1 << 1,
        kTrackLine = 1 << 2,
        kMagnet = 1 << 3,
        kTagEmptied = 1 << 4,
        kPassReported = 1 << 5,
    };
    static constexpr int32_t kTagCount = 32;
    static constexpr int32_t kReservedCapacity = 10;
    static constexpr float kNoDistance = 100000000.f;

    SR_STATIC_FIELD(int32_t, scatterTags) = 0;

    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<sr::Ref<Ring>>>, rings);
    SR_NONSERIALIZED_FIELD(int32_t, remaining) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, ringCount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, flags) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, tagCounts);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, anchor);
    SR_NONSERIALIZED_FIELD(float, radiusSq) = 0;
    SR_NONSERIALIZED_FIELD(float, maxDistance) = 0;
    SR_NONSERIALIZED_FIELD(float, minDistance) = kNoDistance;

    RingGroup() : RingGroup(kReservedCapacity, false) {}
    explicit RingGroup(bool reserved) : RingGroup(kReservedCapacity, reserved) {}
    RingGroup(int32_t capacity, bool reserved);

    void Reset();
    // The empty handle when every slot holds an active ring.
    RingHandle AddRing(const sr::Ref<OrvanEngine::GameObject>& parent, int32_t tags,
                       const OrvanEngine::Vector3& position, const OrvanEngine::Quaternion& rotation,
                       const OrvanEngine::Vector3& trackPosition, const OrvanEngine::Vector3& trackUp, float distance);
    sr::Ref<Ring> GetRing(int32_t i) const;
    void CollectRing(const sr::Ref<Ring>& ring);
    // Anchor and radius of the line in the draw root's space; track groups only.
    void Finalize();
    void Finalize(const sr::Ref<OrvanEngine::Transform>& drawRoot);
    // Drops rings whose parent is gone; reports the line once when the hero
    // is past its end with no tag emptied.
    void CheckPassed(float heroDistance);
    // Drops the active rings laid on `root` or under it (a track piece going
    // back to its pool); a track group left without rings is reset, free for
    // the next line. Answers the rings dropped.
    int32_t DropRingsUnder(const sr::Ref<OrvanEngine::Transform>& root);

    bool HasRemaining() const { return remaining > 0; }
    bool IsFree() const { return !Has(kReserved) && remaining <= 0; }
    bool Has(int32_t bit) const { return (flags & bit) != 0; }
    void Clear(int32_t bits) { flags &= ~bits; }
    void SetMagnetApplies(bool on) { Set(kMagnet, on); }
    void SetTrackLine(bool on) { Set(kTrackLine, on); }
    int32_t get_Capacity() const { return rings->Length(); }
    int32_t TagCount(int32_t bit) const { return (*tagCounts)[bit]; }

private:
    void Set(int32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }
};

}  // namespace Game
