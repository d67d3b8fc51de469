// The builder refuses the daily features' authoring errors at their lines:
// bonus weights that cannot be drawn from, a calendar shorter than its 28
// days, a token without its particle system or its trigger.
#include <gtest/gtest.h>

#include <string>

#include "tests/Game/ContentCheckSupport.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace dailycontentchecks {
namespace {

using gamecontent::ExpectBuild;
using gamecontent::MainData;

TEST(DailyContentChecks, BonusWeightsThatCannotBeDrawnFromAreRefused) {
    const struct {
        const char* weights;
        const char* fault;  // null: built
    } cases[] = {
        {"[3, 2, 0, 1, 1]", nullptr},
        {"[3, -2, 3, 1, 1]", "a DailyRewardTable's bonus weight -2.000000 is negative"},
        {"[0, 0, 0, 0, 0]", "a DailyRewardTable's bonus weights sum to 0"},
        {"[1, 1, 1, 1]", "a DailyRewardTable needs five bonus ids, quantities and weights"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weights);
        ExpectBuild(MainData(R"({ "gameObject": "Daily", "components": [{ "name": "Daily/Rewards", "script": "DailyRewardTable",
  "fields": { "bonusRewardIds": ["a", "b", "c", "d", "e"], "bonusRewardQuantities": [1, 1, 1, 1, 1], "bonusWeights": )" +
                             std::string(c.weights) + " } }] }"),
                    "daily content", "Daily/Rewards", "\"Daily/Rewards\"", c.fault);
    }
}

TEST(DailyContentChecks, ACalendarOfFewerThan28DaysIsRefused) {
    for (int days : {28, 27}) {
        SCOPED_TRACE(days);
        std::string entries;
        for (int i = 0; i < days; ++i) entries += std::string(i ? ", " : "") + R"({ "itemId": "coins" })";
        ExpectBuild(MainData(R"({ "gameObject": "Daily", "components": [{ "name": "Daily/Calendar", "script": "DailyLoginRewards",
  "fields": { "entries": [)" + entries + "] } }] }"),
                    "daily content", "Daily/Calendar", "\"Daily/Calendar\"",
                    days == 28 ? nullptr : "a DailyLoginRewards calendar holds 27 entries, fewer than 28");
    }
}

TEST(DailyContentChecks, ATokenWithoutItsParticleSystemOrItsTriggerIsRefused) {
    const std::string sparkle = R"({ "gameObject": "Sparkle", "components": [{ "class": "ParticleSystem" },
  { "class": "ParticleSystemRenderer" }] })";
    const std::string trigger = R"({ "class": "SphereCollider", "fields": { "m_IsTrigger": 1 } }, )";
    const struct {
        bool particles, collider;
        const char* fault;
    } cases[] = {
        {true, true, nullptr},
        {false, true, "the DailyChallengeToken of challenge 1 has no particle system"},
        {true, false, "the DailyChallengeToken of challenge 1 has no collider"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.particles ? "particles " : "") + (c.collider ? "collider" : ""));
        ExpectBuild(MainData(R"({ "gameObject": "Token", "components": [)" + std::string(c.collider ? trigger : "") +
                             R"({ "name": "Token/Mark", "script": "DailyChallengeToken", "fields": { "challengeIndex": 1 } }],
  "children": [)" + (c.particles ? sparkle : "") + "] }"),
                    "daily content", "Token/Mark", "\"Token/Mark\"", c.fault);
    }
}

}  // namespace
}  // namespace dailycontentchecks
