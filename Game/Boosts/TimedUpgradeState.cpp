#include "Game/Boosts/TimedUpgradeState.h"

#include <string>

#include "Game/Boosts/MarkerEventState.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Hero/PlayerCharacter.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

using TimedPowerups::CountStats;
using TimedPowerups::LevelOf;
using TimedPowerups::Listen;

namespace {
// The run summary's line of a timed upgrade starting or running out.
void ReportTimedUpgrade(const sr::Ref<System::Object>& state, const char* what) {
    if (!RunSummary::get_isRecording()) return;
    RunSummary::Append(sr::Str(TimedUpgradeState::SummaryKey),
                       sr::Str("frame=" + std::to_string(Time::get_frameCount()) + " " + state->GetClass()->Name() + " " +
                               what));
}
}  // namespace

void TimedUpgradeState::Subscribe(bool withRunReset) {
    const sr::Ref<System::Object> self(this);
    Listen(self, {Events::RunStarted, Events::RunEnded, Events::PlayerRestored, Events::PlayerDown, Events::SideBumped,
                  Events::GameFlowStateSettled, Events::SpringLaunched, Events::MotionPlanFinished});
    if (withRunReset) EventBus::Listen<Events::CharacterRunReset>(self);
}

void TimedUpgradeState::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void TimedUpgradeState::Arm() {
    Enabled = true;
    StartRequested = IsActive = Warning = ForceEnd = false;
    Cost = CostStart;
}

void TimedUpgradeState::ReduceCost() { Cost = Cost - CostStep > CostMin ? Cost - CostStep : CostMin; }

void TimedUpgradeState::Update() {
    if (!Enabled) return;
    if (IsActive) {
        if (Paused || MarkerEventState::get_IsActive()) return;
        Timer -= Time::get_deltaTime();
        if (Timer < 0 || ForceEnd) {
            Warning = StartRequested = IsActive = false;
            ReportTimedUpgrade(sr::Ref<System::Object>(this), "end");
        } else if (Timer < WarningThreshold)
            Warning = true;
    }
    if (!StartRequested || ForceEnd || PlayerCharacter::get_SplineTracker() == nullptr) return;
    Timer = DurationAtLevel(Durations, LevelOf(upgradeRow));
    Warning = StartRequested = false;
    IsActive = true;
    ReportTimedUpgrade(sr::Ref<System::Object>(this), "start");
    CountStats({startStats[0], startStats[1], startStats[2]});
}

}  // namespace Game
