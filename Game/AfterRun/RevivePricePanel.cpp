#include "Game/AfterRun/RevivePricePanel.h"

#include "Game/AfterRun/ReviveOfferPanel.h"
#include "Game/AfterRun/RevivePurchase.h"
#include "Game/AfterRun/ReviveTokenPrompt.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/ReviveOffer.h"
#include "Game/Panels/PanelText.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

void RevivePricePanel::Awake() {
    if (GameSettings::Instance != nullptr && GameSettings::GetInt(Setting::RowZeroItemRetired) != 0)
        Flags |= kStoreBought;
    EventBus::Listen<Events::StorePurchaseCompleted>(sr::Ref<System::Object>(this));
}

void RevivePricePanel::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void RevivePricePanel::OnEnable() {
    Flags |= kActive;
    RefreshPrice();
}

void RevivePricePanel::Update() {
    if (!ReviveOfferPanel::Exists() || CountdownBar == nullptr) return;
    const sr::Ref<OrvanEngine::GameObject> bar = CountdownBar->get_gameObject();
    if (!bar->get_activeSelf()) bar->SetActive(true);
    const float total = ReviveOfferPanel::GetOfferDuration();
    CountdownBar->set_value(total > 0.f ? ReviveOfferPanel::GetTimeLeft() / total : 0.f);
}

int32_t RevivePricePanel::RevivesUsed() {
    const sr::Ref<GameFlowManager> manager = GameFlowManager::Instance;
    return manager != nullptr && manager->reviveController != nullptr ? manager->reviveController->reviveCount : 0;
}

int32_t RevivePricePanel::ShownPrice() const {
    return Has(kStoreBought) ? ReviveOfferPanel::GetReviveCost() : RevivesUsed();
}

void RevivePricePanel::RefreshPrice() { StartCoroutine(ReviveCostTask()); }

sr::Coro RevivePricePanel::ReviveCostTask() {
    while (!ReviveOfferPanel::Exists()) co_yield nullptr;
    if (PriceLabel != nullptr) PriceLabel->set_text(System::Int32::ToString(ShownPrice()));
}

void RevivePricePanel::Choose() {
    if ((Flags & (kActive | kChoiceOutstanding)) != kActive) return;
    if (!Has(kStoreBought)) {
        if (ReviveOffer::Tokens() < RevivesUsed()) {
            EventBus::Send<Events::ReviveTokensNeeded>(false);
            return;
        }
        GoOn(false);
        return;
    }
    const sr::Ref<StoreItem> item = Store::GetItem(sr::Str(ReviveOfferPanel::ReviveItemId));
    if (item == nullptr || item->levels == nullptr || item->levels->currentPrices == nullptr ||
        item->levels->currentPrices->Length() == 0)
        return;
    Flags |= kChoiceOutstanding;
    // The revive's cost is what this purchase charges, and the tokens the
    // revive takes are what it gives.
    (*item->levels->currentPrices)[0] = ReviveOfferPanel::GetReviveCost();
    item->count = ReviveTokenPrompt::GetTokensNeeded();
    // Nothing started (the store busy, or no store): no result will come.
    if (StoreHelper::GetOfferItem(item->id, 1) == nullptr) Flags &= ~kChoiceOutstanding;
}

void RevivePricePanel::ConfirmVideo() {
    if (!Has(kActive)) return;
    GoOn(true);
    Flags &= ~kChoiceOutstanding;
}

void RevivePricePanel::Dismiss() {
    if (!Has(kActive)) return;
    EventBus::Send<Events::ReviveDismissed>();
    Flags &= ~kChoiceOutstanding;
}

void RevivePricePanel::OnPurchaseResult(int32_t result) {
    if (!Has(kChoiceOutstanding)) return;
    Flags &= ~kChoiceOutstanding;
    if (result == int32_t(PurchaseOutcome::Succeeded)) GoOn(false);
}

void RevivePricePanel::OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> result) {
    const auto* bought = dynamic_cast<StoreItem*>(item.get());
    if (bought == nullptr || result.get() == nullptr ||
        !Store::NormaliseId(bought->id)->Equals(Store::NormaliseId(sr::Str(ReviveOfferPanel::ReviveItemId)).get()))
        return;
    OnPurchaseResult(int32_t(sr::Unbox<PurchaseOutcome>(result)));
}

void RevivePricePanel::GoOn(bool byVideo) {
    EventBus::Send<Events::ReviveOfferToggle>(false);
    EventBus::Send<Events::ReviveTaken>(byVideo);
}

void RevivePriceTag::Refresh() {
    shownPrice = ReviveOffer::heldPrice;
    const std::string_view key = shownPrice < 2 ? SingularKey : PluralKey;
    if (label != nullptr) label->set_text(PanelText::Format(sr::Str(key), sr::Box(shownPrice)));
}

void RevivePriceTag::Update() {
    if (shownPrice != ReviveOffer::heldPrice) Refresh();
}

}  // namespace Game
