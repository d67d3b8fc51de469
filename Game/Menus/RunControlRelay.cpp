#include "Game/Menus/RunControlRelay.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Menus/MenuNames.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Collider.h"

namespace Game {

void RunControlRelay::Start() {
    EventBus::Listen<Events::GameFlowStateChanged>(sr::Ref<System::Object>(this));
    ShowFor(GameFlowManager::get_CurrentState());
}

void RunControlRelay::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void RunControlRelay::ShowFor(GameFlowState state) {
    const bool playing = state == GameFlowState::Playing;
    const auto widgets = GetComponentsInChildren<Panelkit::UIWidget>(true);
    for (int32_t i = 0; widgets.get() != nullptr && i < widgets->Length(); ++i)
        if ((*widgets)[i] != nullptr) (*widgets)[i]->set_enabled(playing);
    if (const auto collider = GetComponent<OrvanEngine::Collider>(); collider != nullptr) collider->set_enabled(playing);
}

void RunControlRelay::PauseRun() {
    if (GameFlowManager::get_CurrentState() != GameFlowState::Playing) return;
    GameFlowManager::SetState(GameFlowState::Paused);
    EventBus::Send<Events::PauseButtonPressed>();
}

void RunControlRelay::SendSpawnerFlag(bool value) { EventBus::Send<Events::SpawnerFlagChanged>(value); }

}  // namespace Game
