// The run's score: distance points only once a whole metre is exceeded,
// the multiplier's mask, enemy points with the chain capped, the best score
// through the run's end and the save data, and the accessors without an
// instance.
#include "Game/Characters/CharacterSelection.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Enemies/HitChainCounter.h"
#include "Game/Boosts/Loadout.h"
#include "Game/Progress/SessionState.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest::score {
namespace {

using Game::SessionState;

class SessionScoreTest : public GameFrameTest {
protected:
    void TearDown() override {
        Game::EventBus::ResetTables();
        Game::HitChainCounter::ResetAll();
        Game::Loadout::ClearEquipped();
        GameFrameTest::TearDown();
    }
    sr::Ref<SessionState> Session() {
        auto session = Add<SessionState>(Make("Session"));
        Frame();
        return session;
    }
};

TEST_F(SessionScoreTest, DistanceScoresOnlyPastAWholeMetreAndTheMaskDecidesTheMultiplier) {
    struct Case {
        int32_t mask;
        bool doubleMode;
        float distance;
        int64_t score;
    };
    for (const Case& c : {Case{15, false, 1.f, 0}, Case{15, false, 1.5f, 0}, Case{15, false, 10.25f, 10},
                          Case{15, true, 10.25f, 20}, Case{15 & ~4, true, 10.25f, 10}}) {
        auto session = Session();
        session->MultiplierMask = c.mask;
        session->ResetForRun();
        session->SetDoubleMode(c.doubleMode);
        session->Step(c.distance, 0.1f);
        EXPECT_EQ(session->Score, c.score) << c.mask << " " << c.doubleMode << " " << c.distance;
    }
}

TEST_F(SessionScoreTest, AWholeMetreOfCarryScoresOnceTheCarryGrowsPastIt) {
    auto session = Session();
    session->ResetForRun();
    session->Step(1.f, 0.1f);
    EXPECT_EQ(session->Score, 0);
    session->Step(1.25f, 0.1f);
    session->Step(1.75f, 0.1f);  // score carry 1 exactly: still waits
    EXPECT_EQ(session->Score, 0);
    session->Step(3.5f, 0.1f);  // 2.5 m of carry: 2 more points on the waiting 1
    EXPECT_EQ(session->Score, 3);
}

TEST_F(SessionScoreTest, TimeModeScoresPointsPerSecond) {
    auto session = Session();
    session->ResetForRun();
    session->StartTimeMode();
    session->Step(100.f, 0.5f);
    EXPECT_EQ(session->Score, 10);
    session->EndTimeMode();
    session->Step(100.f, 0.5f);  // the distance run meanwhile is not counted twice
    EXPECT_EQ(session->Score, 10 + 100);
}

TEST_F(SessionScoreTest, EnemyPointsTakeTheChainUpToItsCapExceptForCodeTwo) {
    auto session = Session();
    for (int i = 0; i < 7; ++i) Game::HitChainCounter::CountHit(nullptr, 0);
    struct Case {
        int32_t code;
        int64_t points;
    };
    for (const Case& c : {Case{0, 500}, Case{1, 500}, Case{3, 500}, Case{7, 500}, Case{2, 250}, Case{4, 0}}) {
        session->ResetForRun();
        session->AwardEnemy(session, c.code);
        EXPECT_EQ(session->Score, c.points) << c.code;
    }
    EXPECT_THROW(session->AwardEnemy(nullptr, 1), sr::Error<System::NullReferenceException>);
    session->ResetForRun();
    session->AwardChain(2, 10.f);
    EXPECT_EQ(session->Score, 10 * 2 * 5);
}

TEST_F(SessionScoreTest, TheBestScoreComesFromTheRunEndGoesToTheSaveAndIsNeverNewOnTheFirstRun) {
    EXPECT_TRUE(MethodsFoundByName(SessionState::StaticClass(),
                                   {BusHandler("RunStarted"), BusHandler("RunEnded"), BusHandler("SaveRequested"),
                                    BusHandler("SaveDataLoaded"), BusHandler("EnemyContact"),
                                    BusHandler("ChainAwarded"), BusHandler("TimeModeStarted"),
                                    BusHandler("TimeModeEnded"), BusHandler("DoubleModeChanged")}));
    auto session = Session();
    Game::EventBus::Send<Game::Events::RunStarted>();
    session->Step(300.5f, 0.1f);
    EXPECT_FALSE(SessionState::IsNewBest());
    Game::EventBus::Send<Game::Events::RunEnded>();
    EXPECT_EQ(SessionState::GetBestScore(), 300);
    EXPECT_EQ(SessionState::GetPreviousBest(), 0);
    Game::EventBus::Send<Game::Events::SaveRequested>();
    EXPECT_EQ(Game::SaveData::get_Root()->GetLong(sr::Str(Game::SaveKeys::BestScoreKey)), 300);

    session->BestScore = 0;
    session->LoadBest(Game::SaveData::get_Root());
    EXPECT_EQ(session->BestScore, 300);
    Game::EventBus::Send<Game::Events::RunStarted>();
    EXPECT_EQ(SessionState::GetScore(), 0);
    session->Step(300.5f, 0.1f);
    EXPECT_FALSE(SessionState::IsNewBest());  // equal is not better
    session->Step(302.5f, 0.1f);
    EXPECT_TRUE(SessionState::IsNewBest());
    Game::EventBus::Send<Game::Events::RunEnded>();
    EXPECT_EQ(SessionState::GetBestScore(), 302);
    EXPECT_EQ(SessionState::GetPreviousBest(), 300);
    session->LoadBest(sr::New<Game::SaveDataSection>());
    EXPECT_EQ(session->BestScore, 0);
}

TEST_F(SessionScoreTest, TheSavesHandOverLoadsTheBestScoreIntoTheSessionRegisteredUnderNoKind) {
    auto session = Session();
    EXPECT_EQ(Game::InteractionBlocker::KindOf(session), Game::BlockerKind::None);
    Game::SaveData::SetLong(sr::Str(Game::SaveKeys::BestScoreKey), 77);
    Game::InteractionBlocker::Dispatch(Game::SaveData::get_Root());
    EXPECT_EQ(session->BestScore, 77);
    Game::InteractionBlocker::Unregister(session);
}

TEST_F(SessionScoreTest, EquippedBoostsAddTheirBonusesOfTheirKinds) {
    auto session = Session();
    for (int i = 0; i < 5; ++i) Game::HitChainCounter::CountHit(nullptr, 0);
    const int32_t character = Game::CharacterSelection::get_CurrentCharacter();
    for (int32_t row : {12, 14, 15}) {
        Game::PowerupGenerator::SetUpgradeLevel(row, character, 1);
        Game::Loadout::TryEquip(row);
    }
    session->ResetForRun();
    session->AwardChain(2, 10.f);  // 100 and, with a chain of 3 or more, 2 x 100 of kind 2
    EXPECT_EQ(session->Score, 300);
    EXPECT_EQ(session->Kind2Total, 200);
    auto enemy = Add<Game::SteppingEnemy>(Make("Enemy"));
    enemy->set_IsMarked(true);
    session->AwardEnemy(enemy, 0);  // 500, its chain bonus 1000 and, marked, 2 x 100 of kind 5
    EXPECT_EQ(session->Score, 300 + 500 + 1000 + 200);
    EXPECT_EQ(session->Kind5Total, 200);
    session->Score = 100;
    session->FinishRun();  // row 14: twice the score on top
    EXPECT_EQ(session->LoadoutBonus, 200);
    EXPECT_EQ(SessionState::GetBestScore(), 300);
    Game::Loadout::ClearEquipped();
    session->ResetForRun();
    session->AwardChain(2, 10.f);
    EXPECT_EQ(session->Score, 100);
}

TEST_F(SessionScoreTest, WithoutAnInstanceOnlyTheBestScoreAnswers) {
    EXPECT_EQ(SessionState::GetBestScore(), 0);
    EXPECT_THROW(SessionState::GetScore(), sr::Error<System::NullReferenceException>);
    EXPECT_THROW(SessionState::GetLevel(), sr::Error<System::NullReferenceException>);
}

}  // namespace
}  // namespace gametest::score
