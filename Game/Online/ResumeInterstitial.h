#pragma once
#include <cstdint>

#include "Game/Framework/GameFlowManager.h"
#include "Game/Online/AdPlacement.h"
#include "Game/Online/AdPlacements.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class ResumeInterstitial : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ResumeInterstitial, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kReady = 1;
    static constexpr int32_t kAlertsOn = 2;
    static constexpr int32_t kInitialised = 4;
    static constexpr int32_t kPending = 8;

    SR_FIELD(int32_t, Flags) = 0;
    // Shows one interstitial for each arming once the menus are ready and
    // the alerts are on, the notification placement while remote
    // notifications it has not counted yet wait.
    void TryShow();
    sr::Ref<TimedAdPlacement> get_NotificationPlacement() const { return notificationPlacement; }
    sr::Ref<TimedAdPlacement> get_DefaultPlacement() const { return defaultPlacement; }

    // The return from the background arms it; the first menu arms it once
    // and turns the alerts on, a run's start and the pause turn them off and
    // the run's end on again.
    SR_METHOD(OnApplicationPause);
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnGamePaused);
    SR_METHOD(OnRunEnded);
    void OnApplicationPause(bool paused);
    void OnGameFlowStateChanged(GameFlowState state);
    void OnRunStarted() { SetAlerts(false); }
    void OnGamePaused() { SetAlerts(false); }
    void OnRunEnded() { SetAlerts(true); }

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Start();
    void Update() { TryShow(); }
    void OnDestroy();
    void SetAlerts(bool on);
    int32_t NewNotifications();

    SR_PRIVATE_FIELD(int32_t, seenNotifications) = 0;
    SR_PRIVATE_FIELD(sr::Ref<TimedAdPlacement>, notificationPlacement);
    SR_PRIVATE_FIELD(sr::Ref<TimedAdPlacement>, defaultPlacement);
};

}  // namespace Game
