#include "Game/Menus/MenuServices.h"

#include <string>

#include "Game/Store/Offers/SpecialOfferManager.h"
#include "Plugins/Include/NativeEntryPoints.h"

namespace Game {

bool OfferScheduler::CanShowOffer() { return !isOfferOpen && SpecialOfferManager::ShouldShow(); }

void OfferScheduler::ShowNextOffer() {
    ++offersShown;
    if (SpecialOfferManager::ShouldShow()) SpecialOfferManager::ShowOffer();
}

void OfferScheduler::ReportOffer(const sr::Ref<SpecialOffer>& offer, std::string_view action) {
    if (reports.get() == nullptr) reports = TextList::New();
    reports->Add(sr::Str(std::string(action) + " " + (offer.get() != nullptr ? sr::ToUtf8(offer->itemId.get()) : "")));
}

sr::Ref<StoreItem> RewardSlots::GetSlotItem(int32_t slot, int32_t& amount, bool) {
    amount = 1;
    if (items.get() == nullptr || slot < 0 || slot >= items->Length()) return nullptr;
    return (*items)[slot];
}

bool CloudAccount::IsAccountAvailable() { return iCloudIsAccountAvailable() != 0; }

}  // namespace Game
