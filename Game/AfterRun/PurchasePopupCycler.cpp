#include "Game/AfterRun/PurchasePopupCycler.h"

#include "Game/Menus/MenuScreenManager.h"
#include "Game/Store/StoreHelper.h"

namespace Game {

namespace {

int32_t PurchaseWrapped(int32_t index, int32_t count) { return count > 0 ? (index + 1) % count : 0; }

}  // namespace

void PurchasePopupCycler::OnEnable() {
    quantityIndex = 0;
    variantIndex = 0;
}

void PurchasePopupCycler::ShowVariant() {
    PurchaseResultPopup::Show(variantIndex, Store::GetItem(sr::Str(FixedItemId)), 1, false);
    variantIndex = PurchaseWrapped(variantIndex, PurchaseResultPopup::kVariantCount);
}

bool PurchasePopupCycler::Qualifies(const sr::Ref<StoreItem>& item) {
    if (item == nullptr || item->kind == StoreItemKind::Action) return false;
    if (item->kind == StoreItemKind::Counted && item->count != 1) return false;
    if (item->id != nullptr && item->id == sr::Str(ExcludedItemId)) return false;
    const StoreCurrency level = StoreHelper::GetLevelValue(item, 0);
    return level != StoreCurrency::Link && level != StoreCurrency::Free && level != StoreCurrency::DeviceGated;
}

const PurchasePopupCycler::Quantities* PurchasePopupCycler::QuantitiesOf(const sr::Ref<StoreItem>& item) {
    if (item->kind == StoreItemKind::Counted) return &CountedQuantities;
    if (item->kind != StoreItemKind::Pack) return nullptr;
    int32_t rings = 0;
    int32_t premium = 0;
    const auto contents = StoreHelper::GetContents(item);
    for (int32_t i = 0; i < contents->get_Count(); ++i) {
        if ((*contents)[i]->currency == StoreCurrency::Standard) ++rings;
        if ((*contents)[i]->currency == StoreCurrency::Premium) ++premium;
    }
    if (rings >= 2 || premium >= 2 || (rings >= 1 && premium >= 1)) return nullptr;
    return rings == 0 ? &PremiumQuantities : &RingQuantities;
}

void PurchasePopupCycler::ShowItem() {
    if (Store::instance == nullptr) return;
    StoreHelper::ItemList& items = Store::get_Items();
    const int32_t count = items.get_Count();
    sr::Ref<StoreItem> item;
    for (int32_t looked = 0; looked < count && item == nullptr; ++looked) {
        const int32_t index = (itemIndex + looked) % count;
        if (Qualifies(items[index])) {
            item = items[index];
            itemIndex = index;
        }
    }
    if (item == nullptr) return;
    const Quantities* quantities = QuantitiesOf(item);
    const int32_t quantity = quantities != nullptr ? (*quantities)[quantityIndex] : 1;
    PurchaseResultPopup::Show(kItemVariant, item, quantity, false);
    if (quantities != nullptr && ++quantityIndex < int32_t(quantities->size())) return;
    quantityIndex = 0;
    itemIndex = PurchaseWrapped(itemIndex, count);
}

}  // namespace Game
