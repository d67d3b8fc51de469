#pragma once
#include <cstdint>
#include <functional>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameFlowState.h"
#include "Game/Framework/GameConfig.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class RevivePurchase;

SR_FLAGS_CLASS(GameFlowFlags, int32_t, "", None = 0, TransitionHeld = 0x02, RunStartPending = 0x04,
               OverlayOpen = 0x08, ReadyForRelease = 0x10, PauseRequested = 0x20, TimeFrozen = 0x40,
               ScoreRequestPending = 0x80, NewScreenPending = 0x100, StateApplied = 0x200);

// One per scene: the game's flow state (menu, run, halted run), the run
// clock, the time factor of each state, the loading transition between
// states and its release once the scene is ready, the pause when the
// application goes to the background, and the leaderboard request.
//
// The state changes at once (SetState) or behind the transition
// (SetStateDelayed): the requested state shows the target at once. Back
// to the menus the current one changes at the release (once the age
// question that holds the page is answered), while the transition's last
// page still covers the screen; the page leaves once the screen before has
// gone (the menus have shown the new state's panel, no blocking panel is
// still leaving; at most kNewScreenWaitSeconds), so that it fades out over
// the home and never over the results, the pause panel or a bare scene.
// Into a run it changes once the last page has faded out, so that the run
// starts with the player seeing it (the start announced as the page
// begins to leave).
// Entering 2 from anything but 3 restarts the run clock and sends
// RunStarted; entering 3 sends GamePaused.
//
// Instance is set when a manager wakes and never cleared: after its scene
// goes, get_Exists is false and get_CurrentState 0. The manager never
// removes its bus registrations; they end when the bus's tables are reset.
// The other static calls use Instance without a test: callers test
// get_Exists first.
class GameFlowManager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameFlowManager, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using ObjectRef = sr::Ref<System::Object>;

    // A wait that has not ended after this much real time is logged once.
    static constexpr float kWaitWarningSeconds = 10.f;
    static constexpr float kReadinessDelay = 0.5f;
    // The longest the last page waits for the new state's screen.
    static constexpr float kNewScreenWaitSeconds = 1.f;

    SR_FIELD(sr::Ref<sr::Array<int32_t>>, revivePrices);  // the 1st, 2nd, ... revive's price; at least one
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackReadiness>, readinessSource);
    SR_NONSERIALIZED_FIELD(GameFlowState, requestedState) = GameFlowState::Menu;
    SR_NONSERIALIZED_FIELD(GameFlowState, currentState) = GameFlowState::Menu;
    SR_NONSERIALIZED_FIELD(GameFlowFlags, flags) = GameFlowFlags::None;
    SR_NONSERIALIZED_FIELD(float, runStartTime) = 0.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<RevivePurchase>, reviveController);
    // While set, state 3 keeps time running and the background pause is
    // skipped. Only PlayerDown sets it, and nothing sends PlayerDown.
    SR_NONSERIALIZED_FIELD(bool, keepTimeRunning) = false;  // also written overlayActive
    SR_NONSERIALIZED_FIELD(sr::Ref<PageSequence>, transition);
    SR_FIELD(float, scoreWait) = 0.f;  // real time waited on a score request; the release waits while below 0

    SR_STATIC_FIELD(sr::Ref<GameFlowManager>, Instance);
    SR_STATIC_FIELD(bool, ConfigSwitch) = false;
    // Whether a panel that blocks input animates: the animated panels answer
    // it (tests may put another answer in).
    static inline std::function<bool()> blockingPanelAnimating = &AnimatedPanel::IsAnyBlockingPanelAnimating;
    // Whether a panel that blocks input is still leaving (the same seam).
    static inline std::function<bool()> blockingPanelLeaving = &AnimatedPanel::IsAnyBlockingPanelLeaving;

    static bool get_Exists() { return Instance != nullptr; }
    static GameFlowState get_CurrentState() { return get_Exists() ? Instance->currentState : GameFlowState::None; }
    static GameFlowState get_RequestedState() { return Instance->requestedState; }
    static float get_RunTime();
    // Both hide every location's interstitial when a run starts.
    static void SetState(GameFlowState state);
    static void SetStateDelayed(GameFlowState state);
    static void OfferRevive(int32_t deathKind);
    static bool IsReadyForRelease() { return Instance->ReadyForRelease(); }
    static bool get_PanelAnimating() { return blockingPanelAnimating && blockingPanelAnimating(); }
    static bool get_PauseRequested() { return Has(GameFlowFlags::PauseRequested); }
    static bool get_ConfigSwitch() { return ConfigSwitch; }
    static void set_ConfigSwitch(bool value) { ConfigSwitch = value; }
    static void ApplyConfig();

    void ChangeState(GameFlowState state);
    void ApplyRequestedState();
    void ApplyTimeScale(GameFlowState state);
    void ApplyOverlayTimeScale();
    void BeginDelayedState(GameFlowState state) { StartCoroutine(DelayedStateRoutine(state)); }
    // Whether any of the flags is set.
    bool Is(GameFlowFlags flag) const { return (flags & flag) != GameFlowFlags::None; }
    // Refused while one is pending or the local user is not signed in.
    void RequestLeaderboard(int32_t count = 30);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnApplicationPause);
    virtual void Awake();
    void Update();
    void OnApplicationPause(bool paused);

