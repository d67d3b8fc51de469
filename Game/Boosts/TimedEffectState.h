#pragma once
#include <cstdint>

#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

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

}  // namespace Game
