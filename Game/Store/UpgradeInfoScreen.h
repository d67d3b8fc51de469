#pragma once
#include <cstdint>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class UpgradeInfoScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(UpgradeInfoScreen, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using KeyTable = System::Collections::Generic::Dictionary<StringRef, StringRef>;

    SR_FIELD(StringRef, displayKey);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, descriptionLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleLabel);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, iconTexture);

    SR_STATIC_FIELD(sr::Ref<StoreItem>, item);
    SR_STATIC_FIELD(sr::Ref<KeyTable>, displayKeys);  // made at first use

    void Construct() override;
    static sr::Ref<AnimatedPanel> Open(const sr::Ref<StoreItem>& shown);
    // The display key of an upgrade id, or null for any other.
    static StringRef DisplayKeyOf(const StringRef& id);
    // value x 100 - 100 of the loadout's row-14 value, and its row-15 value.
    static float BonusPercent();
    static float ScaledValue();
    void Refresh();

private:
    SR_METHOD(OnEnable);
    void OnEnable() { StartCoroutine(ShowDelayed()); }
    sr::Coro ShowDelayed();
};

}  // namespace Game
