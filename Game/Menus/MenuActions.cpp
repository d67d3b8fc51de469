#include "Game/Menus/MenuActions.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/SaveData.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Services/AnalyticsManager.h"
#include "Game/Services/NativeAds.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

constexpr std::string_view kMenuFromPause = "MenuFromPause";
constexpr std::string_view kStartFromPause = "StartFromPause";

bool PausedAndStopped() {
    return GameFlowManager::get_CurrentState() == GameFlowState::Paused && OrvanEngine::Time::get_timeScale() == 0.f;
}

}  // namespace

void MenuActions::Awake() {
    Singleton<MenuActions>::Awake();
    Navigator = GetComponent<PanelNavigator>();
}

void MenuActions::StartRunNow() { GameFlowManager::SetState(GameFlowState::Playing); }

// From a paused run the player quits it: the run ends by quitting.
void MenuActions::GoToMenu() {
    if (PausedAndStopped()) {
        GameAnalytics::LogEvent(kMenuFromPause);
        AnalyticsManager::LogRunEnd(Names::QuitReasonText);
    }
    GameFlowManager::SetStateDelayed(GameFlowState::Menu);
}

void MenuActions::QuitRun() {
    GameAnalytics::LogEvent(kMenuFromPause);
    EventBus::Send(MenuNames::QuitRun);
    GoToMenu();
}

void MenuActions::SaveNow() { SaveData::Save(0); }

void MenuActions::StartRun() {
    if (Starting) return;
    Starting = true;
    EventBus::Send(Names::TimeFreezeOff);
    StartCoroutine(StartSequence());
}

// The hero has no leave-menu or run-start animation yet: the run starts at
// once, and the start is over a frame later (a press in the same frame
// would start the run again).
sr::Coro MenuActions::StartSequence() {
    StartRunNow();
    co_yield nullptr;
    Starting = false;
}

void MenuActions::FinishStart() {
    if (PausedAndStopped()) GameAnalytics::LogEvent(kStartFromPause);
    GameFlowManager::SetStateDelayed(GameFlowState::Playing);
    Starting = false;
}

sr::Ref<PanelButton> MenuActions::PanelButtonOf(const ObjectRef& button) {
    auto* object = dynamic_cast<OrvanEngine::GameObject*>(button.get());
    if (object == nullptr || sr::Ref<OrvanEngine::GameObject>(object) == nullptr) return nullptr;
    return object->GetComponent<PanelButton>();
}

void MenuActions::OpenStartPanel(const ObjectRef& button) {
    if (TrackTutorial::get_IsInPlay()) {
        FinishStart();
        return;
    }
    const auto descriptor = PanelButtonOf(button);
    PanelNavigator::SetPendingStartPanel(PanelNavigator::FindPanel(descriptor != nullptr ? descriptor->PanelKey : nullptr));
    GoToMenu();
}

void MenuActions::OpenPanel(const ObjectRef& button) {
    const auto descriptor = PanelButtonOf(button);
    if (descriptor == nullptr) {
        if (Navigator != nullptr) Navigator->Show(nullptr, nullptr, 0, false);
        return;
    }
    const auto key = descriptor->PanelKey;
    if (key == PanelNavigator::get_LastShownKey() && !(key == sr::Str(MenuNames::ReopenableKey))) return;
    EventBus::SendWithArgument(MenuNames::PanelLeaving, PanelNavigator::get_LastShownKey());
    const auto panel = PanelNavigator::FindPanel(key);
    if (Navigator != nullptr)
        Navigator->Show(panel != nullptr ? panel->key : nullptr, descriptor->get_Focus(), descriptor->Back ? 1 : 0,
                        descriptor->Replace);
}

void MenuActions::Back(const ObjectRef& button) {
    if (PanelNavigator::get_OpenCount() > 1)
        OpenPanel(button);
    else
        GoToMenu();
}

void MenuActions::CloseTopPanel() {
    if (Navigator != nullptr) Navigator->CloseTop(false);
}

void MenuActions::SendMenuEventA() { EventBus::Send(MenuEventA); }

void MenuActions::SendMenuEventB() { EventBus::Send(MenuEventB); }

void MenuActions::SendBoolEvent(bool value) { EventBus::SendWithArgument(MenuBoolEvent, sr::Box(value)); }

void MenuActions::SendLeaderboardEvent() { EventBus::Send(LeaderboardEvent); }

void MenuActions::ShowNativeAd() { NativeAds::ShowNativeAd(); }

void MenuActions::ShowRewardedVideo() {
    if (NativeAds::IsVideoReady()) NativeAds::ShowRewardedVideo();
}

void MenuActions::SetAnalyticsContext1() { AnalyticsManager::set_ContextCode(1); }
void MenuActions::SetAnalyticsContext2() { AnalyticsManager::set_ContextCode(16); }
void MenuActions::SetAnalyticsContext3() { AnalyticsManager::set_ContextCode(4); }
void MenuActions::SetAnalyticsContext4() { AnalyticsManager::set_ContextCode(9); }
void MenuActions::AddAnalyticsContextOffset() {
    AnalyticsManager::set_ContextCode(AnalyticsManager::get_ContextCode() + AnalyticsManager::ContextOffset);
}

void MenuActions::ReloadSave() { SaveData::Reload(true); }

}  // namespace Game
