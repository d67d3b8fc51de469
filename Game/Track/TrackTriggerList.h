#pragma once
// The triggers laid along the track, kept in a float-keyed tree by
// distance: the readers ask for the ones in a closed range of distances,
// filtered by kind bits and, when given, by side. The tree is rebuilt
// balanced every 16 adds and whenever the triggers behind a distance are
// dropped. Triggers of the tutorial's kinds are handed to the tutorial as
// they are added.
#include <cstdint>
#include <functional>

#include "Game/Framework/Containers/FloatKeyTree.h"
#include "Game/Track/TrackTrigger.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class TrackTriggerList : public System::Object {
    SR_CLASS(TrackTriggerList, System::Object);

public:
    using TriggerList = System::Collections::Generic::List<sr::Ref<TrackTrigger>>;
    using Tree = FloatKeyTree<sr::Ref<TrackTrigger>>;

    static constexpr int32_t kBalanceEvery = 16;

    // The tutorial's gate for the trigger, or none.
    sr::Ref<System::Object> Add(const sr::Ref<TrackTrigger>& trigger, const sr::Ref<System::String>& label,
                                const sr::Ref<System::Object>& payload, float distance);
    // Drops every trigger at or before the distance and rebuilds the rest
    // balanced.
    void RemoveBefore(float distance);

    void Collect(const sr::Ref<TriggerList>& list, float from, float to) const;
    void CollectMatching(int32_t mask, const sr::Ref<TriggerList>& list, float from, float to) const;
    void CollectMatching(int32_t mask, TrackSide value, const sr::Ref<TriggerList>& list, float from,
                         float to) const;
    void CollectMatchingInto(int32_t mask, TrackSide value, sr::Ref<TriggerList>& list, float from,
                             float to) const;
    // Whether any trigger in the range sharing a bit with the mask (and, when
    // given, of the side) checks true.
    bool CheckRange(int32_t mask, float from, float to) const;
    bool CheckRange(int32_t mask, TrackSide value, float from, float to) const;
    bool CheckAround(int32_t mask, float centre, float halfWidth) const {
        return CheckRange(mask, centre - halfWidth, centre + halfWidth);
    }

    int32_t get_Count() const { return Count; }
    int32_t get_AddsSinceBalance() const { return AddsSinceBalance; }
    int32_t get_Balances() const { return Balances; }
    // Each trigger in distance order with its distance.
    void ForEach(const std::function<void(float, const sr::Ref<TrackTrigger>&)>& visit) const;
    const sr::Ref<Tree>& get_Tree() const noexcept { return Entries; }

private:
    using Filter = std::function<bool(const sr::Ref<TrackTrigger>&)>;
    // Visits the triggers in [from, to] that pass the filter, in distance
    // order (those of one distance in the order they were added).
    void Walk(float from, float to, const Filter& filter,
              const std::function<void(float, const sr::Ref<TrackTrigger>&)>& visit) const;
    void Fill(const sr::Ref<TriggerList>& list, float from, float to, const Filter& filter) const;
    bool CheckWith(float from, float to, const Filter& filter) const;

    SR_PRIVATE_FIELD(int32_t, AddsSinceBalance) = 0;
    SR_PRIVATE_FIELD(int32_t, Balances) = 0;
    SR_PRIVATE_FIELD(int32_t, Count) = 0;
    SR_PRIVATE_FIELD(sr::Ref<Tree>, Entries) = Tree::New();
};

}  // namespace Game
