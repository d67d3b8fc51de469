#pragma once
// Operations over store items: the currency and price of an item's next
// level, the quantity it grants, its ownership as the saved owned list
// records it, a bundle's contents, hiding by id and the largest pack.
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"

namespace Game {

class StoreHelper : public System::Object {
    SR_CLASS(StoreHelper, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using ItemRef = sr::Ref<StoreItem>;
    using ItemList = System::Collections::Generic::List<ItemRef>;
    using StringArray = sr::Array<StringRef>;

    // The currency at a level offset from the item's current one.
    static StoreCurrency GetLevelValue(const ItemRef& item, int32_t offset);
    // The next level's price: working prices when current is 1, authored
    // ones otherwise; 0 when free or maxed, -1 when unavailable.
    static int32_t GetPrice(const ItemRef& item, int32_t current);
    static int32_t GetQuantity(const ItemRef& item);
    // The owned-list text of root (of the save data's root when null); null when absent.
    static StringRef GetOwnedList(const sr::Ref<SaveDataSection>& root);
    static bool RefreshOwned(const ItemRef& item, const sr::Ref<SaveDataSection>& root);
    static bool RefreshOwnedFromList(const ItemRef& item, const StringRef& ownedText);
    static void MarkOwned(const ItemRef& item);
    static bool ListContains(const StringRef& key, const sr::Ref<StringArray>& parts);
    static sr::Ref<ItemList> GetContents(const ItemRef& item);
    static ItemRef SetHidden(const StringRef& id, bool hidden);
    static int32_t GetLargestPackAmount(int32_t currency);
    // Asks for the item to be offered and bought: null, starting nothing,
    // while offers are suppressed, the flow is busy or missing, or the item
    // is unknown or downloading; the item otherwise (its purchase started
    // unless the flow refused it).
    static ItemRef GetOfferItem(const StringRef& id, int32_t flag);
    // Withdraws the item from sale (its currency reads unavailable) or
    // gives it its catalogue currency back; the item must exist.
    static void SetUnavailable(const StringRef& id, bool unavailable);
    // A purchase is under way, the catalogue is not ready or the server
    // overrides are not resolved yet.
    static bool IsOfferSuppressed();
    // 1 when the item is affordable now and its kind not seen (when
    // checkSeen) nor excluded; 0 otherwise.
    static int32_t IsBadgeItem(const ItemRef& item, const System::Collections::Generic::List<StoreItemKind>& excluded,
                               bool checkSeen);
    // The badge-worthy items of the kind (of every kind when null).
    static int32_t CountBadgeItems(const StoreItemKind* kind,
                                   const System::Collections::Generic::List<StoreItemKind>& excluded, bool checkSeen);

    // The key the owned list holds for the item (Counted and Upgrade items
    // of one row share one).
    static StringRef OwnedKey(const StoreItem& item);
    // The upgrade level and level count of the item's row for the current character.
    static int32_t UpgradeLevel(const StoreItem& item);
    static int32_t UpgradeLevelCount(const StoreItem& item);

private:
    static bool ApplyOwned(StoreItem& item, const StringRef& text);
};

}  // namespace Game
