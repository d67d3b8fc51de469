#include "Game/Daily/DailyContentChecks.h"

#include <string>

#include "Game/Daily/DailyChallengeToken.h"
#include "Game/Daily/DailyLoginRewards.h"
#include "Game/Daily/DailyRewardTable.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

namespace {

void CheckRewardTable(const DailyRewardTable& table, std::vector<std::string>& problems) {
    const auto length = [](const auto& array) { return array != nullptr ? array->Length() : 0; };
    if (length(table.bonusRewardIds) < DailyRewardTable::kBonusEntries ||
        length(table.bonusRewardQuantities) < DailyRewardTable::kBonusEntries ||
        length(table.bonusWeights) != DailyRewardTable::kBonusEntries)
        problems.push_back("a DailyRewardTable needs five bonus ids, quantities and weights");
    if (table.bonusWeights == nullptr) return;
    double sum = 0;
    for (float weight : *table.bonusWeights) {
        if (weight < 0) problems.push_back("a DailyRewardTable's bonus weight " + std::to_string(weight) + " is negative");
        sum += weight;
    }
    if (sum <= 0) problems.push_back("a DailyRewardTable's bonus weights sum to 0");
}

void CheckToken(DailyChallengeToken& token, std::vector<std::string>& problems) {
    const std::string name = "the DailyChallengeToken of challenge " + std::to_string(token.challengeIndex);
    if (token.GetComponentsInChildren<OrvanEngine::ParticleSystem>(true)->Length() == 0)
        problems.push_back(name + " has no particle system");
    if (token.GetComponent<OrvanEngine::Collider>() == nullptr) problems.push_back(name + " has no collider");
}

}  // namespace

void CheckDailyContent(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    for (const BuiltObjectView& built : objects) {
        std::vector<std::string> problems;
        if (const auto* table = dynamic_cast<DailyRewardTable*>(built.object.get())) CheckRewardTable(*table, problems);
        if (const auto* calendar = dynamic_cast<DailyLoginRewards*>(built.object.get())) {
            const int32_t count = calendar->entries != nullptr ? calendar->entries->get_Count() : 0;
            if (count < DailyLoginRewards::DailyLoginCycleLength)
                problems.push_back("a DailyLoginRewards calendar holds " + std::to_string(count) +
                                   " entries, fewer than 28");
        }
        if (auto* token = dynamic_cast<DailyChallengeToken*>(built.object.get())) CheckToken(*token, problems);
        for (const std::string& problem : problems)
            faults.push_back(DataBuildFault{built.file, built.name, built.line, problem});
    }
}

void AddDailyContentChecks() { GetDataBuildHooks().AddCheck("daily content", CheckDailyContent); }

}  // namespace Game
