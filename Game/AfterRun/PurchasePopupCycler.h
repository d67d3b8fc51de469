#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "Game/Panels/PanelServices.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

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
