#include "Game/Characters/CharacterOfferPanel.h"

#include "Game/Characters/CharacterScreen.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/NumberFormatter.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

void CharacterOfferPanel::OnEnable() {
    offered = nullptr;
    EventBus::Listen<Events::StorePurchaseCompleted>(sr::Ref<System::Object>(this));
    Fill();
}

void CharacterOfferPanel::OnDisable() {
    EventBus::Unlisten<Events::StorePurchaseCompleted>(sr::Ref<System::Object>(this));
}

void CharacterOfferPanel::Fill() {
    const sr::Ref<CharacterScreen> screen = CharacterScreen::get_Instance();
    if (screen == nullptr) return;
    shownCharacter = screen->offerIndex;
    if (nameLabel != nullptr)
        LocalizedLabel::SetKeyOn(nameLabel->get_gameObject(), CharacterSelection::NameKeyOf(shownCharacter));
    const sr::Ref<StoreItem> item = Store::GetItem(screen->GetPurchaseKey());
    if (picture != nullptr) {
        const sr::Ref<OrvanEngine::Texture2D> texture = item.get() != nullptr ? Store::FindResourceForItem(item) : nullptr;
        picture->set_mainTexture(texture);
        picture->set_enabled(texture != nullptr);
    }
    // Without an item there is nothing to buy: no button, no price, and the
    // caption that the character is locked.
    const bool sold = item.get() != nullptr;
    if (buyButton != nullptr) buyButton->SetActive(sold);
    if (lockedLabel != nullptr) lockedLabel->set_enabled(!sold);
    const StoreCurrency currency = sold ? StoreHelper::GetLevelValue(item, 0) : StoreCurrency::Unavailable;
    if (standardIcon != nullptr) standardIcon->set_enabled(sold && currency == StoreCurrency::Standard);
    if (premiumIcon != nullptr) premiumIcon->set_enabled(sold && currency == StoreCurrency::Premium);
    if (priceLabel != nullptr) {
        priceLabel->set_text(sold ? NumberFormatter::Format(StoreHelper::GetPrice(item, 1)) : sr::Str(""));
        priceLabel->set_enabled(sold);
    }
}

void CharacterOfferPanel::Buy() {
    if (offered.get() != nullptr) return;
    const sr::Ref<CharacterScreen> screen = CharacterScreen::get_Instance();
    if (screen == nullptr) return;
    // Known before the purchase starts: its outcome may come within it.
    offered = Store::GetItem(screen->GetPurchaseKey());
    if (offered.get() == nullptr) return;
    if (screen->BuyItem(screen->GetPurchaseKey()).get() == nullptr) offered = nullptr;
}

void CharacterOfferPanel::OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> outcome) {
    OnPurchaseOutcome(sr::Ref<StoreItem>(dynamic_cast<StoreItem*>(item.get())),
                      outcome.get() != nullptr ? sr::Unbox<PurchaseOutcome>(outcome) : PurchaseOutcome::Failed);
}

// Bought or refused, the offer has had its answer: the screen gives way to
// what the purchase shows next (the bought item, or the shortfall's page).
void CharacterOfferPanel::OnPurchaseOutcome(const sr::Ref<StoreItem>& item, PurchaseOutcome outcome) {
    if (item.get() == nullptr || offered.get() == nullptr || item.get() != offered.get()) return;
    offered = nullptr;
    if (outcome == PurchaseOutcome::Pending) return;
    // A frame later: the close switches this panel off, and with it its
    // listener, while the bus is still telling the outcome.
    StartCoroutine(CloseNextFrame());
}

sr::Coro CharacterOfferPanel::CloseNextFrame() {
    co_yield nullptr;
    if (MenuScreenManager::get_Exists()) MenuScreenManager::CloseScreen();
}

}  // namespace Game
