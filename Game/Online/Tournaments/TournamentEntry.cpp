#include "Game/Online/Tournaments/TournamentEntry.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Online/Tournaments/TournamentManager.h"

namespace Game {

void TournamentEntry::Awake() {
    if (indicator != nullptr) indicator->SetActive(false);
}

void TournamentEntry::Enter() {
    if (const sr::Ref<TournamentManager> manager = TournamentManager::get_Instance(); manager != nullptr)
        manager->Launch();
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
