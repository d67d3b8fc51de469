#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "Game/Panels/PanelServices.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Buttons that step through content and show it in the game's pop-ups, one
// entry per press, starting over at the end, so that a scene can show
// every variant of them in turn.

// The special offers, an offer of a bundle once per item of the bundle's
// contents (the first four) that the store has.
class OfferCycler : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OfferCycler, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, offerIndex) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, itemSlot) = -1;
    SR_NONSERIALIZED_FIELD(sr::Ref<OfferPopup::OfferList>, offers);

    SR_METHOD(OnClick);
    void OnClick();

private:
    static constexpr int32_t kItemSlots = 4;
    // The first slot after `after` naming an item the store has; -1 when none.
    static int32_t NextItemSlot(const sr::Ref<SpecialOffer>& offer, int32_t after);
    // The ids of the contents of the offer's store item, or null.
    static sr::Ref<StoreItem::StringList> ContentIds(const sr::Ref<SpecialOffer>& offer);
    void Advance();
};

// The pages of the paged screen; nothing while no screen manager lives.
class ScreenPageCycler : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ScreenPageCycler, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view ScreenName = "PagedScreen";
    SR_NONSERIALIZED_FIELD(int32_t, pageIndex) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, pageCount) = 0;

    SR_METHOD(OnClick);
    void OnClick();

protected:
    SR_METHOD(Start);
    void Start();
};

// The values of the enumeration screen.
class EnumPageCycler : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EnumPageCycler, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, valueIndex) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, valueCount) = 0;

    SR_METHOD(OnClick);
    void OnClick();

protected:
    SR_METHOD(Start);
    void Start();
};

// The purchase-result pop-up: its variants with one fixed item, and every
// store item worth showing with the quantities it comes in (a counted item
// 1, 4 and 10; a pack of premium currency 1, 2 and 14; a pack of rings
// 1000, 6000 and 3000000; anything else 1). An item search makes at most
// one pass over the store; with nothing to show it shows nothing.
class PurchasePopupCycler : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PurchasePopupCycler, OrvanEngine::ScriptBehaviour);

public:
    using Quantities = std::array<int32_t, 3>;
    static constexpr std::string_view FixedItemId = "rings_pack_1";
    static constexpr std::string_view ExcludedItemId = "remove_ads";
    static constexpr int32_t kItemVariant = 1;

    SR_NONSERIALIZED_FIELD(int32_t, variantIndex) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, itemIndex) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, quantityIndex) = 0;
    static constexpr Quantities PremiumQuantities = {1, 2, 14};
    static constexpr Quantities RingQuantities = {1000, 6000, 3000000};
    static constexpr Quantities CountedQuantities = {1, 4, 10};

    SR_METHOD(ShowVariant);
    SR_METHOD(ShowItem);
    void ShowVariant();
    void ShowItem();

    // Whether the item is worth showing.
    static bool Qualifies(const sr::Ref<StoreItem>& item);
    // The quantities the item steps through; null for a single showing.
    static const Quantities* QuantitiesOf(const sr::Ref<StoreItem>& item);

protected:
    SR_METHOD(OnEnable);
    void OnEnable();
};

}  // namespace Game
