#include "Game/Enemies/EnemyRunReport.h"

#include <string>

#include "Game/Enemies/EnemyGenerator.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "ScriptAPI/RunSummary.h"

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

}  // namespace Game
