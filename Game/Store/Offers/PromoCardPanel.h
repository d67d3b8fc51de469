#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Save/SaveDataSection.h"
#include "Game/Store/Offers/PromoCards.h"
#include "Game/Store/Offers/PromoSchedule.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

// A price view: shows the price data it is given (a card's price, as the
// card's data writes it) on its own label.
class PriceTag : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PriceTag, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(StringRef, priceData);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, label);

    // An empty price shows nothing.
    void SetPriceData(const StringRef& data);
};

class PromoCardPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PromoCardPanel, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(GameObjectRef, storeRoot);
    SR_FIELD(GameObjectRef, bundleLayout2);
    SR_FIELD(GameObjectRef, bundleLayout3);
    SR_FIELD(GameObjectRef, bundleLayout4);
    SR_FIELD(GameObjectRef, buyButton);
    SR_FIELD(GameObjectRef, priceObject);
    SR_FIELD(GameObjectRef, titleObject);
    SR_FIELD(GameObjectRef, descriptionObject);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, itemIcon);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, picture);

    SR_STATIC_FIELD(sr::Ref<PromoCard>, card);
    SR_STATIC_FIELD(int32_t, itemIndex) = -1;

    static void SetCard(const sr::Ref<PromoCard>& value, int32_t index) {
        card = value;
        itemIndex = index;
    }

    void FindWidgets();
    void Fill();
    // Whether the card's item can be bought now.
    bool IsBuyable() const;
    // The BUY button: the card's item goes to the purchase flow, while it
    // can be bought and no purchase is under way.
    void Buy();
    // The screen's action that ends the results' parts under way.
    void FinishRunEnd();

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(WaitAndFill);
    SR_METHOD(UpdateBuyButton);
    SR_METHOD(Buy);
    SR_METHOD(FinishRunEnd);
    void OnEnable();
    void OnDisable();
    sr::Coro WaitAndFill();
    sr::Coro UpdateBuyButton();
    void SetTexts(const StringRef& titleKey, const StringRef& textKey);
    void ShowPicture();
    void ShowItemIcon();
    void ShowStoreInfo();
    void ShowSingleOffer();
    void ShowBundle();
};

}  // namespace Game
