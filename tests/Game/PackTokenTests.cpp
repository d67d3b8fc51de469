// The tokens in runs: where the planner lets the track place the current
// pack's tokens, which tokens are available, what collecting one counts,
// and the character tokens (the grant at 100, the token's rise, stay,
// fall and shrink).
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Online/ContentPacks/CharacterToken.h"
#include "Game/Online/ContentPacks/CharacterTokenTracker.h"
#include "Game/Online/ContentPacks/PackProgressBadge.h"
#include "Game/Online/ContentPacks/PackTokens.h"
#include "Game/Online/ContentPacks/PackTokenPlanner.h"
#include "Game/Online/ContentPacks/PackToken.h"
#include "Game/Framework/FlowServices.h"
#include "Game/HUD/HudServices.h"
#include "Game/Daily/DailyChallenges.h"
#include "tests/Game/ContentPackTestSupport.h"

namespace gametest {
namespace {

using Game::PackTokenPlanner;
using Game::ProgressKeys;

class PackTokenTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        MakeManager();
        MakeFlow(Game::GameFlowState::Playing);  // a run's track is being laid
        planner = Add<PackTokenPlanner>(Make("Planner"));
    }
    // A current pack of target 10 whose offer item was claimed.
    Pack CurrentPack(int32_t progress, const std::string& lines = "") {
        const Pack pack = ReadyPack(lines);
        pack->OfferEntry = NewItem("boots");
        ProgressKeys::SetPackProgress(pack.get(), progress);
        manager->Current = pack;
        ProgressKeys::SetActivePack(pack);
        return pack;
    }
    sr::Ref<PackTokenPlanner> planner;
};

TEST_F(PackTokenTest, ThePlannerStopsOnceThePlacedTokensWouldReachTheTarget) {
    CurrentPack(8);
    planner->NextDistance = 100.f;
    EXPECT_TRUE(PackTokenPlanner::ShouldSpawn(100.f));  // exactly at the next distance
    EXPECT_FALSE(PackTokenPlanner::ShouldSpawn(99.9f));
    PackTokenPlanner::NoteSpawned(100.f);
    planner->NextDistance = 200.f;
    PackTokenPlanner::NoteSpawned(200.f);
    for (float distance : {300.f, 1000.f, 100000.f}) EXPECT_FALSE(PackTokenPlanner::ShouldSpawn(distance)) << distance;
}

TEST_F(PackTokenTest, ThePlannerKeepsAwayFromTheDailyChallengesAndOutOfTheTutorialAndTheHomesTrack) {
    const Pack pack = CurrentPack(0);
    planner->NextDistance = 0.f;
    // The daily tokens' last and next distances.
    Game::DailyChallenges::set_LastSpawnDistance(500.f);
    Game::DailyChallenges::set_NextSpawnDistance(3000.f);
    EXPECT_TRUE(PackTokenPlanner::ShouldSpawn(400.f));  // exactly the tolerance away
    EXPECT_FALSE(PackTokenPlanner::ShouldSpawn(401.f));
    EXPECT_FALSE(PackTokenPlanner::ShouldSpawn(599.f));
    EXPECT_FALSE(PackTokenPlanner::ShouldSpawn(3099.f));
    EXPECT_TRUE(PackTokenPlanner::ShouldSpawn(3100.f));
    SetTutorialInPlay(true);
    EXPECT_FALSE(PackTokenPlanner::ShouldSpawn(1000.f));
    SetTutorialInPlay(false);
    // The home's track, laid after a run, takes none; a run asked for does.
    flow->currentState = flow->requestedState = Game::GameFlowState::Menu;
    EXPECT_FALSE(PackTokenPlanner::ShouldSpawn(1000.f));
    flow->requestedState = Game::GameFlowState::Playing;
    EXPECT_TRUE(PackTokenPlanner::ShouldSpawn(1000.f));
    pack->OfferEntry = nullptr;
    EXPECT_FALSE(PackTokenPlanner::ShouldSpawn(1000.f));
    // The gap after a token is the pack's; an empty range gives its lower end.
    pack->Number1 = pack->Number2 = 250;
    PackTokenPlanner::NoteSpawned(1000.f);
    EXPECT_EQ(planner->NextDistance, 1250.f);
}

