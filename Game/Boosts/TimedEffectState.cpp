#include "Game/Boosts/TimedEffectState.h"

#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

using TimedPowerups::ConsumeUnit;
using TimedPowerups::CountStats;
using TimedPowerups::LevelOf;
using TimedPowerups::Listen;
using TimedPowerups::ResetRun;
using TimedPowerups::ShortOfSideOpening;
using TimedPowerups::TrackingAllowsStart;

void TimedEffectState::Start() {
    Listen(sr::Ref<System::Object>(this),
           {Events::SpawnerFlagChanged, Events::TrackerSignalB, Events::RunStarted, Events::RunEnded,
            Events::PlayerRestored, Events::GameFlowStateSettled, Events::SpringLaunched, Events::MotionPlanFinished});
}

void TimedEffectState::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void TimedEffectState::RequestStart(bool kindA) {
    if (IsActive) return;
    StartRequested = true;
    RequestedKindA = kindA;
}

void TimedEffectState::RequestForcedStart() {
    if (IsActive) return;
    StartRequested = ForcedRequest = true;
}

void TimedEffectState::Arm() {
    ForceEnd = false;
    Enabled = true;
    StartRequested = RequestedKindA = ForcedRequest = IsActive = ActiveKindA = Warning = false;
    RequireDistance = true;
}

void TimedEffectState::UpdateActive() {
    Timer -= Time::get_deltaTime();
    if (Timer < WarningThreshold) Warning = true;
    bool end = ForceEnd;
    if (Timer < 0 && !ForceEnd) {
        if (RequireDistance && ShortOfSideOpening(DistanceMark)) return;
        end = AllowEnd;
    }
    if (!end) return;
    IsActive = Warning = false;
    EventBus::Send<Events::TimedEffectEnded>();
    ResetRun(false, true);
}

void TimedEffectState::StartForced() {
    Timer = ForcedDuration;
    ActiveKindA = Warning = StartRequested = RequestedKindA = ForcedRequest = false;
    IsActive = true;
    ForceEnd = false;
}

void TimedEffectState::StartRequestedEffect() {
    if (!TrackingAllowsStart()) return;
    if (RequestedKindA) {
        ConsumeUnit(kRowKindA);
        CountStats({64, 65, 66, 133, 134, 135});
        Timer = KindADuration;
    } else {
        const int32_t level = LevelOf(kRowKindB);
        ConsumeUnit(kRowKindB);
        CountStats({61, 62, 63, 133, 134, 135});
        Timer = DurationAtLevel(Durations, level);
    }
    IsActive = true;
    ActiveKindA = RequestedKindA;
    Warning = StartRequested = RequestedKindA = ForcedRequest = false;
}

void TimedEffectState::Update() {
    if (!Enabled) return;
    if (IsActive) {
        UpdateActive();
        return;
    }
    if (!StartRequested) return;
    if (ForceEnd) {
        if (ForcedRequest) StartForced();
        return;
    }
    StartRequestedEffect();
}

}  // namespace Game
