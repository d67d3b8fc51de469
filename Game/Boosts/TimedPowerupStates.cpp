#include "Game/Boosts/TimedPowerupStates.h"

#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"  // TrackTutorial
#include "Game/HUD/HudServices.h"  // PowerupGenerator
#include "Game/Framework/Names.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {
namespace {

void Listen(const sr::Ref<System::Object>& listener, std::initializer_list<EventId> events) {
    for (EventId name : events) EventBus::Listen(name, listener);
}

void CountStats(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) PlayerStats::AddToStat(id, 1);
}

// The hero's tracking when it may start a timed power.
bool TrackingAllowsStart() {
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    return tracking != nullptr && tracking->CanStartTimedEffect();
}

// Whether the hero is still short of the next side opening: a power that
// needs the distance waits for it.
bool ShortOfSideOpening(float mark) {
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    return tracking != nullptr && tracking->get_SideOpeningDistance() < mark;
}

void ResetRun(bool consume, bool clearEnemies) {
    if (sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker(); tracking != nullptr)
        tracking->ResetRun(consume, clearEnemies);
}

// Spends one unit of an upgrade row for the current character.
void ConsumeUnit(int32_t row) {
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    PowerupGenerator::SetUpgradeLevel(row, character, PowerupGenerator::GetUpgradeLevelRaw(row, character) - 1);
}

int32_t LevelOf(int32_t row) {
    return PowerupGenerator::GetUpgradeLevelRaw(row, CharacterSelection::get_CurrentCharacter());
}

void SetChildrenActive(const sr::Ref<Transform>& transform, bool active) {
    for (int32_t i = 0; i < transform->get_childCount(); ++i) transform->GetChild(i)->get_gameObject()->SetActive(active);
}

// Shows or hides the children when the wish changes, blinking them on
// alternate frames while asked to.
void FollowShown(const sr::Ref<Transform>& transform, bool show, bool blink, bool& shown, bool& phase) {
    if (blink) {
        phase = !phase;
        show = show && phase;
    }
    if (show == shown) return;
    shown = show;
    SetChildrenActive(transform, show);
}

}  // namespace

float DurationAtLevel(const sr::Ref<sr::Array<float>>& durations, int32_t level) {
    if (durations == nullptr) throw sr::Error<System::NullReferenceException>("no durations");
    return level >= 0 && level < durations->Length() ? (*durations)[level] : 1.f;
}

// --- the marker event

void MarkerEventState::Start() {
    Listen(sr::Ref<System::Object>(this),
           {Events::MeterStartedFull, Events::StateStepSignal, Events::MeterLow, Events::FullMeterDepleted,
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

// --- the timed effect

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

// --- the timed upgrades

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
        if (Timer < 0 || ForceEnd)
            Warning = StartRequested = IsActive = false;
        else if (Timer < WarningThreshold)
            Warning = true;
    }
    if (!StartRequested || ForceEnd || PlayerCharacter::get_SplineTracker() == nullptr) return;
    Timer = DurationAtLevel(Durations, LevelOf(upgradeRow));
    Warning = StartRequested = false;
    IsActive = true;
    CountStats({startStats[0], startStats[1], startStats[2]});
}

void TimedUpgradeStateA::CancelUnlessCovered() {
    if (MarkerEventState::get_IsActive()) return;
    if (!TimedEffectState::get_IsActive()) Cancel();
}

// --- the indicators and the counter

void MarkerIndicator::Start() { EventBus::Listen<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this)); }

void MarkerIndicator::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MarkerIndicator::SetHeld(bool value) {
    Held = value;
    SetChildrenActive(get_transform(), value);
}

void MarkerIndicator::OnGameFlowStateSettled(GameFlowState state) {
    if (state == GameFlowState::Paused) return;
    Held = false;
    Shown = false;
    SetChildrenActive(get_transform(), false);
}

void MarkerIndicator::Update() {
    sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl();
    if (animation == nullptr) return;
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    const bool drops = animation->get_IsBall() && (character < 12 || character > 14);
    const sr::Ref<Transform> transform = get_transform();
    Vector3 position = transform->get_localPosition();
    position.y = BaseHeight + (drops ? BallDrop : 0.f);
    transform->set_localPosition(position);
    if (Held) return;
    const sr::Ref<ScriptedStep> step = ScriptedSequence::get_CurrentStep();
    const bool show = MarkerEventState::get_IsActive() || (step != nullptr && step->get_HasPositiveValue());
    FollowShown(transform, show, MarkerEventState::get_Blinking(), Shown, BlinkPhase);
}

void TimedEffectIndicator::Start() { SetChildrenActive(get_transform(), false); }

void TimedEffectIndicator::Update() {
    FollowShown(get_transform(), TimedEffectState::get_IsActive(), TimedEffectState::get_Warning(), Shown, BlinkPhase);
}

void RunCounter::Start() { EventBus::Listen<Events::RunStarted>(sr::Ref<System::Object>(this)); }

void RunCounter::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

}  // namespace Game
