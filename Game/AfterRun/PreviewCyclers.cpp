#include "Game/AfterRun/PreviewCyclers.h"

#include "Game/Menus/MenuScreenManager.h"
#include "Game/Store/StoreHelper.h"

namespace Game {

namespace {
bool NamesStoreItem(const sr::Ref<System::String>& id) {
    return !System::String::IsNullOrEmpty(id) && Store::GetItem(id) != nullptr;
}

int32_t Wrapped(int32_t index, int32_t count) { return count > 0 ? (index + 1) % count : 0; }
}  // namespace

sr::Ref<StoreItem::StringList> OfferCycler::ContentIds(const sr::Ref<SpecialOffer>& offer) {
    const sr::Ref<StoreItem> item = offer != nullptr ? Store::GetItem(offer->itemId) : nullptr;
    return item != nullptr ? item->contents : nullptr;
}

int32_t OfferCycler::NextItemSlot(const sr::Ref<SpecialOffer>& offer, int32_t after) {
    const sr::Ref<StoreItem::StringList> ids = ContentIds(offer);
    if (ids == nullptr) return -1;
    for (int32_t slot = after + 1; slot < kItemSlots && slot < ids->get_Count(); ++slot)
        if (NamesStoreItem((*ids)[slot])) return slot;
    return -1;
}

void OfferCycler::OnClick() {
    if (offers == nullptr) offers = OfferPopup::GetOffers();
    if (offers->get_Count() == 0) return;
    if (offerIndex == -1) Advance();
    OfferPopup::Show((*offers)[offerIndex], itemSlot);
    Advance();
}

void OfferCycler::Advance() {
    if (itemSlot != -1 && offerIndex >= 0) {
        if (const int32_t next = NextItemSlot((*offers)[offerIndex], itemSlot); next != -1) {
            itemSlot = next;
            return;
        }
    }
    offerIndex = Wrapped(offerIndex, offers->get_Count());
    const sr::Ref<SpecialOffer>& offer = (*offers)[offerIndex];
    // A bundle offer none of whose items the store has shows as a single offer.
    const sr::Ref<StoreItem::StringList> ids = ContentIds(offer);
    itemSlot = ids != nullptr && ids->get_Count() > 0 ? NextItemSlot(offer, -1) : -1;
}

void ScreenPageCycler::Start() {
    pageIndex = 0;
    pageCount = ScreenPager::kPageCount;
}

void ScreenPageCycler::OnClick() {
    if (!MenuScreenManager::get_Exists()) return;
    const MenuScreenManager::PanelRef screen = MenuScreenManager::FindScreen(sr::Str(ScreenName));
    const auto content = screen != nullptr ? screen->get_PanelObject() : nullptr;
    if (content != nullptr)
        if (const auto pagers = content->GetComponentsInChildren<ScreenPager>(true); pagers->Length() > 0)
            (*pagers)[0]->ShowPage(pageIndex);
    pageIndex = Wrapped(pageIndex, pageCount);
}

void EnumPageCycler::Start() {
    valueIndex = 0;
    valueCount = EnumScreen::kValueCount;
}

void EnumPageCycler::OnClick() {
    EnumScreen::ShowValue(valueIndex);
    valueIndex = Wrapped(valueIndex, valueCount);
}

void PurchasePopupCycler::OnEnable() {
    quantityIndex = 0;
    variantIndex = 0;
}

void PurchasePopupCycler::ShowVariant() {
    PurchaseResultPopup::Show(variantIndex, Store::GetItem(sr::Str(FixedItemId)), 1, false);
    variantIndex = Wrapped(variantIndex, PurchaseResultPopup::kVariantCount);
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
    itemIndex = Wrapped(itemIndex, count);
}

}  // namespace Game
