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

}  // namespace Game
