#include "Game/Menus/RevivePrompt.h"

#include "Game/Framework/EventBus.h"
#include "Game/Menus/MenuWidgets.h"
#include "Game/Online/NativeAds.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreItem.h"

namespace Game {

void RevivePrompt::Awake() { ItemId = Store::NormaliseId(sr::Str(ItemIdText)); }

void RevivePrompt::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::RevivePromptToggle>(self, EventBusPriority::First);
    EventBus::Listen<Events::RunStarted>(self);
    EventBus::Listen<Events::StorePurchaseCompleted>(self);
}

void RevivePrompt::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void RevivePrompt::Update() {
    if (!ReviveOfferClock::HasOffer() || CountdownBar == nullptr) return;
    const auto bar = CountdownBar->get_gameObject();
    if (!bar->get_activeSelf()) bar->SetActive(true);
    CountdownBar->set_value(ReviveOfferClock::RemainingFraction());
}

void RevivePrompt::ShowPrompt(bool show, bool reset) {
    if (show) {
        Flags = (Flags & ~(RevivePromptBits::Shown | RevivePromptBits::AwaitingPurchase)) | RevivePromptBits::Shown;
        if (Toggle != nullptr) Toggle->Show();
        return;
    }
    Flags &= ~RevivePromptBits::Shown;
    if (reset) Flags &= ~(RevivePromptBits::Shown | RevivePromptBits::AwaitingPurchase);
}

void RevivePrompt::DeclineVideo() {
    if ((Flags & RevivePromptBits::Shown) == 0) return;
    Flags |= RevivePromptBits::AwaitingPurchase | RevivePromptBits::ChoiceOutstanding;
    EventBus::Send<Events::ReviveVideoChoice>(false);
    if (Timeout != nullptr) Timeout->Restart();
    if (Toggle != nullptr) Toggle->Hide();
}

void RevivePrompt::ChooseVideo() {
    if ((Flags & RevivePromptBits::ChoiceOutstanding) == 0) return;
    Flags &= ~RevivePromptBits::ChoiceOutstanding;
    const auto placement = sr::Str(RewardedPlacement);
    if (!NativeAds::IsRewardedVideoEnabled()) {
        EventBus::Send<Events::ReviveVideoChoice>(true);
    } else if (!NativeAds::IsAdReady(placement)) {
        NativeAds::LoadAd(placement);
        EventBus::Send<Events::ReviveVideoChoice>(true);
    }
    StoreHelper::GetOfferItem(ItemId, 0);
    if (Toggle != nullptr) Toggle->Hide();
}

void RevivePrompt::Dismiss() {
    if ((Flags & RevivePromptBits::Shown) == 0) return;
    EventBus::Send<Events::ReviveDismissed>();
    Flags &= ~RevivePromptBits::ChoiceOutstanding;
}

void RevivePrompt::OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object>) {
    const auto* storeItem = dynamic_cast<StoreItem*>(item.get());
    if ((Flags & RevivePromptBits::AwaitingPurchase) == 0 || storeItem == nullptr || ItemId == nullptr ||
        !ItemId->Equals(Store::NormaliseId(storeItem->id).get()))
        return;
    Flags &= ~RevivePromptBits::AwaitingPurchase;
    Invoke(sr::Str(DelayedMethod), 0.5f);
}

void RevivePrompt::ShowForVideo() {
    EventBus::Send<Events::HudFlagEvent>(true);
    VideoChosen = true;
    if (Toggle != nullptr) Toggle->Show();
}

void RevivePrompt::ShowForCoins() {
    VideoChosen = false;
    if (Toggle != nullptr) Toggle->Show();
}

}  // namespace Game