private:
    // Bus handlers, in the order Awake registers their events.
    SR_METHOD(OnGamePauseRequest);
    SR_METHOD(OnGamePauseCancel);
    SR_METHOD(OnMenuOpened);
    SR_METHOD(OnMenuClosed);
    SR_METHOD(OnTimeFreezeOn);
    SR_METHOD(OnTimeFreezeOff);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnPlayerDown);
    SR_METHOD(OnPlayerRestored);
    SR_METHOD(OnLeaderboardLoaded);
    SR_METHOD(OnConfigLoaded);
    void OnGamePauseRequest() { flags |= GameFlowFlags::PauseRequested; }
    void OnGamePauseCancel() { flags = flags & ~GameFlowFlags::PauseRequested; }
    void OnMenuOpened() { SetOverlayFlag(GameFlowFlags::OverlayOpen, true); }
    void OnMenuClosed() { SetOverlayFlag(GameFlowFlags::OverlayOpen, false); }
    void OnTimeFreezeOn() { SetOverlayFlag(GameFlowFlags::TimeFrozen, true); }
    void OnTimeFreezeOff() { SetOverlayFlag(GameFlowFlags::TimeFrozen, false); }
    void OnRunStarted();
    void OnPlayerDown() { keepTimeRunning = true; }
    void OnPlayerRestored() { keepTimeRunning = false; }
    void OnLeaderboardLoaded(ObjectRef, bool) { flags = flags & ~GameFlowFlags::ScoreRequestPending; }
    void OnConfigLoaded() { ApplyConfig(); }

    SR_METHOD(StartReadinessWait);  // invoked 0.5 s after the transition's last page shows
    void StartReadinessWait();

    // The transition's callbacks: (page index, last index).
    void OnPageBegin(int32_t index, int32_t last);
    void OnPageShown(int32_t index, int32_t last);
    void OnPageHiding(int32_t index, int32_t last);
    void OnPageHidden(int32_t index, int32_t last);

    sr::Coro InitialiseRoutine();
    sr::Coro DelayedStateRoutine(GameFlowState state);
    sr::Coro ReadinessRoutine();
    bool ReadyForRelease();
    void ReleaseStep();
    void NewScreenStep();
    void AutoPause();
    void SetOverlayFlag(GameFlowFlags flag, bool on);
    sr::Ref<PageSequence> FindTransition();
    // Once a wait begun at start has lasted too long: logs once, naming the
    // routine, and ends a headless run that cannot go on (status 3, the
    // same text under "stopped"); a played game waits on.
    static void WarnIfLong(float start, bool& warned, const char* what);
    static bool Has(GameFlowFlags flag) { return Instance->Is(flag); }

    SR_PRIVATE_FIELD(bool, readinessRunning) = false;
    SR_PRIVATE_FIELD(float, appliedAt) = 0.f;  // real time of the state applied under the last page
};

// The configuration's view of the flow: GameConfig::Flow while a manager lives.
class GameFlowManagerQuery : public GameFlowQuery {
    SR_CLASS(GameFlowManagerQuery, GameFlowQuery);

public:
    bool Exists() override { return GameFlowManager::get_Exists(); }
    int32_t RequestedState() override { return static_cast<int32_t>(GameFlowManager::get_RequestedState()); }
    int32_t CurrentState() override { return static_cast<int32_t>(GameFlowManager::get_CurrentState()); }
};

}  // namespace Game
