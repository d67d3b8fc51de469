#include "Game/Online/Tournaments/TournamentEntry.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Online/NotificationPermissionPrompt.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

void TournamentEntry::Awake() {
    const sr::Ref<System::Object> self(this);
    for (EventId event : {Events::PanelShown, Events::MenuOpened, Events::MenuClosed, Events::TournamentStatusChanged,
                          Events::PauseButtonPressed})
        EventBus::Listen(event, self);
    if (indicator != nullptr) indicator->SetActive(false);
}

void TournamentEntry::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void TournamentEntry::Enter() {
    NotificationPermissionPrompt::Show(kPushPromptReason);
    if (const sr::Ref<TournamentManager> manager = TournamentManager::get_Instance(); manager != nullptr)
        manager->Launch();
}

void TournamentEntry::OnPanelShown(const sr::Ref<System::Object>& key) {
    if (System::String::IsNullOrEmpty(shownWithPanel)) return;
    const auto* shown = dynamic_cast<System::String*>(key.get());
    if (shown != nullptr && shown->Equals(shownWithPanel.get()) && get_gameObject()->get_activeInHierarchy())
        NotifyShown();
    else
        NotifyHidden();
}

void TournamentEntry::NotifyShown() {
    if (const sr::Ref<TournamentManager> manager = TournamentManager::get_Instance();
        TournamentManager::IsSdkSupported() && manager != nullptr)
        manager->SetButtonShown(true);
}

void TournamentEntry::NotifyHidden() {
    if (const sr::Ref<TournamentManager> manager = TournamentManager::get_Instance();
        TournamentManager::IsSdkSupported() && manager != nullptr)
        manager->SetButtonShown(false);
}

void TournamentEntry::CountAndDeliver() {
    if (!get_gameObject()->get_activeInHierarchy()) return;
    IncrementTournamentCounter();
    Deliver();
}

int32_t TournamentEntry::GetTournamentCounter() {
    const StringRef key = sr::Str(SaveKeys::TournamentSaveKey);
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    return root != nullptr && root->HasKey(key) ? root->GetInt(key) : 0;
}

void TournamentEntry::IncrementTournamentCounter() {
    const StringRef key = sr::Str(SaveKeys::TournamentSaveKey);
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    const int32_t count = root != nullptr && root->HasKey(key) ? root->GetInt(key) + 1 : 1;
    SaveData::SetInt(key, count);
    OrvanEngine::RunSummary::Append(sr::Str("tournament counts"),
                                    sr::Str(std::to_string(OrvanEngine::Time::get_frameCount()) + " " +
                                            std::to_string(count)));
}

void TournamentEntry::DeliverIfActive() {
    if (get_gameObject()->get_activeInHierarchy()) Deliver();
}

void TournamentEntry::Deliver() {
    const sr::Ref<TournamentManager> manager = TournamentManager::get_Instance();
    if (!TournamentManager::IsSdkSupported() || manager == nullptr || !deliveryEnabled) return;
    if (!manager->get_IsInTournamentRun()) {
        SendToNavigator(defaultMessage);
        return;
    }
    if (!manager->get_IsMatchReady()) return;
    const StringRef message =
        GameFlowManager::get_CurrentState() == GameFlowState::Paused ? postRunResultMessage : resultMessage;
    manager->BeginMatchRun();
    if (relayTrack && GameFlowManager::get_CurrentState() == GameFlowState::Menu) EventBus::Send<Events::ContentReady>();
    SendToNavigator(message);
}

void TournamentEntry::SendToNavigator(const StringRef& message) {
    const sr::Ref<PanelNavigator> navigator = PanelNavigator::get_Instance();
    if (navigator == nullptr || System::String::IsNullOrEmpty(message)) return;
    navigator->get_gameObject()->SendMessage(message, get_gameObject(),
                                             OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

}  // namespace Game
