#pragma once
// Rings are records, not game objects: a few groups made once hold them,
// the track templates fill the groups with lines along the track, the ring
// renderer draws them, the run statistics collect them, and three reserved
// groups take the rings that fly off the hero at a hit. Each ring of a line
// is entered in the run's trigger list so collection finds it by distance
// and lane.
#include <cstdint>
#include <string_view>

#include "Game/Framework/GameFlowManager.h"
#include "Game/Track/TrackTrigger.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class Ring : public System::Object {
    SR_CLASS(Ring, System::Object);

public:
    SR_NONSERIALIZED_FIELD(bool, active) = false;
    SR_NONSERIALIZED_FIELD(bool, collectedPending) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, position);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, localPosition);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Quaternion, rotation);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, parentObject);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, trackPosition);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, trackLocalPosition);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, trackUp);
    SR_NONSERIALIZED_FIELD(int32_t, tags) = 0;
    SR_NONSERIALIZED_FIELD(bool, attracted) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, attractStart);
    SR_NONSERIALIZED_FIELD(float, attractTime) = 0;
    SR_NONSERIALIZED_FIELD(bool, arrived) = false;

    void BeginAttraction() {
        attracted = true;
        attractStart = localPosition;
        attractTime = 0;
    }
    void AcknowledgeCollection() { collectedPending = false; }
};

class RingGroup;

// A ring and its group, or neither.
struct RingHandle {
    SR_STRUCT(RingHandle);

public:
    SR_FIELD(sr::Ref<RingGroup>, group);
    SR_FIELD(sr::Ref<Ring>, ring);

    bool IsValid() const { return group != nullptr && ring != nullptr; }
    static RingHandle Empty() { return {}; }
};

class RingGroup : public System::Object {
    SR_CLASS(RingGroup, System::Object);

public:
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

// A ring's place in the run's trigger list: it checks true while the ring
// can still be collected.
class RingTrackEntry : public TrackTrigger {
    SR_CLASS(RingTrackEntry, TrackTrigger);

public:
    static constexpr int32_t kKind = 256;

    SR_NONSERIALIZED_FIELD(sr::Ref<RingGroup>, group);
    SR_NONSERIALIZED_FIELD(sr::Ref<Ring>, ring);

    RingTrackEntry() = default;
    RingTrackEntry(TrackSide lane, const RingHandle& handle)
        : TrackTrigger(kKind, lane), group(handle.group), ring(handle.ring) {}

    bool Check() override;
    sr::Ref<System::String> ToString() const override;
};

class RingGroupManager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RingGroupManager, OrvanEngine::ScriptBehaviour);

public:
    using GroupArray = sr::Array<sr::Ref<RingGroup>>;
    static constexpr int32_t kReservedGroups = 3;
    enum Flag : int32_t { kIdle = 1, kRunning = 2 };

    SR_FIELD(int32_t, trackGroupCount) = 5;
    SR_FIELD(int32_t, groupCapacity) = 20;
    SR_FIELD(float, ringHeight) = 0.8f;
    SR_FIELD(float, lineSpacing) = 2.f;
    SR_NONSERIALIZED_FIELD(int32_t, flags) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<GroupArray>, groups);
    SR_NONSERIALIZED_FIELD(int32_t, reservedTaken) = 0;

    // The manager of the running scene, or none.
    SR_STATIC_FIELD(sr::Ref<RingGroupManager>, Current);

    sr::Ref<RingGroup> FindFreeGroup() const;
    sr::Ref<RingGroup> TakeReservedGroup();
    void ResetAll();
    sr::Ref<GroupArray> get_Groups() const { return groups; }
    int32_t get_GroupCapacity() const { return groupCapacity; }
    float get_LineSpacing() const { return lineSpacing; }
    float get_RingHeight() const { return ringHeight; }

    // Builds the groups; Awake does it for a scene's manager.
    void Build();
    // The draw root's transform, or none before the track laid its root.
    static sr::Ref<OrvanEngine::Transform> FindDrawRoot();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnDisable);
    SR_METHOD(OnGameFlowStateAnnounced);
    SR_METHOD(OnTrackSectionStarted);
    SR_METHOD(OnGameFlowStateSettled);

    void Awake();
    void OnDestroy();
    void OnDisable() { flags &= kIdle; }
    void OnGameFlowStateAnnounced(GameFlowState) { RunReset(); }
    void OnTrackSectionStarted(float, int32_t, int32_t, int32_t) { RunReset(); }
    void OnGameFlowStateSettled(GameFlowState) { PassCheck(); }
    void RunReset();
    void PassCheck();
};

}  // namespace Game
