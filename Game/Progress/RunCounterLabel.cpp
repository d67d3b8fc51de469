#include "Game/Progress/RunCounterLabel.h"

#include "Game/Progress/RunStats.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/NumberFormatter.h"
#include "ScriptAPI/Time.h"

namespace Game {

int64_t RunCounterLabel::CounterValue(int32_t counter) {
    switch (counter) {
        case 0: return RunStats::get_CounterB();
        case 1: return RunStats::get_RingsBanked();
        case 3: return RunStats::get_CounterA();
        case 4: return PowerupGenerator::GetCount(UpgradeRow::Row00, CharacterSelection::get_CurrentCharacter());
        default: return RunStats::get_CounterH();
    }
}

void RunCounterLabel::Awake() {
    label = get_gameObject()->GetComponent<Panelkit::UILabel>();
    if (label != nullptr) label->set_text(sr::Str(""));
}

void RunCounterLabel::Refresh() {
    if (label != nullptr) label->set_text(NumberFormatter::Format(CounterValue(counter)));
}

void RingRateTracker::Awake() { EventBus::Listen<Events::RunStarted>(sr::Ref<System::Object>(this)); }

void RingRateTracker::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void RingRateTracker::Update() {
    if (GameFlowManager::get_CurrentState() == GameFlowState::Playing) Step(OrvanEngine::Time::get_deltaTime());
}

void RingRateTracker::Step(float deltaTime) {
    runTime += deltaTime;
    ringsPerMinute = float(RunStats::get_RingsBanked() + RunStats::get_CounterH()) / (runTime / 60.f);
}

}  // namespace Game