TEST_F(PackTokenTest, ATokenIsOfferedForTheCurrentPackAndForATicketPackOnlyWithATicket) {
    auto token = Add<Game::PackToken>(Make("Token"));
    token->PackId = sr::Str("demo");
    EXPECT_FALSE(token->IsAvailable());
    CurrentPack(0, "EntryCost = Ticket");
    EXPECT_FALSE(token->IsAvailable());
    tickets->SetPending();
    EXPECT_TRUE(token->IsAvailable());
    tickets->ClearPending();
    tickets->IsInUse = true;
    EXPECT_TRUE(token->IsAvailable());
    token->PackId = sr::Str("other");
    EXPECT_FALSE(token->IsAvailable());
    // Collecting counts the run's token and the pack's progress, and the
    // home's badge (kept through the run) counts it at once.
    const auto counter = Add<Game::PackTokenCounter>(Make("Counter"));
    manager->Current->Option1 = true;
    const auto badge = Add<Game::PackProgressBadge>(Make("Badge"));
    badge->ProgressLabel = Add<Panelkit::UILabel>(Make("Count"));
    badge->Refresh();
    EXPECT_EQ(badge->ProgressLabel->get_text()->ToUtf8(), "0/10");
    token->Collect();
    EXPECT_EQ(counter->get_Count(), 1);
    EXPECT_EQ(ProgressKeys::GetCounter(), 1);
    EXPECT_EQ(badge->ProgressLabel->get_text()->ToUtf8(), "1/10");
}

TEST_F(PackTokenTest, TheCharacterIsGrantedOnceAtAHundredTokens) {
    const auto tracker = Add<Game::CharacterTokenTracker>(Make("CharacterTokens"));
    tracker->TokenCount = 99;
    Game::CharacterTokenTracker::CheckGrant();
    EXPECT_FALSE(tracker->Granted);
    Game::CharacterTokenTracker::AddToken();
    Game::CharacterTokenTracker::CheckGrant();
    EXPECT_TRUE(tracker->Granted);
    Game::CharacterTokenTracker::AddToken();
    Game::CharacterTokenTracker::CheckGrant();
    EXPECT_EQ(tracker->TokenCount, 101);
    // A stored negative count loads as 0.
    Game::SaveData::SetInt(sr::Str("CharacterTokenCount"), -4);
    tracker->Load(Game::SaveData::get_Root());
    EXPECT_EQ(tracker->TokenCount, 0);
}

TEST_F(PackTokenTest, ACharacterTokenWaitsRisesInStaysRisesOutAndShrinksWhenCollected) {
    const auto object = Make("CharacterToken");
    const auto visual = Make("Visual");
    visual->get_transform()->set_parent(object->get_transform());
    auto token = Add<Game::CharacterToken>(object);
    token->Visual = visual;
    token->Begin(2.f, 5.f);
    const float step = 0.25f;
    for (int i = 0; i < 7; ++i) token->Step(step);
    EXPECT_FALSE(visual->get_activeSelf());  // hidden for the 2 s delay
    token->Step(step);
    EXPECT_TRUE(token->IsActive());
    EXPECT_NEAR(object->get_transform()->get_localPosition().y, -20.f, 1e-3f);  // rises in from 20 below
    for (int i = 0; i < 2; ++i) token->Step(step);
    EXPECT_NEAR(object->get_transform()->get_localPosition().y, 0.f, 1e-3f);
    for (int i = 0; i < 17; ++i) token->Step(step);
    EXPECT_GT(object->get_transform()->get_localPosition().y, 0.f);  // rising out in its last 0.35 s
    token->Step(step);
    EXPECT_TRUE(token->IsDone());
    EXPECT_FALSE(visual->get_activeSelf());

    token->Begin(0.f, 5.f);
    token->Step(step);
    EXPECT_TRUE(token->IsActive());  // with no delay it shows at once
    token->Collect();
    token->Step(0.25f);
    EXPECT_NEAR(visual->get_transform()->get_localScale().x, 0.5f * 0.75f + 0.25f, 1e-4f);
    token->Step(0.25f);
    EXPECT_TRUE(token->IsDone());
}

}  // namespace
}  // namespace gametest
