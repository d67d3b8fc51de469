// The declared bus events (Game/Framework/EventList.h): their names keyed as
// the bus keys them, and the handlers the game's classes declare for them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Game/Framework/Crc32.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Events.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Image.h"
#include "tests/Game/GameTestSupport.h"

namespace gametest {
namespace {

// Two names of one key would share one listener list.
TEST(EventTable, NoTwoEventNamesShareABusKey) {
    std::map<uint32_t, std::string> keys;
    for (const Game::Events::Row& row : Game::Events::kTable) {
        const uint32_t key = Game::Crc32::ComputeString(sr::Str(row.name), Game::Crc32::CaseMode::AsIs);
        const auto [at, added] = keys.emplace(key, std::string(row.name));
        EXPECT_TRUE(added) << row.name << " and " << at->second << " share the key " << key;
    }
    EXPECT_EQ(keys.size(), Game::Events::kCount);
}

// Methods named like a handler that take another number of values, the
// bus passing them over: each with the issue that settles it.
const std::set<std::string> kOtherCounts = {
    "CameraManager::OnHeroLanded",             // called by the hero's roll with the landing, not heard
    "PanelNavigator::OnGameFlowStateAnnounced",  // [HOME] takes no state, so the announce never covers
    "TournamentManager::OnGameFlowStateSettled",  // [ONLINE] takes no state, so a settle never resyncs
};

// The bus passes over, without a word, a handler of another number of
// parameters than the send passes: each handler of a declared event takes
// its payload.
TEST(EventTable, EveryHandlerTakesItsEventsPayload) {
    std::map<std::string, int32_t> counts;
    for (size_t i = 0; i < Game::Events::kCount; ++i)
        counts.emplace("On" + std::string(Game::Events::kTable[i].name), Game::Events::kPayloadCounts[i]);
    const sr::Image* image = sr::FindImage("Game");
    ASSERT_NE(image, nullptr);
    int32_t handlers = 0;
    for (const sr::Class* klass : image->Classes())
        for (const sr::Method* method : klass->Methods()) {
            const auto it = counts.find(method->name);
            if (it == counts.end() || !method->IsInstance()) continue;
            ++handlers;
            const std::string name = klass->Name() + "::" + method->name;
            if (kOtherCounts.count(name) != 0) {
                EXPECT_NE(method->ParamCount(), it->second) << name << " is mended: take it off the list";
                continue;
            }
            EXPECT_EQ(method->ParamCount(), it->second) << name << " takes another number of values than its event";
        }
    EXPECT_GT(handlers, 500);
}

// The typed calls reach the handlers the names reach.
TEST(EventTable, TypedCallsUseTheDeclaredNames) {
    EXPECT_EQ(Game::EventName(Game::Events::RunStarted), "RunStarted");
    EXPECT_EQ(Game::EventName(Game::Events::TutorialCompleted), "TutorialCompleted");
    EXPECT_EQ(Game::Events::kPayloadCounts[Game::Events::TutorialCompleted], 1);
    EXPECT_EQ(Game::Events::kPayloadCounts[Game::Events::StorePurchaseCompleted], 2);
}

}  // namespace
}  // namespace gametest
