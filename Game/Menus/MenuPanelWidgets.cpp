#include "Game/Menus/MenuPanelWidgets.h"

#include <algorithm>

#include "Game/Framework/EventBus.h"
#include "Game/Enemies/Missions.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuWidgets.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Store/Store.h"
#include "Kits/Panelkit/Controls/UIEventListener.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Game {

using OrvanEngine::GameObject;
using Panelkit::UIEventListener;

void PagedSelector::Start() {
    const sr::Ref<PagedSelector> self(this);
    if (NextButton != nullptr) {
        UIEventListener::GetOrAdd(NextButton)->onClick =
            UIEventListener::VoidDelegate::FromMethod(self, &PagedSelector::OnNextClicked);
        NextButton->SetActive(false);
    }
    if (PreviousButton != nullptr) {
        UIEventListener::GetOrAdd(PreviousButton)->onClick =
            UIEventListener::VoidDelegate::FromMethod(self, &PagedSelector::OnPreviousClicked);
        PreviousButton->SetActive(false);
    }
}

void PagedSelector::OnDestroy() {
    for (const auto& button : {NextButton, PreviousButton}) {
        if (button == nullptr) continue;
        if (const auto listener = button->GetComponent<UIEventListener>(); listener != nullptr) listener->onClick = nullptr;
    }
}

void PagedSelector::SetItems(const sr::Ref<ItemList>& list) {
    if (list.get() == nullptr || list->Count() == 0) return;
    Items = list;
    Enabled = true;
    Index = 0;
    Apply();
    UpdateArrows();
}

void PagedSelector::Rewind() {
    Index = 0;
    Apply();
    UpdateArrows();
}

void PagedSelector::Step(int32_t by) {
    if (!Enabled || get_Count() == 0) return;
    Index = std::clamp(Index + by, 0, get_Count() - 1);
    Apply();
    UpdateArrows();
}

void PagedSelector::Apply() {
    if (Display == nullptr || Index < 0 || Index >= get_Count()) return;
    const auto item = (*Items)[Index];
    if (item != nullptr) Display->set_text(item->value);
}

void PagedSelector::UpdateArrows() {
    if (PreviousButton != nullptr) PreviousButton->SetActive(Index > 0);
    if (NextButton != nullptr) NextButton->SetActive(Index < get_Count() - 1);
}

void HideOnStart::Start() {
    if (Target != nullptr) Panelkit::PanelkitTools::SetActive(Target, false);
}

void PanelVisibilityFilter::Start() {
    Toggle = GetComponent<AnimatedToggle>();
    EventBus::AddListener(MenuNames::PanelShown, sr::Ref<System::Object>(this));
}

void PanelVisibilityFilter::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PanelVisibilityFilter::Update() {
    if (Source == nullptr || Toggle == nullptr) return;
    const bool busy = Source->get_IsBusy();
    if (!busy && Hidden) {
        Toggle->Show();
        Hidden = false;
    } else if (busy && !Hidden) {
        Toggle->Hide();
        Hidden = true;
    }
}

void PanelVisibilityFilter::OnPanelShown(sr::Ref<System::Object>) {
    bool visible = true;
    if (PanelKeys.get() != nullptr) {
        const auto current = PanelNavigator::get_LastShownKey();
        for (const StringRef& key : *PanelKeys)
            if (key != nullptr && current != nullptr && key->Equals(current.get())) visible = false;
    }
    if (TargetA != nullptr) TargetA->SetActive(visible);
    if (TargetB != nullptr) TargetB->SetActive(visible);
}

void FlagMessageRelay::Trigger() {
    const auto target = PanelNavigator::get_PopupShowing() ? TargetWhenSet : TargetWhenClear;
    if (target != nullptr)
        target->SendMessage(sr::Str(MenuNames::Trigger), OrvanEngine::SendMessageOptions::RequireReceiver);
}

void OwnedItemLabel::Awake() {
    ItemA = Store::NormaliseId(sr::Str(OwnedItemA));
    ItemB = Store::NormaliseId(sr::Str(OwnedItemB));
}

void OwnedItemLabel::OnEnable() {
    EventBus::AddListener(Names::RunStarted, sr::Ref<System::Object>(this));
    Refresh();
}

void OwnedItemLabel::OnDisable() { EventBus::RemoveListener(Names::RunStarted, sr::Ref<System::Object>(this)); }

bool OwnedItemLabel::IsOwned(const sr::Ref<System::String>& id) {
    if (!Store::HasItem(id)) return false;
    const auto item = Store::GetItem(id);
    return item != nullptr && item->Has(StoreItemFlags::Owned);
}

void OwnedItemLabel::Refresh() {
    if (Label == nullptr) Label = GetComponent<Panelkit::UILabel>();
    if (Label == nullptr) return;
    Label->set_text(sr::Str(IsOwned(ItemA) || IsOwned(ItemB) ? OwnedText : NotOwnedText));
}

void MissionProgressWidget::Refresh() {
    const sr::Ref<MissionManager> missions = MissionManager::get_Instance();
    if (missions == nullptr || missions->activeMissions == nullptr) return;
    const sr::Ref<Mission> mission = MissionManager::FindMostProgressed(ReviveOfferClock::GetMissionIds());
    if (mission == nullptr) return;
    if (Icon != nullptr) Icon->set_spriteName(mission->definition->iconName);
    if (ProgressBar != nullptr) ProgressBar->set_value(mission->GetProgressFraction());
    if (DescriptionLabel != nullptr) MissionText::ApplyDescription(mission, DescriptionLabel);
}

}  // namespace Game
