#pragma once
// The hero's temporary powers during a run, each a component kept in its
// class's instance record and driven by bus events and a per-frame update:
// the marker event that follows a full special meter, the timed effect of
// two kinds that consumes upgrade units, and two timed upgrades whose
// lengths come from upgrade levels. Two indicators show (or blink) their
// children while the first two are active; the run counter counts an
// amount per run.
#include <cstdint>

#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The length of a level: Durations[level], or 1 s past the array; no array
// is a null-reference error.
float DurationAtLevel(const sr::Ref<sr::Array<float>>& durations, int32_t level);

class MarkerEventState : public Singleton<MarkerEventState> {
    SR_CLASS(MarkerEventState, Singleton<MarkerEventState>);

public:
    SR_NONSERIALIZED_FIELD(bool, Enabled) = false;
    SR_NONSERIALIZED_FIELD(bool, StartRequested) = false;
    SR_NONSERIALIZED_FIELD(bool, EndRequested) = false;
    SR_NONSERIALIZED_FIELD(bool, IsActive) = false;
    SR_NONSERIALIZED_FIELD(bool, Blinking) = false;
    SR_NONSERIALIZED_FIELD(bool, ForceEnd) = false;
    SR_NONSERIALIZED_FIELD(bool, AllowEnd) = true;
    SR_FIELD(float, DistanceMark) = 100.f;
    SR_NONSERIALIZED_FIELD(bool, RequireDistance) = true;

    // Whether the scene's instance is active; false while the scene has none.
    static bool get_IsActive() { return get_Instance() != nullptr && get_Instance()->IsActive; }
    static bool get_Blinking() { return get_Instance() != nullptr && get_Instance()->Blinking; }

    void RequestStart() { StartRequested = true; }
    void RequestEnd() { EndRequested = true; }
    void StartBlinking() { Blinking = true; }
    void Arm();
    void ArmWithDistance() {
        Arm();
        RequireDistance = true;
    }
    void IgnoreDistance() { RequireDistance = false; }
    void UseDistance() { RequireDistance = true; }
    void Disarm() { Enabled = IsActive = Blinking = false; }
    void ForceEndNow() { ForceEnd = true; }
    void DisallowEnd() { AllowEnd = false; }
    void PermitEnd() { AllowEnd = true; }

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnMeterStartedFull);
    SR_METHOD(OnStateStepSignal);
    SR_METHOD(OnMeterLow);
    SR_METHOD(OnFullMeterDepleted);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnPlayerRestored);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnPlayerDown);
    SR_METHOD(OnSpringLaunched);
    SR_METHOD(OnMotionPlanFinished);
    void Start();
    void Update();
    void OnDestroy();
    void OnMeterStartedFull() { RequestStart(); }
    void OnStateStepSignal() { RequestStart(); }
    void OnMeterLow() { StartBlinking(); }
    void OnFullMeterDepleted() { RequestEnd(); }
    void OnRunStarted() { Arm(); }
    void OnRunEnded() { Disarm(); }
    void OnPlayerRestored() { ArmWithDistance(); }
    void OnGameFlowStateSettled(GameFlowState) { Disarm(); }
    void OnPlayerDown() { RequestEnd(); }
    void OnSpringLaunched(int32_t) { DisallowEnd(); }
    void OnMotionPlanFinished() { PermitEnd(); }
    bool EndConditionMet();
};

