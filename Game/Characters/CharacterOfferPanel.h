#pragma once
// The character offer screen's content: the character the character screen
// offers (its picture, its name and its price in its currency) and the buy
// button, which asks the purchase flow for it through the character screen.
// A character the store does not sell shows its card with LOCKED and no buy
// button.
// The screen closes itself once the purchase it started has an outcome; a
// bought character is unlocked by the purchase flow and shows in the
// carousel.
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class CharacterOfferPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterOfferPanel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, nameLabel);  // carries a LocalizedLabel
    SR_FIELD(sr::Ref<Panelkit::UILabel>, priceLabel);
    // The offered item's store picture; hidden while the item has none.
    SR_FIELD(sr::Ref<Panelkit::UITexture>, picture);
    SR_FIELD(sr::Ref<OrvanEngine::Behaviour>, standardIcon);
    SR_FIELD(sr::Ref<OrvanEngine::Behaviour>, premiumIcon);
    // The buy button, shown only while the store sells the character; in
    // its place the caption saying the character cannot be bought.
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, buyButton);
    SR_FIELD(sr::Ref<OrvanEngine::Behaviour>, lockedLabel);
    // The item asked for by this opening's buy; null before it.
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, offered);
    // The character shown by the last fill; -1 before one.
    SR_NONSERIALIZED_FIELD(int32_t, shownCharacter) = -1;

    // Shows the character screen's offered character, its picture and its price.
    void Fill();
    // Buys the offered character once per opening.
    void Buy();
    void OnPurchaseOutcome(const sr::Ref<StoreItem>& item, PurchaseOutcome outcome);

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnScreenShow);
    SR_METHOD(Buy);
    SR_METHOD(OnStorePurchaseCompleted);
    SR_METHOD(CloseNextFrame);
    void OnEnable();
    void OnDisable();
    void OnScreenShow() { Fill(); }
    void OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> outcome);
    sr::Coro CloseNextFrame();
};

}  // namespace Game
