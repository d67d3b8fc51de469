#include "Game/Boosts/TimedPowerupStates.h"

#include "Game/Boosts/MarkerEventState.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Boosts/TimedEffectState.h"
#include "Game/Framework/EventBus.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

using TimedPowerups::FollowShown;
using TimedPowerups::SetChildrenActive;

namespace TimedPowerups {

void Listen(const sr::Ref<System::Object>& listener, std::initializer_list<EventId> events) {
    for (EventId name : events) EventBus::Listen(name, listener);
}

void CountStats(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) PlayerStats::AddToStat(id, 1);
}

bool TrackingAllowsStart() {
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    return tracking != nullptr && tracking->CanStartTimedEffect();
}

bool ShortOfSideOpening(float mark) {
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    return tracking != nullptr && tracking->get_SideOpeningDistance() < mark;
}

void ResetRun(bool consume, bool clearEnemies) {
    if (sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker(); tracking != nullptr)
        tracking->ResetRun(consume, clearEnemies);
}

void ConsumeUnit(int32_t row) {
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    PowerupGenerator::ChangeCount(row, character, -1, false);
}

int32_t LevelOf(int32_t row) {
    return PowerupGenerator::GetUpgradeLevelRaw(row, CharacterSelection::get_CurrentCharacter());
}

void SetChildrenActive(const sr::Ref<Transform>& transform, bool active) {
    for (int32_t i = 0; i < transform->get_childCount(); ++i) transform->GetChild(i)->get_gameObject()->SetActive(active);
}

void FollowShown(const sr::Ref<Transform>& transform, bool show, bool blink, bool& shown, bool& phase) {
    if (blink) {
        phase = !phase;
        show = show && phase;
    }
    if (show == shown) return;
    shown = show;
    SetChildrenActive(transform, show);
}

}  // namespace TimedPowerups

float DurationAtLevel(const sr::Ref<sr::Array<float>>& durations, int32_t level) {
    if (durations == nullptr) throw sr::Error<System::NullReferenceException>("no durations");
    return level >= 0 && level < durations->Length() ? (*durations)[level] : 1.f;
}

// --- the timed upgrades

void TimedUpgradeStateA::CancelUnlessCovered() {
    if (MarkerEventState::get_IsActive()) return;
    if (!TimedEffectState::get_IsActive()) Cancel();
}

// --- the indicators and the counter

void TimedEffectIndicator::Start() { SetChildrenActive(get_transform(), false); }

void TimedEffectIndicator::Update() {
    FollowShown(get_transform(), TimedEffectState::get_IsActive(), TimedEffectState::get_Warning(), Shown, BlinkPhase);
}

void RunCounter::Start() { EventBus::Listen<Events::RunStarted>(sr::Ref<System::Object>(this)); }

void RunCounter::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

}  // namespace Game
