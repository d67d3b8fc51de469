#include "Game/Popups/PrizeChoiceOffer.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Popups/PrizeChoiceScreen.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Store/PurchaseFlow.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

void PrizeChoiceOffer::Awake() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::StorePurchaseCompleted>(self);
    EventBus::Listen<Events::PrizeChosen>(self);
}

void PrizeChoiceOffer::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

sr::Ref<sr::Array<sr::Ref<StoreItem>>> PrizeChoiceOffer::Candidates() const {
    auto found = System::Collections::Generic::List<sr::Ref<StoreItem>>::New();
    if (candidateIds.get() != nullptr)
        for (const StringRef& id : *candidateIds)
            if (const sr::Ref<StoreItem> item = Store::GetItem(id); item.get() != nullptr) found->Add(item);
    return found->ToArray();
}

void PrizeChoiceOffer::OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> outcome) {
    const auto* bought = dynamic_cast<StoreItem*>(item.get());
    if (bought == nullptr || sr::Unbox<PurchaseOutcome>(outcome) != PurchaseOutcome::Succeeded) return;
    if (!(bought->id == Store::NormaliseId(choiceItemId))) return;
    PrizeChoiceScreen::Show(Candidates(), mode);
}

void PrizeChoiceOffer::OnPrizeChosen(sr::Ref<System::Object> item) {
    const auto* chosen = dynamic_cast<StoreItem*>(item.get());
    if (chosen == nullptr) return;
    PurchaseFlow::Buy(chosen->id, 1, noticeKind, 0, sr::Str(RewardNames::PrizeChoiceSource), 0);
}

}  // namespace Game
