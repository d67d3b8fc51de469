#pragma once
// The store's catalogue: every item the store offers, authored with the one
// Store component of the game scene, found by id (through the configured
// variants and the default character's own items), with availability and
// ownership worked out on the item records themselves.
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

class StoreItem;

SR_ENUM_CLASS(StoreItemKind, int32_t, "", Pack = 0, Counted = 1, Upgrade = 2, Action = 3, Character = 4, Flag = 5);
SR_ENUM_CLASS(StoreCurrency, int32_t, "", Standard = 0, Premium = 1, Link = 3, Free = 4, DeviceGated = 5,
              PerLevel = 6, Unavailable = 7);

// The bits of an item's flags.
struct StoreItemFlags {
    static constexpr int32_t Hidden = 0x1;
    static constexpr int32_t OwnedListed = 0x2;
    static constexpr int32_t EditorVisible = 0x4;
    static constexpr int32_t OnSale = 0x8;
    static constexpr int32_t Owned = 0x10;
    static constexpr int32_t ListedWhenOwned = 0x40;
    static constexpr int32_t Downloading = 0x100;
    static constexpr int32_t RemovesAds = 0x200;
    static constexpr int32_t RosterMarked = 0x800;  // the roster's mark on a character's item
    static constexpr int32_t ProgressVisible = INT32_MIN;  // the sign bit
};

// Prices and currencies per level; the level count is the length of prices.
class StoreLevelTable : public System::Object {
    SR_CLASS(StoreLevelTable, System::Object);
    SR_SERIALIZABLE();

public:
    using IntArray = sr::Array<int32_t>;
    using CurrencyArray = sr::Array<StoreCurrency>;
    static constexpr int32_t kDefaultLevels = 7;

    StoreLevelTable();
    int32_t get_Count() const { return prices != nullptr ? prices->Length() : 0; }
    // All three arrays to the count, values kept where they fit.
    void Resize(int32_t count);

    SR_FIELD(sr::Ref<IntArray>, prices);
    SR_FIELD(sr::Ref<IntArray>, currentPrices);
    SR_FIELD(sr::Ref<CurrencyArray>, currencies);
};

// A pack's quantities: authored, and the working copies overrides change.
class StoreItemAmounts : public System::Object {
    SR_CLASS(StoreItemAmounts, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(int32_t, amount) = 100;
    SR_FIELD(int32_t, bonusAmount) = 0;
    SR_FIELD(int32_t, currentAmount) = 0;
    SR_FIELD(int32_t, currentBonusAmount) = 0;
};

// The device capabilities a device-gated item may need: five checks, one a
// bit of the item's mask (0 always, 1 statistic 71 is 0, 2 a video offer is
// available, 3 rewarded videos are on, 4 adverts are not blocked).
class DeviceCapabilities : public System::Object {
    SR_CLASS(DeviceCapabilities, System::Object);

public:
    using CapabilityCheck = sr::Delegate<bool()>;
    using CheckArray = sr::Array<sr::Ref<CapabilityCheck>>;
    static constexpr int32_t kCheckCount = 5;

    static bool AlwaysTrue() { return true; }
    static bool IsStat71Zero();
    // Every capability the mask selects holds; bits above 4 are ignored.
    static bool IsSupported(int32_t mask);
    static CheckArray& get_Checks();

    SR_STATIC_FIELD(sr::Ref<CheckArray>, checks);  // made at first use
};

class Store : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(Store, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using ItemRef = sr::Ref<StoreItem>;
    using ItemList = System::Collections::Generic::List<ItemRef>;
    using VariantMap = System::Collections::Generic::Dictionary<StringRef, StringRef>;
    static constexpr int32_t kLoadOrder = 4;
    static constexpr int32_t kActionCategory = 4;
    static constexpr int32_t kGatedOwnedMask = 16;

    SR_FIELD(sr::Ref<ItemList>, items);

    static ItemList& get_Items();
    static bool get_IsReady() { return instance != nullptr && instance->ready; }
    static StringRef NormaliseId(const StringRef& id);
    static ItemRef GetItem(const StringRef& id) { return GetItemEntry(id, true); }
    static ItemRef GetItemEntry(const StringRef& id, bool useVariant);
    static StringRef GetVariantId(const StringRef& id);
    static sr::Ref<VariantMap> GetVariantMap();
    static bool IsEnabled(const ItemRef& item);
    static bool IsItemEnabled(const StringRef& id);
    static bool CanBePurchased(const ItemRef& item);
    // Recomputes Hidden; answers whether the item is owned.
    static bool RefreshAvailability(const ItemRef& item);
    // Re-reads the owned state of every owned-listed item, then announces it.
    static void RefreshOwnership(const sr::Ref<SaveDataSection>& root);
    static bool get_RevealAll() { return revealAll; }
    static void set_RevealAll(bool value) { revealAll = value; }
    // The store's mode: any but 0 lists the items hidden from sale too
    // (once they are refreshed).
    static void SetMode(int32_t mode) { revealAll = mode != 0; }
    // The item's icon under the resource path format, else the default icon; null without either.
    static sr::Ref<OrvanEngine::Texture2D> FindResourceForItem(const ItemRef& item);
    // The id is not empty and finds an item that is not hidden (the track's question).
    static bool HasItem(const StringRef& id);

    SR_STATIC_FIELD(sr::Ref<Store>, instance);
    SR_STATIC_FIELD(bool, revealAll) = false;

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnSaveDataLoaded);
    void Awake();
    void Start();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { RefreshOwnership(root); }

private:
    static void Initialise(StoreItem& item);
    static ItemRef Find(const StringRef& wanted);
    static ItemRef FirstEnabledWithId(const StringRef& id);
    static void RefreshCurrencyVisibility(StoreItem& item);

    SR_PRIVATE_FIELD(bool, ready) = false;
};

}  // namespace Game

// StoreItem needs the records above whole; it comes after them, so that what
// includes this header sees the whole StoreItem as before.
#include "Game/Store/StoreItem.h"
