#pragma once
// When the game shows an interstitial advert outside the run's own advert
// logic: at the first menu, after each return from the background and when
// remote notifications wait (never while the push alerts are off, which it
// switches with the run); on every enabling of a screen but the first; the
// player-profile keywords reported to the ads plug-in once per start-up;
// and the interstitial settings read from the configuration.
#include <cstdint>

#include "Game/Framework/GameFlowManager.h"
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

class RepeatPlacementTrigger : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RepeatPlacementTrigger, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kSeen = 1;
    SR_FIELD(sr::Ref<AdPlacement>, placement);
    SR_NONSERIALIZED_FIELD(int32_t, Flags) = 0;

private:
    SR_METHOD(OnEnable);
    void OnEnable();
};

class AdKeywordReporter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AdKeywordReporter, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, Pending) = true;
    void Report();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnGameFlowStateSettled);
    void Start();
    void OnDestroy();
    // The first menu of the run.
    void OnGameFlowStateSettled(GameFlowState state);
};

// The interstitial settings: defaults until the configuration is read once.
class InterstitialSettings : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(InterstitialSettings, OrvanEngine::ScriptBehaviour);

public:
    SR_STATIC_FIELD(bool, Enabled) = true;
    SR_STATIC_FIELD(int32_t, IntervalA) = 0;
    SR_STATIC_FIELD(int32_t, IntervalB) = 0;
    SR_STATIC_FIELD(bool, SkipCountCheck) = false;
    SR_STATIC_FIELD(int32_t, MinCount) = 0;
    SR_STATIC_FIELD(sr::Ref<InterstitialSettings>, Instance);
    SR_STATIC_FIELD(bool, Read) = false;  // the configuration has been read once

    static bool get_Enabled() { return Enabled; }
    static int32_t get_IntervalA() { return IntervalA; }
    static int32_t get_IntervalB() { return IntervalB; }
    static bool get_SkipCountCheck() { return SkipCountCheck; }
    static int32_t get_MinCount() { return MinCount; }
    // The five keys of the configuration's section; while the first reads
    // false the other four keep their values.
    static void ReadConfig();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnConfigLoaded);
    void Start();
    void OnDestroy();
    void OnConfigLoaded() { ReadConfig(); }
};

}  // namespace Game
