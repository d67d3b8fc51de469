#include "Game/Store/StoreSeenMarker.h"

#include "Game/Hero/CharacterServices.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Enum.h"

namespace Game {

// --- The store helper's badge operations ------------------------------------

int32_t StoreHelper::IsBadgeItem(const ItemRef& item, const System::Collections::Generic::List<StoreItemKind>& excluded,
                                 bool checkSeen) {
    if (item->currency == StoreCurrency::Unavailable) return 0;
    if (checkSeen && StoreSeenMarker::IsSeen(item->kind)) return 0;
    if (excluded.Contains(item->kind) || item->Has(StoreItemFlags::Hidden) || item->Has(StoreItemFlags::Owned)) return 0;
    const StoreCurrency currency = GetLevelValue(item, 0);
    if (currency != StoreCurrency::Standard && currency != StoreCurrency::Premium) return 0;
    if (item->kind == StoreItemKind::Action) return 0;
    if (item->kind == StoreItemKind::Upgrade) {
        const int32_t character = CharacterSelection::get_CurrentCharacter();
        if (item->character != character || UpgradeLevelCount(*item) == UpgradeLevel(*item) + 1) return 0;
        // Upgrades of a character the player does not own never count.
        if (Store::get_IsReady() && character >= 0 && character < CharacterUnlocks::kTableSize) {
            const StringRef key = CharacterUnlocks::get_CharacterItemKeys()[character];
            const ItemRef own = key.get() != nullptr ? Store::GetItem(key) : nullptr;
            if (own.get() != nullptr && !own->Has(StoreItemFlags::Owned)) return 0;
        }
    }
    const int32_t balance = currency == StoreCurrency::Standard ? RunStats::get_CounterB() : RunStats::get_CounterA();
    return balance >= GetPrice(item, 1) ? 1 : 0;
}

int32_t StoreHelper::CountBadgeItems(const StoreItemKind* kind,
                                     const System::Collections::Generic::List<StoreItemKind>& excluded, bool checkSeen) {
    if (kind != nullptr && checkSeen && StoreSeenMarker::IsSeen(*kind)) return 0;
    int32_t count = 0;
    for (const ItemRef& item : Store::get_Items())
        if (item.get() != nullptr && (kind == nullptr || item->kind == *kind))
            count += IsBadgeItem(item, excluded, checkSeen);
    return count;
}

}  // namespace Game
