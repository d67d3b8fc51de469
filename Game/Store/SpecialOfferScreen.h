#pragma once
// The special offer's screen: the offered item (or the first two items of
// a bundle) with what it gives, its price and the regular price of a
// reference offer. Its buy button starts the purchase and waits for it;
// the screen closes once the offered item's purchase has ended, and tells
// the offers while it is enabled.
#include <cstdint>

#include "Game/Menus/MenuServices.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class SpecialOfferScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SpecialOfferScreen, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using LabelRef = sr::Ref<Panelkit::UILabel>;
    using TextureRef = sr::Ref<Panelkit::UITexture>;
    using ItemRef = sr::Ref<StoreItem>;

    SR_FIELD(LabelRef, titleLabel);
    SR_FIELD(LabelRef, nameLabel);
    SR_FIELD(LabelRef, priceLabel);
    SR_FIELD(LabelRef, regularPriceLabel);
    SR_FIELD(LabelRef, singleAmountLabel);
    SR_FIELD(TextureRef, singleImage);
    SR_FIELD(sr::Ref<sr::Array<GameObjectRef>>, singleLayout);
    SR_FIELD(LabelRef, firstAmountLabel);
    SR_FIELD(TextureRef, firstImage);
    SR_FIELD(LabelRef, secondAmountLabel);
    SR_FIELD(TextureRef, secondImage);
    SR_FIELD(sr::Ref<sr::Array<GameObjectRef>>, bundleLayout);
    SR_FIELD(GameObjectRef, buyGroup);
    SR_FIELD(GameObjectRef, waitGroup);

    SR_STATIC_FIELD(sr::Ref<SpecialOffer>, offer);
    SR_STATIC_FIELD(sr::Ref<SpecialOffer>, referenceOffer);

    static void ShowOffer(const sr::Ref<SpecialOffer>& shown, const sr::Ref<SpecialOffer>& reference);
    // What the item gives: its amount text when it has one, else its two
    // currencies' amounts; and its picture.
    static void FillAmount(const LabelRef& label, const TextureRef& image, const ItemRef& item);
    // The price of the item's next level as the store shows it.
    static sr::Ref<System::String> PriceText(const ItemRef& item);
    void Refresh();
    void Buy();
    void Dismiss();

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(Buy);
    SR_METHOD(Dismiss);
    SR_METHOD(OnStorePurchaseCompleted);
    SR_METHOD(OnItemAwarded);
    void OnEnable();
    void OnDisable();
    void OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> status);
    void OnItemAwarded();
    sr::Coro RefreshLater();
    static ItemRef OfferItem(const sr::Ref<SpecialOffer>& record);
    void ShowLayout(bool bundle);
};

}  // namespace Game
