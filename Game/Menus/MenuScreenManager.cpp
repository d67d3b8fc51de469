#include "Game/Menus/MenuScreenManager.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuServices.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

namespace {

// Each menu event goes to the run summary too.
template<EventId E>
void SendMenuEvent() {
    EventBus::Send<E>();
    OrvanEngine::RunSummary::Append(sr::Str("menu events"), sr::Str(EventName(E)));
}

template<EventId E>
void SendMenuEvent(const sr::Ref<AnimatedPanel>& panel) {
    std::string entry(EventName(E));
    entry += "(" + (panel != nullptr ? panel->get_gameObject()->get_name()->ToUtf8() : std::string("null")) + ")";
    EventBus::Send<E>(panel);
    OrvanEngine::RunSummary::Append(sr::Str("menu events"), sr::Str(entry));
}

}  // namespace

void MenuScreenManager::Start() {
    instance = sr::Ref<MenuScreenManager>(this);
    queue = PanelQueue::New();
}

void MenuScreenManager::Update() { UpdateToggle(); }

MenuScreenManager::PanelRef MenuScreenManager::Named(const sr::Ref<System::String>& name) {
    const auto panels = instance->get_gameObject()->GetComponentsInChildren<AnimatedPanel>(true);
    for (const PanelRef& panel : *panels)
        if (panel->get_gameObject()->get_name() == name) return panel;
    return nullptr;
}

MenuScreenManager::PanelRef MenuScreenManager::FindScreen(const sr::Ref<System::String>& name) {
    const PanelRef panel = Named(name);
    if (panel == nullptr) return nullptr;
    const sr::Ref<OrvanEngine::GameObject> owner = panel->get_gameObject();
    const sr::Ref<FeatureGateFlag> gate = owner->GetComponent<FeatureGateFlag>();
    if (gate != nullptr && !gate->allowed) return nullptr;
    if (!owner->get_activeSelf()) owner->SetActive(true);
    instance->Push(panel);
    return panel;
}

void MenuScreenManager::OpenRequested(const sr::Ref<System::Object>& requested) {
    auto* object = dynamic_cast<OrvanEngine::GameObject*>(requested.get());
    if (object == nullptr || queue == nullptr) return;
    const sr::Ref<System::String> name = object->get_name();
    const PanelRef panel = Named(name);
    if (panel == nullptr || queue->Contains(panel)) return;
    FindScreen(name);
}

MenuScreenManager::PanelRef MenuScreenManager::ShowScreen(const PanelRef& panel) {
    instance->Push(panel);
    return panel;
}

void MenuScreenManager::CloseScreen() { instance->Pop(); }

void MenuScreenManager::Push(const PanelRef& panel) {
    if (panel == nullptr) return;
    const bool wasEmpty = queue->get_Count() == 0;
    queue->Enqueue(panel);
    NotifyScreen(panel, true);
    if (!wasEmpty) return;
    ShowNext();
    SendMenuEvent<Events::MenuOpened>();
    isScreenOpen = true;
    // The toggle target hears of the opening at once, so whatever it puts
    // over the front end is there in the first frame of the screen.
    UpdateToggle();
}

void MenuScreenManager::ShowNext() {
    if (queue->get_Count() == 0 || transitionPanel != nullptr) return;
    transitionPanel = queue->Peek();
    // The closed screen goes in the frame the next one comes.
    PutAwayLeaving();
    transitionPanel->Show(false);
    shownPanel = transitionPanel;
    StartCoroutine(Transition());
    Set(MenuScreenState::MenuShown, true);
}

void MenuScreenManager::Pop() {
    if (queue->get_Count() == 0 || transitionPanel != nullptr) return;
    SendMenuEvent<Events::ScreenClosing>(shownPanel);
    shownPanel = nullptr;
    transitionPanel = queue->Dequeue();
    NotifyScreen(transitionPanel, false);
    PutAwayLeaving();
    leavingPanel = transitionPanel;
    transitionPanel->HideLeavingExtraObjects(false);
    StartCoroutine(Transition());
}

void MenuScreenManager::PutAwayLeaving() {
    if (leavingPanel == nullptr) return;
    // Unless it is on show again meanwhile.
    if (!leavingPanel->get_IsShown()) leavingPanel->PutAwayExtraObjects();
    leavingPanel = nullptr;
}

void MenuScreenManager::NotifyScreen(const PanelRef& panel, bool opening) {
    const sr::Ref<OrvanEngine::GameObject> target = panel->get_PanelObject();
    if (opening) {
        StartCoroutine(BroadcastShowDelayed(target));
    } else if (target != nullptr) {
        target->BroadcastMessage(sr::Str(Names::ScreenHideMessage), OrvanEngine::SendMessageOptions::NoReceiverRequired);
    }
}

sr::Coro MenuScreenManager::Transition() {
    const PanelRef panel = transitionPanel;
    if (transitionSound != nullptr) GameAudioManager::PlaySfx(transitionSound, false);
    co_yield nullptr;
    while (panel != nullptr && panel->get_IsBusy()) co_yield nullptr;
    transitionPanel = nullptr;
    if (queue->get_Count() > 0) {
        if (shownPanel == nullptr) ShowNext();
        co_return;
    }
    SendMenuEvent<Events::MenuClosed>();
    isScreenOpen = false;
    StartCoroutine(SettleClosed());
}

sr::Coro MenuScreenManager::SettleClosed() {
    co_yield nullptr;
    if (queue->get_Count() == 0) Set(MenuScreenState::MenuShown, false);
}

sr::Coro MenuScreenManager::BroadcastShowDelayed(sr::Ref<OrvanEngine::GameObject> target) {
    co_yield nullptr;
    if (target != nullptr)
        target->BroadcastMessage(sr::Str(Names::ScreenShowMessage), OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

// Without a toggle target (the scene always sets one) nothing is told. The
// last screen closed goes as the front end is uncovered: in the frame the
// toggle target hears of the close, or the menu settles closed with the
// front end left uncovered.
void MenuScreenManager::UpdateToggle() {
    const bool shown = Has(MenuScreenState::MenuShown);
    if (toggleTarget == nullptr) {
        if (!shown) PutAwayLeaving();
        return;
    }
    if (Has(MenuScreenState::ToggleBusy)) return;
    if (shown != Has(MenuScreenState::ToggleShown)) {
        toggleTarget->SendMessage(sr::Str(Names::PanelPlayMessage));
        Set(MenuScreenState::ToggleBusy, true);
        Set(MenuScreenState::ToggleShown, shown);
    }
    if (!shown) PutAwayLeaving();
}

void MenuScreenManager::OnToggleFinished() { StartCoroutine(ReleaseToggle()); }

sr::Coro MenuScreenManager::ReleaseToggle() {
    co_yield nullptr;
    Set(MenuScreenState::ToggleBusy, false);
}

void MenuToggleRelay::OnActivate() {
    if (backdrop != nullptr) backdrop->SetActive(!backdrop->get_activeSelf());
    StartCoroutine(FinishNextFrame());
}

sr::Coro MenuToggleRelay::FinishNextFrame() {
    co_yield nullptr;
    if (MenuScreenManager::get_Exists()) MenuScreenManager::instance->OnToggleFinished();
}

}  // namespace Game
