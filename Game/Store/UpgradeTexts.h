#pragma once
// The texts of five upgrades: a title and a description each, two of the
// descriptions with a number of the player's current level (a bonus
// percentage and a scaled value of the loadout). UpgradeInfoScreen explains
// one upgrade item; UpgradeDescriptionLabels fills five labels at once.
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
