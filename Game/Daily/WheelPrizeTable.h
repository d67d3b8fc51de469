#pragma once
// The data and dice of the eight-segment prize wheel: the prize list and
// the random-item pool set in the scene, the eight segment weights (they
// sum to 100) and the pending big prize shown on segment 0. Its own
// generator is seeded once a day (plus the wheel's saved offset) so that a
// day's draws repeat; where a spin stops is rolled with the engine's
// random range.
#include <cstdint>

#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class WheelPrizeTable : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(WheelPrizeTable, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using ItemRef = sr::Ref<StoreItem>;
    using IdArray = sr::Array<StringRef>;
    using IntArray = sr::Array<int32_t>;
    using BoolArray = sr::Array<bool>;
    using IntList = System::Collections::Generic::List<int32_t>;
    using ItemArray = sr::Array<ItemRef>;
    static constexpr int32_t kSegmentCount = 8;
    // Draws that must find an acceptable entry give up after this many
    // tries and take the first acceptable one in list order.
    static constexpr int32_t kMaxDrawAttempts = 64;

    SR_FIELD(StringRef, randomEntryId);
    SR_FIELD(sr::Ref<IdArray>, poolIds);
    SR_NONSERIALIZED_FIELD(sr::Ref<IntList>, poolUses);
    SR_FIELD(sr::Ref<IntArray>, poolAmounts);
    SR_FIELD(sr::Ref<BoolArray>, poolAllowed);
    SR_FIELD(sr::Ref<IntArray>, poolChances);
    SR_FIELD(sr::Ref<IdArray>, prizeIds);
    SR_FIELD(sr::Ref<IntArray>, prizeAmounts);
    SR_FIELD(sr::Ref<IntArray>, prizeWeights);
    SR_FIELD(sr::Ref<IntArray>, prizeChances);
    SR_NONSERIALIZED_FIELD(int32_t, pendingChance) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, pendingPoolChance) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<IntArray>, segmentWeights);
    SR_NONSERIALIZED_FIELD(sr::Ref<BoolArray>, prizeAvailable);
    SR_NONSERIALIZED_FIELD(int32_t, availableCount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, lockedCharacterCount) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, pendingId);
    SR_NONSERIALIZED_FIELD(int32_t, pendingAmount) = 1;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Random>, random);
    SR_NONSERIALIZED_FIELD(bool, pendingFromPool) = false;

    SR_STATIC_FIELD(sr::Ref<WheelPrizeTable>, Instance);

    void Construct() override;

    void SeedRandom();
    void ResetPoolUses();
    void ClearPoolUse(int32_t index);
    int32_t IndexOfPoolItem(const StringRef& id) const;
    void RefreshAvailability();
    void ComputeAvailability(bool defaultAvailable);
    ItemRef RollPendingPrize(int32_t& amount, bool fromPrizeList);
    ItemRef PickPoolItem(int32_t& index);
    int32_t RollSegment();
    sr::Ref<ItemArray> BuildSegmentItems(const ItemRef& pending);
    int32_t GetPrizeAmount(const ItemRef& item) const;
    void RefreshPendingAmount();
    void ResetSegmentWeights();
    void LoadSegmentWeights(const StringRef& text);
    StringRef FormatSegmentWeights() const;
    void LoadPendingPrize(const StringRef& text);
    StringRef FormatPendingPrize() const;

    static int32_t PendingSource();
    static int32_t CurrentPrizeSource();
    static void ReplaceId(const StringRef& oldId, const StringRef& newId);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnStoreReady);
    void Awake();
    void OnDestroy();
    void OnStoreReady() { RefreshPendingAmount(); }

    int32_t PoolLength() const { return poolIds != nullptr ? poolIds->Length() : 0; }
    // A pool position whose entry may stand in for the random entry, drawn
    // until one is; the first such position (0 when none) after too many.
    int32_t DrawAllowedPoolPosition();
    static ItemRef ItemOf(const StringRef& id) { return Store::GetItem(id); }
};

}  // namespace Game
