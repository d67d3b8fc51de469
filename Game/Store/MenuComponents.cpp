#include "Game/Store/MenuComponents.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Save/SaveData.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Daily/DailyNames.h"
#include "Game/Daily/DailyRewardTable.h"
#include "Game/Daily/DailyServices.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// --- The bonus rewards -------------------------------------------------------

sr::Coro DailyChallengeRewardsPanel::Start() {
    co_yield nullptr;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        int32_t quantity = 0;
        const sr::Ref<StoreItem> item = DailyRewardTable::GetBonusReward(slot, quantity, true);
        SetSlot(slot, item, quantity);
    }
}

void DailyChallengeRewardsPanel::SetSlot(int32_t slot, const sr::Ref<StoreItem>& item, int32_t quantity) {
    if (quantityLabels != nullptr && slot < quantityLabels->Length() && (*quantityLabels)[slot] != nullptr)
        (*quantityLabels)[slot]->set_text(quantity < 2 ? sr::Str("") : System::Int32::ToString(quantity));
    if (item != nullptr && rewardIcons != nullptr && slot < rewardIcons->Length() && (*rewardIcons)[slot] != nullptr)
        (*rewardIcons)[slot]->set_mainTexture(Store::FindResourceForItem(item));
}

// --- Shown once --------------------------------------------------------------

sr::Ref<System::String> ShowOnceObject::get_Key() const {
    return sr::Str(SaveKeys::ShowOnceKeyPrefix) + (showOnceId.get() != nullptr ? showOnceId : sr::Str("")) +
           sr::Str(DailyNames::ShowOnceKeySuffix);
}

void ShowOnceObject::Start() {
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    if (root != nullptr && root->GetBool(get_Key())) OrvanEngine::Object::Destroy(get_gameObject());
    SaveData::SetBool(get_Key(), true);
}

void ShowOnceObject::Dismiss() {
    dismissed = true;
    OrvanEngine::Object::Destroy(get_gameObject());
}

void ShowOnceObject::OnCloseRequested(sr::Ref<System::Object>) {
    if (dismissed) OrvanEngine::Object::Destroy(get_gameObject());
}

// --- Conditional visibility --------------------------------------------------

bool ConditionalVisibility::IsVisible(int32_t mode) {
    const bool open = !DailyChallenges::get_AllCompleteToday();
    const sr::Ref<MenuProgressFlags> flags = MenuProgressFlags::get_Instance();
    const bool flagA = flags != nullptr && flags->get_FlagA();
    const bool flagB = flags != nullptr && flags->get_FlagB();
    switch (static_cast<VisibilityMode>(mode)) {
        case VisibilityMode::ChallengesOpen: return open;
        case VisibilityMode::FlagA: return flagA;
        case VisibilityMode::FlagAOrChallengesOpen: return flagB ? open : (flagA || open);
        default: return false;
    }
}

void ConditionalVisibility::Evaluate() {
    visible = IsVisible(mode);
    SetChildrenVisible(visible);
}

void ConditionalVisibility::SetChildrenVisible(bool shown) {
    for (const sr::Ref<Panelkit::UIWidget>& widget : *GetComponentsInChildren<Panelkit::UIWidget>(true))
        if (widget != nullptr) widget->get_gameObject()->SetActive(shown);
}

}  // namespace Game
