#include "Game/Store/StoreHelper.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Hero/CharacterServices.h"
#include "Game/HUD/HudServices.h"
#include "Game/Save/SaveData.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreNames.h"
#include "Game/Store/StoreOverrides.h"
#include "Game/Store/StoreServices.h"
#include "Platform/ScriptRuntime/Enum.h"

namespace Game {

namespace {

sr::Ref<System::String> OwnedListKey() { return sr::Str(SaveKeys::StoreOwnedListKey); }

bool IsUpgradeRowItem(const StoreItem& item) {
    return item.kind == StoreItemKind::Counted || item.kind == StoreItemKind::Upgrade;
}

}  // namespace

int32_t StoreHelper::UpgradeLevel(const StoreItem& item) {
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    if (item.kind == StoreItemKind::Counted) return PowerupGenerator::GetOwned(item.upgradeRow, character);
    return PowerupGenerator::GetUpgradeLevelRaw(item.upgradeRow, character);
}

int32_t StoreHelper::UpgradeLevelCount(const StoreItem& item) {
    return UpgradeLevelTable::GetLevelCount(item.upgradeRow, CharacterSelection::get_CurrentCharacter());
}

StoreCurrency StoreHelper::GetLevelValue(const ItemRef& item, int32_t offset) {
    if (item->currency != StoreCurrency::PerLevel) return item->currency;
    if (item->kind != StoreItemKind::Upgrade) return (*item->levels->currencies)[0];
    const int32_t index = offset + UpgradeLevel(*item);
    if (index >= UpgradeLevelCount(*item)) return StoreCurrency::Free;
    return (*item->levels->currencies)[index];
}

int32_t StoreHelper::GetPrice(const ItemRef& item, int32_t current) {
    if (item->currency == StoreCurrency::Free) return 0;
    if (item->currency == StoreCurrency::Unavailable) return -1;
    const sr::Array<int32_t>& table = current == 1 ? *item->levels->currentPrices : *item->levels->prices;
    if (item->kind != StoreItemKind::Upgrade || item->flatPrice) return table[0];
    const int32_t level = UpgradeLevel(*item);
    if (level >= UpgradeLevelCount(*item) - 1) return 0;
    return table[level + 1];
}

int32_t StoreHelper::GetQuantity(const ItemRef& item) {
    switch (item->kind) {
        case StoreItemKind::Character:
        case StoreItemKind::Flag:
            return 1;
        case StoreItemKind::Counted:
            return item->count;
        case StoreItemKind::Pack:
            if (item->amounts->currentBonusAmount > 0) return item->amounts->currentBonusAmount;
            return item->amounts->currentAmount > 0 ? item->amounts->currentAmount : 0;
        default:
            return 0;
    }
}

StoreHelper::StringRef StoreHelper::GetOwnedList(const sr::Ref<SaveDataSection>& root) {
    const sr::Ref<SaveDataSection> section = root != nullptr ? root : SaveData::get_Root();
    return section != nullptr ? section->GetString(OwnedListKey()) : nullptr;
}

StoreHelper::StringRef StoreHelper::OwnedKey(const StoreItem& item) {
    if (!IsUpgradeRowItem(item)) return item.id;
    return sr::Str(StoreNames::StoreUpgradeKeyPrefix) + sr::EnumToString(static_cast<UpgradeRow>(item.upgradeRow));
}

bool StoreHelper::ApplyOwned(StoreItem& item, const StringRef& text) {
    const bool owned = ListContains(OwnedKey(item), text->Split(u','));
    item.Set(StoreItemFlags::Owned, owned);
    item.currency = owned ? StoreCurrency::Free : item.baseCurrency;
    return owned;
}

bool StoreHelper::RefreshOwned(const ItemRef& item, const sr::Ref<SaveDataSection>& root) {
    if (item.get() == nullptr || !item->Has(StoreItemFlags::OwnedListed)) return false;
    const StringRef text = GetOwnedList(root);
    // An absent list is not an empty one: the item stays as it is.
    if (text.get() == nullptr) return false;
    return ApplyOwned(*item, text);
}

bool StoreHelper::RefreshOwnedFromList(const ItemRef& item, const StringRef& ownedText) {
    if (System::String::IsNullOrEmpty(ownedText)) return false;
    if (item.get() == nullptr || !item->Has(StoreItemFlags::OwnedListed)) return false;
    return ApplyOwned(*item, ownedText);
}

void StoreHelper::MarkOwned(const ItemRef& item) {
    if (!item->Has(StoreItemFlags::OwnedListed)) return;
    item->Set(StoreItemFlags::Owned, true);
    const StringRef text = GetOwnedList(nullptr);
    StringRef key = OwnedKey(*item);
    if (item->kind == StoreItemKind::Character) {
        const StringRef name = Store::NormaliseId(CharacterUnlocks::get_CharacterItemKeys()[item->character]);
        if (!(name == item->id)) key = name;
    }
    StringRef written = key;
    if (!System::String::IsNullOrEmpty(text))
        written = ListContains(key, text->Split(u',')) ? text : text + sr::Str(",") + key;
    SaveData::SetString(OwnedListKey(), written);
}

bool StoreHelper::ListContains(const StringRef& key, const sr::Ref<StringArray>& parts) {
    if (parts.get() == nullptr) return false;
    for (int32_t i = 0; i < parts->Length(); ++i)
        if ((*parts)[i] == key) return true;
    return false;
}

sr::Ref<StoreHelper::ItemList> StoreHelper::GetContents(const ItemRef& item) {
    auto list = ItemList::New();
    if (item.get() == nullptr || item->contents == nullptr) return list;
    for (const StringRef& id : *item->contents)
        if (const ItemRef content = Store::GetItemEntry(id, true); content.get() != nullptr) list->Add(content);
    return list;
}

StoreHelper::ItemRef StoreHelper::SetHidden(const StringRef& id, bool hidden) {
    const ItemRef item = Store::GetItem(id);
    if (item.get() != nullptr) item->Set(StoreItemFlags::Hidden, hidden);
    return item;
}

int32_t StoreHelper::GetLargestPackAmount(int32_t currency) {
    if (currency > 1) return 0;
    int32_t largest = 0;
    for (const ItemRef& item : Store::get_Items()) {
        if (item.get() == nullptr || item->kind != StoreItemKind::Pack) continue;
        if (item->Has(StoreItemFlags::Hidden) || item->Has(StoreItemFlags::Owned)) continue;
        const int32_t amount = currency == 0 ? item->amounts->currentAmount : item->amounts->currentBonusAmount;
        if (amount > largest) largest = amount;
    }
    return largest;
}

bool StoreHelper::IsOfferSuppressed() {
    return PurchaseFlow::IsPurchaseInProgress() || !Store::get_IsReady() || !StoreOverrides::get_IsResolved();
}

void StoreHelper::SetUnavailable(const StringRef& id, bool unavailable) {
    ItemRef item = Store::GetItemEntry(id, false);
    if (item.get() == nullptr) item = Store::GetItemEntry(id, true);
    item->currency = unavailable ? StoreCurrency::Unavailable : item->baseCurrency;
}

StoreHelper::ItemRef StoreHelper::GetOfferItem(const StringRef& id, int32_t flag) {
    if (IsOfferSuppressed()) return nullptr;
    const sr::Ref<PurchaseFlow>& flow = PurchaseFlow::instance;
    if (flow.get() == nullptr || flow->busy) return nullptr;
    const ItemRef item = Store::GetItem(id);
    if (item.get() == nullptr || item->Has(StoreItemFlags::Downloading)) return nullptr;
    // A destroyed flow answers with the item and starts nothing.
    if (flow == nullptr) return item;
    flow->StartOffer(item->id, flag);
    return item;
}

}  // namespace Game
