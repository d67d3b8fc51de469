#pragma once
#include <cstdint>

#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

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
    SR_METHOD(OnBoostFullActivated);
    SR_METHOD(OnStateStepSignal);
    SR_METHOD(OnBoostRunningLow);
    SR_METHOD(OnBoostFullEnded);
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
    // The special mode follows the boost meter spent from full: it starts
    // with the full boost, blinks once the boost runs low and ends with it.
    void OnBoostFullActivated(float) { RequestStart(); }
    void OnStateStepSignal() { RequestStart(); }
    void OnBoostRunningLow() { StartBlinking(); }
    void OnBoostFullEnded() { RequestEnd(); }
    void OnRunStarted() { Arm(); }
    void OnRunEnded() { Disarm(); }
    void OnPlayerRestored() { ArmWithDistance(); }
    void OnGameFlowStateSettled(GameFlowState) { Disarm(); }
    void OnPlayerDown() { RequestEnd(); }
    void OnSpringLaunched(int32_t) { DisallowEnd(); }
    void OnMotionPlanFinished() { PermitEnd(); }
    bool EndConditionMet();
};

}  // namespace Game
