#include "Game/Boosts/MarkerEventState.h"

#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

using TimedPowerups::CountStats;
using TimedPowerups::Listen;
using TimedPowerups::ResetRun;
using TimedPowerups::ShortOfSideOpening;
using TimedPowerups::TrackingAllowsStart;

void MarkerEventState::Start() {
    Listen(sr::Ref<System::Object>(this),
           {Events::BoostFullActivated, Events::StateStepSignal, Events::BoostRunningLow, Events::BoostFullEnded,
            Events::RunStarted, Events::RunEnded, Events::PlayerRestored, Events::GameFlowStateSettled, Events::PlayerDown,
            Events::SpringLaunched, Events::MotionPlanFinished});
}

void MarkerEventState::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MarkerEventState::Arm() {
    Enabled = true;
    ForceEnd = false;
    StartRequested = EndRequested = IsActive = Blinking = false;
}

bool MarkerEventState::EndConditionMet() {
    if (!EndRequested || ForceEnd) return ForceEnd;
    if (RequireDistance && ShortOfSideOpening(DistanceMark)) return false;
    return AllowEnd;
}

void MarkerEventState::Update() {
    if (!Enabled) return;
    if (IsActive) {
        if (!EndConditionMet()) return;
        if (!TrackTutorial::get_IsInPlay()) ResetRun(false, true);
        Blinking = EndRequested = IsActive = false;
        return;
    }
    if (!StartRequested || ForceEnd || !TrackingAllowsStart()) return;
    StartRequested = EndRequested = Blinking = false;
    IsActive = true;
    CountStats({35, 36, 37});
}

}  // namespace Game