class TimedEffectState : public Singleton<TimedEffectState> {
    SR_CLASS(TimedEffectState, Singleton<TimedEffectState>);

public:
    SR_NONSERIALIZED_FIELD(bool, Enabled) = false;
    SR_NONSERIALIZED_FIELD(bool, StartRequested) = false;
    SR_NONSERIALIZED_FIELD(bool, RequestedKindA) = false;
    SR_NONSERIALIZED_FIELD(bool, ForcedRequest) = false;
    SR_NONSERIALIZED_FIELD(bool, IsActive) = false;
    SR_NONSERIALIZED_FIELD(bool, ActiveKindA) = false;
    SR_NONSERIALIZED_FIELD(bool, Warning) = false;
    SR_NONSERIALIZED_FIELD(float, Timer) = 0;
    SR_NONSERIALIZED_FIELD(bool, ForceEnd) = false;
    SR_FIELD(sr::Ref<sr::Array<float>>, Durations);
    SR_FIELD(float, KindADuration) = 0;
    SR_FIELD(float, WarningThreshold) = 0.6f;
    SR_FIELD(float, ForcedDuration) = 1.f;
    SR_NONSERIALIZED_FIELD(bool, AllowEnd) = true;
    SR_FIELD(float, DistanceMark) = 100.f;
    SR_NONSERIALIZED_FIELD(bool, RequireDistance) = true;

    static constexpr int32_t kRowKindA = 8;
    static constexpr int32_t kRowKindB = 2;

    static bool get_IsActive() { return get_Instance() != nullptr && get_Instance()->IsActive; }
    static bool get_Warning() { return get_Instance() != nullptr && get_Instance()->Warning; }

    void RequestStart(bool kindA);
    void RequestForcedStart();
    void Arm();
    void IgnoreDistance() { RequireDistance = false; }
    void UseDistance() { RequireDistance = true; }
    void Disarm() { Enabled = IsActive = Warning = ActiveKindA = false; }
    void ForceEndNow() { ForceEnd = true; }
    void DisallowEnd() { AllowEnd = false; }
    void PermitEnd() { AllowEnd = true; }

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSpawnerFlagChanged);
    SR_METHOD(OnTrackerSignalB);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnPlayerRestored);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnSpringLaunched);
    SR_METHOD(OnMotionPlanFinished);
    void Start();
    void Update();
    void OnDestroy();
    void OnSpawnerFlagChanged(bool kindA) { RequestStart(kindA); }
    void OnTrackerSignalB() { RequestForcedStart(); }
    void OnRunStarted() { Arm(); }
    void OnRunEnded() { Disarm(); }
    void OnPlayerRestored() { Arm(); }
    void OnGameFlowStateSettled(GameFlowState) { Disarm(); }
    void OnSpringLaunched(int32_t) { DisallowEnd(); }
    void OnMotionPlanFinished() { PermitEnd(); }
    void UpdateActive();
    void StartForced();
    void StartRequestedEffect();
};

// What the two timed upgrades share: a timer from the level of their
// upgrade row that stands still while paused or during a marker event, a
// warning near its end, and a cost that falls by steps to its floor.
class TimedUpgradeState : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TimedUpgradeState, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, WarningThreshold) = 0.6f;
    SR_FIELD(sr::Ref<sr::Array<float>>, Durations);
    SR_FIELD(int32_t, CostStart) = 30;
    SR_FIELD(int32_t, CostMin) = 20;
    SR_FIELD(int32_t, CostStep) = 10;
    SR_NONSERIALIZED_FIELD(bool, Enabled) = false;
    SR_NONSERIALIZED_FIELD(bool, StartRequested) = false;
    SR_NONSERIALIZED_FIELD(bool, IsActive) = false;
    SR_NONSERIALIZED_FIELD(bool, Warning) = false;
    SR_NONSERIALIZED_FIELD(bool, ForceEnd) = false;
    SR_NONSERIALIZED_FIELD(float, Timer) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, Cost) = 0;
    SR_NONSERIALIZED_FIELD(bool, Paused) = false;

    bool get_IsActive() const { return IsActive; }
    bool get_Warning() const { return Warning; }
    int32_t get_Cost() const { return Cost; }
    bool IsAvailable() const { return true; }
    void Arm();
    void Disable() { Enabled = false; }
    void ForceEndNow() { ForceEnd = true; }
    void ClearForceEnd() { ForceEnd = false; }
    void Disarm() { Enabled = IsActive = Warning = false; }
    void Cancel() { StartRequested = IsActive = Warning = false; }
    void RequestStart() { StartRequested = true; }
    virtual void Pause() { Paused = true; }
    void Resume() { Paused = false; }
    void ReduceCost();

