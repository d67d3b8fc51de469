#include "Game/Menus/MenuPanelWidgets.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Progress/Missions.h"
#include "Game/Progress/MissionManager.h"
#include "Game/Progress/Mission.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Menus/MenuPanelServices.h"
#include "Game/Menus/MenuWidgets.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/PanelNavigator.h"
#include "Kits/Panelkit/Controls/UIEventListener.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Game {

void HideOnStart::Start() {
    if (Target != nullptr) Panelkit::PanelkitTools::SetActive(Target, false);
}

void FlagMessageRelay::Trigger() {
    const auto target = PanelNavigator::get_PopupShowing() ? TargetWhenSet : TargetWhenClear;
    if (target != nullptr)
        target->SendMessage(sr::Str(MenuNames::Trigger), OrvanEngine::SendMessageOptions::RequireReceiver);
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

}  // namespace Game
