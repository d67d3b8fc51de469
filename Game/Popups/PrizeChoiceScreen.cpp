#include "Game/Popups/PrizeChoiceScreen.h"

#include <algorithm>

#include "Game/Framework/EventBus.h"
#include "Game/Menus/MenuComponents.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Popups/RewardServices.h"
#include "Game/Settings/GameSettings.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Kits/Panelkit/Tools/UIMessageTrigger.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

namespace R = RewardNames;

void PrizeChoiceScreen::Show(const sr::Ref<ItemArray>& items, int32_t choiceMode) {
    choices = items;
    mode = choiceMode;
    const int32_t available = items.get() != nullptr ? items->Length() : 0;
    shownCount = std::min(std::clamp(GameSettings::GetInt(Setting::PrizeChoiceCards), 1, kMaxCards), available);
    if (!MenuScreenManager::get_Exists()) return;
    MenuScreenManager::FindScreen(
        MenuRows::FormatText(sr::Str(R::PrizeChoiceScreenNameFormat), {System::Int32::ToString(shownCount)}));
}

sr::Coro PrizeChoiceScreen::FillCards() {
    co_yield nullptr;
    MenuRows::SetText(titleLabel, MenuRows::Text(mode == 1 ? R::PrizeChoiceAltTitleKey : R::PrizeChoiceTitleKey));
    MenuRows::SetText(subtitleLabel,
                      MenuRows::Text(mode == 1 ? R::PrizeChoiceAltSubtitleKey : R::PrizeChoiceSubtitleKey));
    if (choices.get() == nullptr) co_return;
    if (rowPrefab != nullptr) {
        BuildCards();
        co_return;
    }
    for (int32_t i = 0; i < shownCount && fixedSlots.get() != nullptr && i < fixedSlots->Length(); ++i)
        DrawOn((*fixedSlots)[i], (*choices)[i]);
}

void PrizeChoiceScreen::DrawOn(const GameObjectRef& card, const sr::Ref<StoreItem>& item) {
    if (card == nullptr) return;
    const auto found = card->GetComponentsInChildren<ItemCard>(true);
    if (found->Length() > 0) ItemCardRenderer::Draw((*found)[0]->widgets, item, true);
}

void PrizeChoiceScreen::BuildCards() {
    if (rowScrollView != nullptr) rowScrollView->ResetPosition();
    BuildRows();
    // Rows beyond the cards shown (more choices than the setting allows, or
    // rows kept from a longer choice) are put away too.
    const int32_t count = std::min(choices->Length(), shownCount);
    for (int32_t i = 0; i < rows->get_Count(); ++i) {
        const GameObjectRef row = (*rows)[i]->get_gameObject();
        if (i >= count) {
            row->SetActive(false);
            continue;
        }
        row->SetActive(true);
        DrawOn(row, (*choices)[i]);
        const auto tags = row->GetComponentsInChildren<IndexTag>(true);
        if (tags->Length() > 0) (*tags)[0]->set_Index(i);
    }
    MenuRows::Relayout(rowGrid, rowScrollView);
}

void PrizeChoiceScreen::BuildRows() {
    if (rows.get() == nullptr) rows = ButtonList::New();
    if (rowGrid == nullptr) return;
    const int32_t missing = choices->Length() - rows->get_Count();
    for (int32_t i = 0; i < missing; ++i) {
        const GameObjectRef row = Panelkit::PanelkitTools::AddChild(rowGrid->get_gameObject(), rowPrefab);
        if (row == nullptr) return;
        row->set_name(System::Int32::ToString(i, R::RowIndexFormat));
        const auto triggers = row->GetComponentsInChildren<Panelkit::UIMessageTrigger>(true);
        if (triggers->Length() > 0) (*triggers)[0]->target = get_gameObject();
        const auto buttons = row->GetComponentsInChildren<Panelkit::UIButton>(true);
        if (buttons->Length() > 0) rows->Add((*buttons)[0]);
    }
}

void PrizeChoiceScreen::Choose(GameObjectRef clicked) {
    const int32_t index = IndexTag::IndexOf(clicked);
    if (choices.get() != nullptr && index >= 0 && index < choices->Length())
        EventBus::Send<Events::PrizeChosen>((*choices)[index]);
    MenuScreenManager::CloseScreen();
}

void PrizeChoiceScreen::Decline() {
    EventBus::Send<Events::PrizeDeclined>();
    MenuScreenManager::CloseScreen();
}

}  // namespace Game
