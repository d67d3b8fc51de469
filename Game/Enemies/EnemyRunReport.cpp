#include "Game/Enemies/EnemyRunReport.h"

#include <cmath>
#include <string>

#include "Game/Progress/StatEvents.h"
#include "Game/Boss/BossAudio.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Enemies/EnemyGenerator.h"
#include "Game/Enemies/EnemyNames.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Enemies/LaneSteppingEnemy.h"
#include "Game/Tutorial/TutorialPrompts.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {
bool IsSideEnemy(Enemy* enemy) {
    auto* leaper = dynamic_cast<LeapingEnemy*>(enemy);
    return leaper != nullptr && leaper->sideRun;
}
}  // namespace

void EnemyRunReport::Awake() { EventBus::Listen<Events::EnemyContact>(sr::Ref<System::Object>(this)); }

void EnemyRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void EnemyRunReport::OnEnemyContact(sr::Ref<System::Object> enemy, int32_t kind) {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    const std::string name = enemy != nullptr ? std::string(enemy->GetClass()->Name()) : std::string("none");
    OrvanEngine::RunSummary::Append(sr::Str(HitsKey), sr::Str(name + " kind " + std::to_string(kind)));
}

void EnemyRunReport::LateUpdate() {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    const sr::Ref<EnemyGenerator> generator = EnemyGenerator::get_Instance();
    if (generator == nullptr) return;
    for (const sr::Ref<SpawnableObject>& spawned : *generator->get_Spawned()) {
        auto* enemy = dynamic_cast<Enemy*>(spawned.get());
        if (enemy == nullptr || sr::Ref<SpawnableObject>(spawned) == nullptr) continue;
        const int32_t lane = enemy->get_Lane();
        const auto [entry, first] = seen.try_emplace(enemy->GetInstanceID());
        if (first || entry->second.placement != enemy->get_Placements()) {
            entry->second = Seen{enemy->get_Placements()};
            OrvanEngine::RunSummary::Append(
                sr::Str(PlacedKey), sr::Str(std::string(enemy->GetClass()->Name()) + " lane " + std::to_string(lane) +
                                            " at " + std::to_string(static_cast<int32_t>(enemy->distance)) +
                                            (IsSideEnemy(enemy) ? " side" : "")));
        } else if (entry->second.lane != lane && dynamic_cast<LaneSteppingEnemy*>(enemy) != nullptr)
            OrvanEngine::RunSummary::Append(sr::Str(StepsKey), static_cast<double>(lane));
        entry->second.lane = lane;
        auto* leaper = dynamic_cast<LeapingEnemy*>(enemy);
        const bool leaping = leaper != nullptr && leaper->isLeaping;
        if (leaping && !entry->second.leaping)
            OrvanEngine::RunSummary::Append(sr::Str(LeapsKey), static_cast<double>(enemy->distance));
        entry->second.leaping = leaping;
        if (enemy->get_IsMarked() && !entry->second.marked)
            OrvanEngine::RunSummary::Append(
                sr::Str(MarksKey), sr::Str("frame=" + std::to_string(OrvanEngine::Time::get_frameCount()) + " " +
                                           std::string(enemy->GetClass()->Name()) + " at " +
                                           std::to_string(static_cast<int32_t>(enemy->distance))));
        entry->second.marked = enemy->get_IsMarked();
    }
}

}  // namespace Game
