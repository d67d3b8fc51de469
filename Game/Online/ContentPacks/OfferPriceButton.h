#pragma once
// The button a pack's offer item is sold from: the price with the icon of
// its currency (or the platform's price text for a real-money item), or a
// sold-out look with the click area shrunk to nothing while the item is
// not for sale; the area's own size comes back when it is again.
#include <cstdint>

#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class PlayerRecord;

class OfferPriceButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OfferPriceButton, OrvanEngine::ScriptBehaviour);

public:
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    // The item's sale state: for sale, owned or not buyable, offers held
    // back, hidden.
    static constexpr int32_t kForSale = 0;
    static constexpr int32_t kNotBuyable = 1;
    static constexpr int32_t kSuppressed = 3;
    static constexpr int32_t kHidden = 4;
    // The state number of an item the platform store prices.
    static constexpr int32_t kPlatformPriced = 2;

    SR_FIELD(bool, UseVariant) = false;
    SR_FIELD(ObjectRef, IconA);
    SR_FIELD(ObjectRef, IconB);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, PriceLabel);
    SR_FIELD(ObjectRef, SoldMarker);
    SR_FIELD(ObjectRef, BuyMarker);
    SR_FIELD(sr::Ref<Panelkit::UISprite>, Background);
    SR_FIELD(float, LabelOffsetX) = 75.f;
    SR_FIELD(ObjectRef, ExtraA);
    SR_FIELD(ObjectRef, ExtraB);
    SR_FIELD(sr::Ref<OrvanEngine::BoxCollider>, ClickArea);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, SavedSize);
    SR_NONSERIALIZED_FIELD(bool, SizeSaved) = false;

    // The pack's first offer item not yet owned when item is null.
    void Setup(const PlayerRecord* pack, sr::Ref<StoreItem> item);
    static int32_t SaleState(const sr::Ref<StoreItem>& item);

private:
    void ShowForSale(const sr::Ref<StoreItem>& item);
    void ShowNotForSale();
    void SetBackground(std::string_view sprite);
};

}  // namespace Game
