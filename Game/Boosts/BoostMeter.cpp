#include "Game/Boosts/BoostMeter.h"

#include <algorithm>

#include "Game/Boosts/MarkerEventState.h"
#include "Game/Boosts/TimedEffectState.h"
#include "Game/Hero/CharacterEffects.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Progress/RunStats.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

constexpr EventId kListened[] = {Events::RunStarted,       Events::RingTagCompleted,   Events::HeroStateExited,
                                 Events::HeroRevived,           Events::HeroRestored,       Events::HeroLaunched,
                                 Events::HeroLanded,            Events::BoostPromptTapped,  Events::BoostPromptHeld,
                                 Events::TapWithoutReattach,    Events::BoostPromptShown,   Events::BoostFillAdded};

bool PowerActive() { return MarkerEventState::get_IsActive() || TimedEffectState::get_IsActive(); }

}  // namespace

void BoostMeter::Awake() {
    Singleton<BoostMeter>::Awake();
    const sr::Ref<System::Object> self(this);
    for (EventId name : kListened) EventBus::Listen(name, self);
}

void BoostMeter::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

float BoostMeter::Read(sr::Ref<Table>& table, int32_t index) {
    if (table == nullptr) table = Table::New(0);
    if (index < table->Length()) return (*table)[index];
    auto grown = Table::New(index + 1);
    for (int32_t i = 0; i < table->Length(); ++i) (*grown)[i] = (*table)[i];
    table = grown;
    return 0;
}

int32_t BoostMeter::UpgradeIndex(int32_t row) {
    // A row the catalogue gives no level reads its first entry.
    return std::max(PowerupGenerator::GetUpgradeLevel(row, CharacterSelection::get_CurrentCharacter()), 0);
}

void BoostMeter::SnapToThreshold() {
    if (Has(kActive) && Has(kFullActivation) && level > lowThreshold && level < 2 * lowThreshold)
        level = lowThreshold;
}

bool BoostMeter::CanActivate() const {
    if (TrackTutorial::get_IsInPlay() || level < 1.f || Has(kActive) || TimedEffectState::get_IsActive())
        return false;
    return !Has(kBlocked);
}

void BoostMeter::RequestActivation() {
    if (CanActivate()) activationRequested = true;
}

void BoostMeter::FillAndRequest() {
    level = 1;
    RequestActivation();
}

void BoostMeter::ActivateIfPossible() {
    const bool can = CanActivate();
    if (!can) {
        EventBus::Send<Events::BoostActivationAttempted>(false);
        return;
    }
    Activate();
}

void BoostMeter::Activate() {
    EventBus::Send<Events::BoostActivationAttempted>(true);
    EventBus::Send<Events::BoostActivated>(level);
    if (level == 1.f) {
        EventBus::Send<Events::BoostFullActivated>(level);
        flags |= kFullActivation;
    }
    StartDraining();
}

void BoostMeter::StartDraining() {
    flags |= kActive;
    if (level == 1.f) {
        const float duration = Read(durationTable, UpgradeIndex(kDurationRow));
        drainRate = 1.f / duration;
    }
    target = 0;
    lowWarningSent = false;
}

void BoostMeter::AddFill(float amount) { target = std::clamp(target + amount, 0.f, 1.f); }

void BoostMeter::AddBonusFill() {
    if (!PowerActive()) AddFill(Read(bonusFillTable, UpgradeIndex(kFillRow)));
}

void BoostMeter::ResetAll() {
    level = target = 0;
    flags = lastRings = 0;
    lowWarningSent = instantFill = activationRequested = fullSent = false;
}

void BoostMeter::ResetTarget() {
    target = 0;
    drainRate = 2;
    instantFill = false;
}

void BoostMeter::Block(int32_t kind) {
    if (kind != kUnpausingLaunch && !lowWarningSent) flags |= kDrainPaused;
    flags |= kBlocked;
}

void BoostMeter::Update() { Step(OrvanEngine::Time::get_deltaTime()); }

void BoostMeter::Step(float deltaTime) {
    if (MarkerEventState::get_Instance() == nullptr) return;
    if (activationRequested && !HeroFollowsArc()) {
        Activate();
        activationRequested = false;
    }
    Fill(deltaTime);
    if (!Has(kDrainPaused)) Drain(deltaTime);
    Raise(deltaTime);
}

void BoostMeter::Fill(float deltaTime) {
    const int32_t rings = RunStats::get_CounterH();
    if (PowerActive()) {
        lastRings = rings;
        return;
    }
    if (instantFill && rings > 0) {
        target += 100;
    } else if (instantFill || rings <= lastRings) {
        if (!fillOverTime) {
            lastRings = rings;
            return;
        }
        target += deltaTime;
    } else {
        target += Read(ringFillTable, UpgradeIndex(kFillRow)) * float(rings - lastRings);
    }
    target = std::clamp(target, 0.f, 1.f);
    lastRings = rings;
}

void BoostMeter::Drain(float deltaTime) {
    if (!Has(kActive)) return;
    const float old = level;
    level = old - drainRate * deltaTime;
    if (old >= lowThreshold && level < lowThreshold) {
        EventBus::Send<Events::BoostRunningLow>();
        lowWarningSent = true;
    }
    if (level >= 0) return;
    level = 0;
    EventBus::Send<Events::BoostEmptied>();
    if (Has(kFullActivation)) EventBus::Send<Events::BoostFullEnded>();
    fullSent = false;
    lowWarningSent = false;
    flags &= ~(kActive | kFullActivation);
}

void BoostMeter::Raise(float deltaTime) {
    if (Has(kActive)) return;
    level = std::min(level + kRaiseRate * deltaTime, std::max(level, target));
    if (level >= 1.f && !fullSent) {
        fullSent = true;
        EventBus::Send<Events::BoostMeterFull>();
    }
}

}  // namespace Game
