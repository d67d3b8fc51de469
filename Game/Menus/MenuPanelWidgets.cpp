#include "Game/Menus/MenuPanelWidgets.h"

#include <algorithm>
#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Progress/Missions.h"
#include "Game/Progress/MissionManager.h"
#include "Game/Progress/Mission.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Menus/MenuPanelServices.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Online/Tournaments/TournamentService.h"
#include "Game/Settings/GameSettings.h"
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
    EventBus::Listen<Events::PanelShown>(sr::Ref<System::Object>(this));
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
    EventBus::Listen<Events::RunStarted>(sr::Ref<System::Object>(this));
    Refresh();
}

void OwnedItemLabel::OnDisable() { EventBus::Unlisten<Events::RunStarted>(sr::Ref<System::Object>(this)); }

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

void RunSummaryCard::Refresh() { StartCoroutine(FillNextFrame()); }

sr::Coro RunSummaryCard::FillNextFrame() {
    co_yield nullptr;
    Fill();
}

void RunSummaryCard::Fill() {
    const sr::Ref<RunSummaryRecord> record = RunSummary::get_Current();
    if (record == nullptr) return;
    if (NameLabel != nullptr) NameLabel->set_text(record->name);
    if (ScoreLabel != nullptr) ScoreLabel->set_text(NumberFormatter::Format(record->score));
    if (ValueLabel != nullptr) ValueLabel->set_text(sr::Str(std::to_string(record->value)));
    if (Picture != nullptr) Picture->set_mainTexture(record->picture != nullptr ? record->picture : DefaultPicture);
}

void CooldownGatedObject::Start() {
    EventBus::Listen<Events::CooldownGateChanged>(sr::Ref<System::Object>(this));
    Refresh();
}

void CooldownGatedObject::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void CooldownGatedObject::Refresh() {
    const sr::Ref<CooldownGate> gate = CooldownGate::get_Instance();
    if (gate == nullptr || Target == nullptr) return;
    Target->SetActive(!gate->get_Armed() || gate->IsIntervalOver());
}

bool PlayButtonRouter::EntryPending() {
    const sr::Ref<TournamentManager> manager = TournamentManager::get_Instance();
    return TournamentService::IsSupported() && manager != nullptr && manager->get_ChallengeCount() > 0;
}

sr::Ref<GameObject> PlayButtonRouter::TournamentChoice() const {
    return GameFlowManager::get_CurrentState() == GameFlowState::Paused ? PausedTarget : PrimaryTarget;
}

sr::Ref<GameObject> PlayButtonRouter::Choose() const {
    if (TournamentManager::IsTournamentRunNow()) return TournamentTarget;
    const bool popup = PanelNavigator::get_PopupShowing();
    const sr::Ref<StageController> stage = StageController::get_Instance();
    if (stage != nullptr && stage->get_Ready() && !popup) {
        if (GameSettings::GetInt(Setting::NewPlayerRuns) == PlayerStats::GetStat(Stats::RunsPlayed)) return MatchTarget;
        return EntryPending() ? TournamentChoice() : PrimaryTarget;
    }
    if (popup) return PopupTarget;
    return EntryPending() ? TournamentChoice() : MenuTarget;
}

void PlayButtonRouter::Press() {
    LastTarget = Choose();
    Repeat();
}

void PlayButtonRouter::Repeat() {
    if (LastTarget != nullptr)
        LastTarget->SendMessage(sr::Str(MenuNames::Trigger), OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

}  // namespace Game
