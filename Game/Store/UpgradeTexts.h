#pragma once
// The texts of five upgrades: a title and a description each, two of the
// descriptions with a number of the player's current level (a bonus
// percentage and a scaled value of the loadout). UpgradeInfoScreen explains
// one upgrade item; UpgradeDescriptionLabels fills five labels at once.
#include <cstdint>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Store/Store.h"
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

class UpgradeDescriptionLabels : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(UpgradeDescriptionLabels, OrvanEngine::ScriptBehaviour);

public:
    using LabelRef = sr::Ref<Panelkit::UILabel>;

    SR_FIELD(LabelRef, labelA);  // kind 11
    SR_FIELD(LabelRef, labelB);  // kind 12
    SR_FIELD(LabelRef, labelC);  // kind 13
    SR_FIELD(LabelRef, labelD);  // kind 14, the bonus percentage
    SR_FIELD(LabelRef, labelE);  // kind 15, the scaled value

    // Kinds 14 and 15 show their number in the key's text and drop the
    // key; the others show the key's text.
    static void SetDescription(const LabelRef& label, int32_t kind, const sr::Ref<System::String>& key);

private:
    SR_METHOD(Start);
    void Start();
};

}  // namespace Game
