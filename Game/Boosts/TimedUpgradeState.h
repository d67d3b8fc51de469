#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// What the two timed upgrades share: a timer from the level of their
// upgrade row that stands still while paused or during a marker event, a
// warning near its end, and a cost that falls by steps to its floor.
class TimedUpgradeState : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TimedUpgradeState, OrvanEngine::ScriptBehaviour);

public:
    // The run summary's "frame=N class start|end" lines.
    static constexpr std::string_view SummaryKey = "timed upgrades";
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

}  // namespace Game