protected:
    void Subscribe(bool withRunReset);

    // The upgrade row whose level gives the length, and the three
    // statistics counted at each start.
    int32_t upgradeRow = 0;
    int32_t startStats[3] = {};

    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnPlayerRestored);
    SR_METHOD(OnPlayerDown);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnSpringLaunched);
    SR_METHOD(OnMotionPlanFinished);
    void Update();
    void OnDestroy();
    void OnRunStarted() { Arm(); }
    void OnRunEnded() { Disarm(); }
    void OnPlayerRestored() { Cancel(); }
    void OnPlayerDown() { Disable(); }
    void OnGameFlowStateSettled(GameFlowState) { Disarm(); }
    void OnSpringLaunched(int32_t) { Pause(); }
    void OnMotionPlanFinished() { Resume(); }
};

class TimedUpgradeStateA : public TimedUpgradeState {
    SR_CLASS(TimedUpgradeStateA, TimedUpgradeState);

public:
    TimedUpgradeStateA() {
        upgradeRow = 1;
        startStats[0] = 44;
        startStats[1] = 45;
        startStats[2] = 46;
    }
    SR_FIELD(int32_t, Charges) = 1;
    SR_STATIC_FIELD(sr::Ref<TimedUpgradeStateA>, Instance);

    // Nothing during a marker event; else a cancel unless the timed effect runs.
    void CancelUnlessCovered();

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnSideBumped);
    SR_METHOD(OnCharacterRunReset);
    void Awake() { Instance = sr::Ref<TimedUpgradeStateA>(this); }
    void Start() { Subscribe(true); }
    void OnSideBumped() { CancelUnlessCovered(); }
    void OnCharacterRunReset() { ClearForceEnd(); }
};

class TimedUpgradeStateB : public TimedUpgradeState {
    SR_CLASS(TimedUpgradeStateB, TimedUpgradeState);

public:
    TimedUpgradeStateB() {
        WarningThreshold = 0.8f;
        upgradeRow = 9;
        startStats[0] = 49;
        startStats[1] = 48;
        startStats[2] = 47;
    }
    SR_STATIC_FIELD(sr::Ref<TimedUpgradeStateB>, Instance);

    // Only while no warning shows.
    void Pause() override {
        if (!Warning) Paused = true;
    }

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnSideBumped);
    void Awake() { Instance = sr::Ref<TimedUpgradeStateB>(this); }
    void Start() { Subscribe(false); }
    void OnSideBumped() { Cancel(); }
};

// Shows its children while the marker event is active (or the scripted
// step's value is positive), blinking them while the event blinks; drops
// with the hero's ball form.
class MarkerIndicator : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MarkerIndicator, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, Shown) = false;
    SR_NONSERIALIZED_FIELD(bool, BlinkPhase) = false;
    SR_NONSERIALIZED_FIELD(bool, Held) = false;
    SR_FIELD(float, BallDrop) = -1.f;
    SR_FIELD(float, BaseHeight) = 0;

    // Holds the children shown or hidden; the update leaves them alone.
    void SetHeld(bool value);

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnGameFlowStateSettled);
    void Start();
    void Update();
    void OnDestroy();
    void OnGameFlowStateSettled(GameFlowState state);
};

// Shows its children while the timed effect is active, blinking them while
// it warns.
class TimedEffectIndicator : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TimedEffectIndicator, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, Shown) = false;
    SR_NONSERIALIZED_FIELD(bool, BlinkPhase) = false;

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();
};

// An amount counted over one run, cleared when a run starts.
class RunCounter : public Singleton<RunCounter> {
    SR_CLASS(RunCounter, Singleton<RunCounter>);

public:
    SR_NONSERIALIZED_FIELD(int32_t, Count) = 0;
    void Add(int32_t n) { Count += n; }
    void Reset() { Count = 0; }
    int32_t get_Count() const { return Count; }

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnRunStarted);
    void Start();
    void OnDestroy();
    void OnRunStarted() { Reset(); }
};

}  // namespace Game
