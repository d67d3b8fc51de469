#include "Game/Enemies/EnemyContentChecks.h"

#include <string>

#include "Game/Enemies/BossEncounter.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

namespace {

// The first fault of an enemy component, or "".
std::string EnemyFault(OrvanEngine::Object* object) {
    if (auto* clock = dynamic_cast<EnemyBeatClock*>(object)) {
        if (!(clock->period > 0)) return "the EnemyBeatClock's period is not positive";
        if (clock->leadTime < 0 || clock->leadTime >= clock->period)
            return "the EnemyBeatClock's leadTime is outside its period";
        return "";
    }
    if (auto* aim = dynamic_cast<BossAimingAttack*>(object)) {
        return aim->springsForFullChance < 1 ? "the BossAimingAttack's springsForFullChance is below 1" : "";
    }
    auto* enemy = dynamic_cast<Enemy*>(object);
    if (!enemy) return "";
    const std::string name = enemy->GetClass()->Name();
    if (enemy->GetComponentsInChildren<OrvanEngine::Collider>(true)->Length() == 0)
        return "the " + name + " has no collider on its object or under it";
    if (auto* leaping = dynamic_cast<LeapingEnemy*>(object); leaping && !(leaping->leapDuration > 0))
        return "the LeapingEnemy's leapDuration is not positive";
    if (auto* stepping = dynamic_cast<LaneSteppingEnemy*>(object); stepping && !(stepping->moveDuration > 0))
        return "the " + name + "'s moveDuration is not positive";
    return "";
}

}  // namespace

void CheckEnemyContent(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    for (const BuiltObjectView& built : objects) {
        const std::string fault = EnemyFault(built.object.get());
        if (!fault.empty()) faults.push_back(DataBuildFault{built.file, built.name, built.line, fault});
    }
}

void AddEnemyContentChecks() { GetDataBuildHooks().AddCheck("enemy content", &CheckEnemyContent); }

}  // namespace Game
