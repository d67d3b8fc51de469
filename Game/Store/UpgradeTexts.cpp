#include "Game/Store/UpgradeTexts.h"
#include "Game/Store/UpgradeInfoScreen.h"

#include "Game/Texts/LocalizedLabel.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Popups/RewardNames.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

namespace R = RewardNames;

void UpgradeDescriptionLabels::Start() {
    const LabelRef labels[4] = {labelA, labelB, labelC, labelD};
    const std::string_view keys[4] = {R::UpgradeDescriptionKeyA, R::UpgradeDescriptionKeyB, R::UpgradeDescriptionKeyC,
                                      R::UpgradeDescriptionKeyD};
    for (int32_t i = 0; i < 4; ++i) SetDescription(labels[i], 11 + i, sr::Str(keys[i]));
    SetDescription(labelE, 15, sr::Str(R::UpgradeDescriptionKeyE));
}

void UpgradeDescriptionLabels::SetDescription(const LabelRef& label, int32_t kind, const sr::Ref<System::String>& key) {
    if (label == nullptr) return;
    sr::Ref<System::String> kept = key;
    if (kind == 15 || kind == 14) {
        const float number = kind == 15 ? UpgradeInfoScreen::ScaledValue() : UpgradeInfoScreen::BonusPercent();
        label->set_text(MenuRows::FormatText(MenuRows::Text(key), {sr::Box(number)}));
        kept = nullptr;
    }
    const sr::Ref<LocalizedLabel> localized = label->GetComponent<LocalizedLabel>();
    if (localized != nullptr) localized->SetKey(kept);
    if (const auto refresher = label->GetComponent<LocalizedLabelRefresher>(); refresher != nullptr) refresher->Refresh();
}

}  // namespace Game
