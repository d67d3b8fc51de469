#include "Game/HUD/InRunHudPanel.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/HUD/HudElement.h"
#include "Game/HUD/InRunHud.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {
constexpr EventId kPanelEvents[] = {
    Events::GameFlowStateChanged, Events::HudShowRequested, Events::PlayerRestored, Events::HudHideRequested,
    Events::RunEnded,             Events::HudHideNow,       Events::HudMarkShown,
};
}  // namespace

sr::Coro InRunHudPanel::Start() {
    const sr::Ref<System::Object> self(this);
    for (EventId name : kPanelEvents) EventBus::Listen(name, self);
    panel = GetComponent<AnimatedPanel>();
    hud = GetComponent<InRunHud>();
    state = 0;
    // The settings' switch is saved as "hidden"; nothing else sets the
    // class-wide switch, so it follows the saved value once it can be read.
    while (!SaveDataLoader::get_StateFlag()) co_yield nullptr;
    HudEnabled = !HudElement::SavedBool(Names::HudHiddenKey);
}

void InRunHudPanel::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

bool InRunHudPanel::PanelVisible() const { return panel != nullptr && panel->get_IsShown(); }

void InRunHudPanel::Update() {
    if (PanelVisible() || (state & kReshowPending) == 0) return;
    delayTime += OrvanEngine::Time::get_deltaTime();
    if (delayTime < reshowDelay) return;
    state &= ~(kMarkedShown | kReshowPending);
    ShowPanel();
    if (hud != nullptr) hud->OnRefreshZone();
    EventBus::Send<Events::HudPanelReshown>();
}

void InRunHudPanel::ShowPanel() {
    if (!HudEnabled) return;
    if (panel != nullptr) panel->Show(true);
    if (hud != nullptr) hud->SetElementsEnabled(true);
    EventBus::Send<Events::HudPanelShown>();
}

void InRunHudPanel::HidePanel(bool immediate) {
    // At once: the HUD's panel stops drawing in this frame (its busy period
    // runs as for any hide), so that a screen the pause brings up, the
    // revive offer's card among them, never shows the HUD through it.
    if (panel != nullptr) {
        if (immediate)
            panel->HideNow(true);
        else
            panel->Hide(false);
    }
    if (hud != nullptr) hud->SetElementsEnabled(false);
}

void InRunHudPanel::EnablePanelObjects() {
    if (panel != nullptr) panel->SetComponentsEnabled(true);
}

void InRunHudPanel::OnHudRequest(int32_t kind) {
    if (kind == 1 || kind == 3) {
        HidePanel(true);
        return;
    }
    if ((state & kMarkedShown) == 0) {
        ShowPanel();
        return;
    }
    EnablePanelObjects();
    state |= kReshowPending;
    delayTime = 0.f;
}

}  // namespace Game
