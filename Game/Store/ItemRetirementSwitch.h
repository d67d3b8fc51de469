#pragma once
// Game setting 20 withdraws the item of upgrade row 0: once the settings,
// the store and the prize table have each reported, its store items are
// marked unavailable and the reward tables draw other items in its place;
// at the next session sync every unit the player holds becomes a unit of
// the second currency, and a page of the pages screen says so.
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class ItemRetirementSwitch : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ItemRetirementSwitch, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using Ids = sr::Ref<sr::Array<StringRef>>;
    static constexpr int32_t kRow = 0;
    static constexpr int32_t kCurrencySource = 10;
    static constexpr int32_t kPage = 15;
    static constexpr int32_t kSettingsSeen = 1, kStoreReady = 2, kPrizesReady = 4;

    SR_NONSERIALIZED_FIELD(int32_t, readyFlags) = 0;
    // The four store items withdrawn; the daily table's two swaps (old,
    // new in turn); the prize table's one swap.
    SR_FIELD(Ids, retiredItemIds);
    SR_FIELD(Ids, dailySwaps);
    SR_FIELD(Ids, prizeSwap);

    void ApplyStoreChange();
    void ApplyPickerChange();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSettingsLoaded);
    SR_METHOD(OnStoreReady);
    SR_METHOD(OnPrizeTableReady);
    SR_METHOD(OnSessionSyncRequested);
    void Awake();
    void OnDestroy();
    void OnSettingsLoaded();
    void OnStoreReady();
    void OnPrizeTableReady();
    void OnSessionSyncRequested();
    static bool SwitchedOn();
    bool Has(int32_t bits) const { return (readyFlags & bits) == bits; }
};

}  // namespace Game
