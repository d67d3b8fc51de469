#pragma once
#include <cstdint>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/GameFlowManager.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class InRunHud;

// Brings the in-run HUD's panel on and off screen with the game's flow:
// shows the panel and switches the HUD's elements on through the host,
// hides it and switches them off, and shows it again `reshowDelay` seconds
// after a request that came while it was marked shown (counted only while
// the panel is not visible). HudEnabled is the class-wide switch of the
// HUD: while it is false the panel does not show and the popups, the
// tally, the info panel and the gesture prompts stay silent. It follows the
// saved settings switch (Names::HudHiddenKey) once the save data is loaded.
// It needs an AnimatedPanel and an InRunHud on its object.
class InRunHudPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(InRunHudPanel, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kMarkedShown = 1;
    static constexpr int32_t kReshowPending = 2;

    SR_FIELD(float, reshowDelay) = 5.f;

    static bool get_HudEnabled() { return HudEnabled; }
    static void set_HudEnabled(bool value) { HudEnabled = value; }
    static void EnableHud() { HudEnabled = true; }
    SR_STATIC_FIELD(bool, HudEnabled) = false;

    void ShowPanel();
    // Immediate: the panel is switched off and stops drawing in this frame;
    // otherwise it hides as its panel does (its widgets drawn to the end of
    // its busy period).
    void HidePanel(bool immediate);
    void EnablePanelObjects();
    void MarkShown() { state = kMarkedShown; }
    // The flow's request: kinds 1 and 3 hide at once; any other shows, or,
    // while marked shown, arms the delayed re-show.
    void OnHudRequest(int32_t kind);
    int32_t get_State() const { return state; }
    float get_DelayTime() const { return delayTime; }

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    sr::Coro Start();
    void Update();
    void OnDestroy();

private:
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnHudShowRequested);
    SR_METHOD(OnPlayerRestored);
    SR_METHOD(OnHudHideRequested);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnHudHideNow);
    SR_METHOD(OnHudMarkShown);
    void OnGameFlowStateChanged(GameFlowState state) { OnHudRequest(static_cast<int32_t>(state)); }
    void OnHudShowRequested() { ShowPanel(); }
    void OnPlayerRestored() { ShowPanel(); }
    void OnHudHideRequested() { HidePanel(false); }
    void OnRunEnded() { HidePanel(false); }
    void OnHudHideNow() { HidePanel(true); }
    void OnHudMarkShown() { MarkShown(); }
    bool PanelVisible() const;

    SR_PRIVATE_FIELD(int32_t, state) = 0;
    SR_PRIVATE_FIELD(float, delayTime) = 0.f;
    SR_PRIVATE_FIELD(sr::Ref<AnimatedPanel>, panel);
    SR_PRIVATE_FIELD(sr::Ref<InRunHud>, hud);
};

}  // namespace Game
