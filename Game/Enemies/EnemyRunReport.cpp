#include "Game/Enemies/EnemyRunReport.h"

#include <string>

#include "Game/Character/StatEvents.h"
#include "Game/Enemies/BossEncounter.h"
#include "Game/Enemies/EnemyGenerator.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

void EnemyRunReport::LateUpdate() {
    const sr::Ref<EnemyGenerator> generator = EnemyGenerator::get_Instance();
    if (generator == nullptr) return;
    for (const sr::Ref<SpawnableObject>& spawned : *generator->get_Spawned()) {
        auto* enemy = dynamic_cast<Enemy*>(spawned.get());
        if (enemy == nullptr || sr::Ref<SpawnableObject>(spawned) == nullptr) continue;
        const int32_t lane = enemy->get_Lane();
        const auto [entry, placed] = seen.try_emplace(enemy->GetInstanceID());
        if (placed)
            OrvanEngine::RunSummary::Append(
                sr::Str(PlacedKey), sr::Str(std::string(enemy->GetClass()->Name()) + " lane " + std::to_string(lane) +
                                            " at " + std::to_string(static_cast<int32_t>(enemy->distance))));
        else if (entry->second.lane != lane && dynamic_cast<LaneSteppingEnemy*>(enemy) != nullptr)
            OrvanEngine::RunSummary::Append(sr::Str(StepsKey), static_cast<double>(lane));
        entry->second.lane = lane;
        auto* leaper = dynamic_cast<LeapingEnemy*>(enemy);
        const bool leaping = leaper != nullptr && leaper->isLeaping;
        if (leaping && !entry->second.leaping)
            OrvanEngine::RunSummary::Append(sr::Str(LeapsKey), static_cast<double>(enemy->distance));
        entry->second.leaping = leaping;
    }
}

void TutorialRunReport::Awake() {
    for (std::string_view name : {Names::TutorialStepStarted, Names::TutorialSequenceFinished})
        EventBus::AddListener(name, sr::Ref<System::Object>(this));
}

void TutorialRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void TutorialRunReport::OnTutorialStepStarted(int32_t index) {
    OrvanEngine::RunSummary::Append(sr::Str(StepsKey), sr::Str(std::to_string(index) + " kind " +
                                                               std::to_string(TutorialSequencer::GetStepKind(index))));
}

void TutorialRunReport::OnTutorialSequenceFinished() {
    OrvanEngine::RunSummary::Append(sr::Str(FinishedKey), static_cast<double>(OrvanEngine::Time::get_frameCount()));
}

void TutorialRunReport::LateUpdate() {
    const sr::Ref<TutorialSequencer> sequencer = TutorialSequencer::get_Instance();
    const sr::Ref<BossEncounterDirector> director = BossEncounterDirector::get_Instance();
    const sr::Ref<BossVisuals> visuals = director != nullptr ? director->get_Visuals() : nullptr;
    if (const sr::Ref<BossAimingAttack> aim = director != nullptr ? director->aimingAttack : nullptr; aim != nullptr)
        for (; shotsSeen < aim->firedLanes->get_Count(); ++shotsSeen)
            OrvanEngine::RunSummary::Append(sr::Str(ShotsKey), static_cast<double>((*aim->firedLanes)[shotsSeen]));
    if (sequencer == nullptr || !sequencer->get_IsActive() || !sequencer->Running || visuals == nullptr) return;
    if (visuals->Visible && shownIn.insert(sequencer->CurrentIndex).second)
        OrvanEngine::RunSummary::Append(sr::Str(BossShownKey), static_cast<double>(sequencer->CurrentIndex));
}

}  // namespace Game
