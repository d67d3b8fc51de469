#include "Game/AfterRun/OfferCycler.h"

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

}  // namespace Game
