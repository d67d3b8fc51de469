#pragma once
// The servers' retuning of the store: two downloaded documents of per-item
// and global override sections, written into the catalogue items' working
// values once both the documents and the catalogue are ready, whichever
// comes first. Overrides are applied to the values the items had when the
// store woke, so applying them again gives the same result.
#include <cstdint>
#include <string>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

struct StoreOverridesState {
    static constexpr int32_t Loaded = 0x1;
    static constexpr int32_t LoadFailed = 0x2;
    static constexpr int32_t ApplyPending = 0x4;
    static constexpr int32_t Applied = 0x8;
    static constexpr int32_t Deferred = 0x10;
};

// The keys one override section gave (bits of keyFlags) and their values.
class StoreOverrideEntry : public System::Object {
    SR_CLASS(StoreOverrideEntry, System::Object);

public:
    static constexpr int32_t kOwnedListed = 0x2;
    static constexpr int32_t kOnSale = 0x4;
    static constexpr int32_t kAmountFactor = 0x8;
    static constexpr int32_t kBonusFactor = 0x10;
    static constexpr int32_t kPriceFactor = 0x20;
    static constexpr int32_t kAmount = 0x40;
    static constexpr int32_t kBonusAmount = 0x80;
    static constexpr int32_t kCount = 0x100;
    static constexpr int32_t kPrices = 0x200;
    static constexpr int32_t kRibbon = 0x400;
    static constexpr int32_t kRemovesAds = 0x1000;
    static constexpr int32_t kCurrency = 0x2000;
    static constexpr int32_t kNoPrice = -1;  // a level of newPrices no key gave

    bool Has(int32_t bit) const { return (keyFlags & bit) != 0; }

    SR_NONSERIALIZED_FIELD(int32_t, keyFlags) = 0;
    SR_NONSERIALIZED_FIELD(uint32_t, itemCrc) = 0;
    SR_NONSERIALIZED_FIELD(bool, ownedListed) = false;
    SR_NONSERIALIZED_FIELD(bool, onSale) = false;
    SR_NONSERIALIZED_FIELD(bool, removesAds) = false;
    SR_NONSERIALIZED_FIELD(float, amountFactor) = 0;
    SR_NONSERIALIZED_FIELD(float, bonusFactor) = 0;
    SR_NONSERIALIZED_FIELD(float, priceFactor) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, newAmount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, newBonusAmount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, newCount) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, newPrices);
    SR_NONSERIALIZED_FIELD(StoreCurrency, newCurrency) = StoreCurrency::Standard;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, newRibbonKey);
};

// An item's prices, amounts and count as the store woke with them.
class StoreItemBaseline : public System::Object {
    SR_CLASS(StoreItemBaseline, System::Object);

public:
    explicit StoreItemBaseline(sr::Ref<StoreItem> item = nullptr);
    void Restore() const;
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, item);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, prices);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, currentPrices);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, amounts);  // amount, bonus, current, current bonus
    SR_NONSERIALIZED_FIELD(int32_t, count) = 0;
};

class StoreOverrides : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreOverrides, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using EntryList = System::Collections::Generic::List<sr::Ref<StoreOverrideEntry>>;
    using BaselineList = System::Collections::Generic::List<sr::Ref<StoreItemBaseline>>;
    using Sections = ConfigParser::Sections;
    static constexpr int32_t kUrlEntryA = 8;
    static constexpr int32_t kUrlEntryB = 9;
    static constexpr int32_t kRunState = 2;

    SR_NONSERIALIZED_FIELD(int32_t, state) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<EntryList>, itemOverrides);
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreOverrideEntry>, globalOverride);
    SR_NONSERIALIZED_FIELD(sr::Ref<BaselineList>, baselines);
    SR_NONSERIALIZED_FIELD(StringRef, sources);  // where the documents came from, for the log

    static void Reload();
    static bool get_IsResolved() { return Is(StoreOverridesState::LoadFailed | StoreOverridesState::Applied); }
    static bool get_IsFinished() { return Is(StoreOverridesState::Loaded | StoreOverridesState::LoadFailed); }
    static bool get_WasDeferred() { return Is(StoreOverridesState::Deferred); }
    // What the flow's transition waits for: nothing without the component.
    static bool get_IsReady() { return instance == nullptr || get_IsFinished(); }
    static bool get_LoadDeferred() { return instance == nullptr || get_WasDeferred(); }

    void ApplyAll();
    void ApplyToItem(const sr::Ref<StoreItem>& item);
    static void Apply(StoreItem& item, const StoreOverrideEntry& entry, bool perItem);
    void ParseDocument(const Sections& sections);
    void ParseItemSections(const Sections& sections);
    static void ParseEntry(const sr::Ref<ConfigSection>& section, StoreOverrideEntry& entry);
    static void EnsurePriceCount(StoreOverrideEntry& entry, int32_t index);
    // An address the documents may come from: https://, file://, or plain
    // http to this machine's loopback (the game's own server beside it).
    static bool IsAllowedAddress(const StringRef& address);
    // The check a downloaded document passes before it is used: empty when
    // it reads as sections and has an item section with an id or the global
    // section, else why not.
    static std::string DocumentProblem(const StringRef& text);

    SR_STATIC_FIELD(sr::Ref<StoreOverrides>, instance);

protected:
    SR_METHOD(Awake);
    void Awake();

private:
    SR_METHOD(OnStoreReady);
    void OnStoreReady();
    sr::Coro DownloadRoutine();
    static bool Is(int32_t bits) { return instance != nullptr && (instance->state & bits) != 0; }
    sr::Ref<StoreItemBaseline> BaselineOf(const sr::Ref<StoreItem>& item);
    EntryList& Items();
};

}  // namespace Game
