#pragma once
// The screen that MORE opens on an owned character: the character shown in
// the carousel (its portrait and its name) and how many of each boost it
// holds, head start to rings (the boost rows in order). Filled each time
// the screen shows; its BACK closes it, back to the home.
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class OwnedCharacterPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OwnedCharacterPanel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, nameLabel);  // carries a LocalizedLabel
    SR_FIELD(sr::Ref<Panelkit::UISprite>, portrait);
    // One per boost row, head start first; a missing one is skipped.
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<Panelkit::UILabel>>>, boostCounts);
    // The character shown by the last fill; -1 before one.
    SR_NONSERIALIZED_FIELD(int32_t, shownCharacter) = -1;

    void Fill();

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnScreenShow);
    void OnEnable() { Fill(); }
    void OnScreenShow() { Fill(); }
};

}  // namespace Game
