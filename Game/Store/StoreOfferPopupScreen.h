#pragma once
// The configured store offer's pop-up: the offer's title and lines, its
// picture, and, for an offer of a store item, a BUY that starts that item's
// purchase. It opens only for an offer with an item or a picture, at the
// home menu with no other screen open.
#include <string_view>

#include "Game/Store/StoreOfferPrompt.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class StoreOfferPopupScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreOfferPopupScreen, OrvanEngine::ScriptBehaviour);

public:
    using LabelRef = sr::Ref<Panelkit::UILabel>;

    static constexpr std::string_view kScreenName = "StoreOfferPopupScreen";

    SR_FIELD(LabelRef, titleLabel);
    SR_FIELD(LabelRef, textLabel);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, picture);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, buyButton);

    SR_STATIC_FIELD(sr::Ref<StoreOffer>, shown);

    // Opens the pop-up for the offer; false, opening nothing, for an offer
    // with neither an item nor a picture, outside the home menu, or while
    // another screen is open.
    static bool Show(const sr::Ref<StoreOffer>& offer);
    void Fill();
    void Buy();

private:
    SR_METHOD(OnEnable);
    SR_METHOD(Buy);
    void OnEnable() { Fill(); }
};

}  // namespace Game
