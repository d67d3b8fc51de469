#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "Game/Panels/PanelServices.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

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

}  // namespace Game
