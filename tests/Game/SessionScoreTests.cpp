// The run's score: distance points only once a whole metre is exceeded,
// the multiplier's mask, enemy points with the chain capped, the best score
// through the run's end and the save data, and the accessors without an
// instance.
#include "Game/Characters/CharacterSelection.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Enemies/HitChainCounter.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Boosts/Loadout.h"
#include "Game/Progress/SessionState.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Boosts/TimedEffectState.h"
#include "Game/Progress/Mission.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "tests/Game/FrameTestSupport.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/GameConfig.h"
#include "Game/HUD/HudServices.h"
#include "tests/Game/HandlerCheck.h"

#include <functional>
#include <string>
#include <vector>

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
        Game::PowerupGenerator::ChangeCount(row, character, 1, true);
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

// The hero's contacts with enemies as the hit chain and the score hear them:
// each hit scores its points times the chain it makes, the first one of a
// chain too; from the third hit on, loadout row 12 adds its share; a chain
// ended by a landing leaves the next hit the first of a new one.
TEST_F(SessionScoreTest, EachHitOfAChainScoresTheLengthItBringsTheChainToFromTheFirstHitOn) {
    Add<Game::HitChainCounter>(Make("Chains"));
    auto session = Session();
    const int32_t character = Game::CharacterSelection::get_CurrentCharacter();
    Game::PowerupGenerator::ChangeCount(12, character, 1, true);
    for (bool row12 : {false, true}) {
        if (row12) Game::Loadout::TryEquip(12);
        Game::EventBus::Send<Game::Events::RunStarted>();
        std::vector<int64_t> gained, bonus;
        for (int hit = 0; hit < 4; ++hit) {
            const int64_t before = session->Score, bonusBefore = session->Kind2Total;
            Game::CharacterSplineTracker::SendEnemyContact(session, 0);
            gained.push_back(session->Score - before);
            bonus.push_back(session->Kind2Total - bonusBefore);
        }
        const int64_t share3 = static_cast<int64_t>(300.f * Game::Loadout::GetRow12Value());
        const int64_t share4 = static_cast<int64_t>(400.f * Game::Loadout::GetRow12Value());
        const std::vector<int64_t> shares =
            row12 ? std::vector<int64_t>{0, 0, share3, share4} : std::vector<int64_t>{0, 0, 0, 0};
        EXPECT_EQ(bonus, shares);
        EXPECT_EQ(gained, (std::vector<int64_t>{100, 200, 300 + bonus[2], 400 + bonus[3]})) << row12;
        Game::EventBus::Send<Game::Events::HeroLanded>();
        EXPECT_EQ(Game::HitChainCounter::get_ChainValue(), 0);
        const int64_t before = session->Score;
        Game::CharacterSplineTracker::SendEnemyContact(session, 0);
        EXPECT_EQ(session->Score - before, 100) << row12;
    }
}

// Each of the events the score listens to, sent on the bus in a run that
// holds 1000 points with the boosts of rows 11, 13 and 14 equipped and a
// chain of 5: the score after it, the multiplier after it and the points
// counted against the event.
TEST_F(SessionScoreTest, EachEventItListensToAddsItsPointsAndMovesTheMultiplierAsItSays) {
    using Game::EventBus;
    namespace E = Game::Events;
    using Game::ScoreSource;
    EXPECT_TRUE(MethodsFoundByName(
        SessionState::StaticClass(),
        {BusHandler("RunStarting"),
         BusHandler("RunStarted"),
         BusHandler("RunEnded"),
         BusHandler("HudFlagEvent"),
         BusHandler("SaveRequested"),
         BusHandler("TrickSequenceCompleted"),
         BusHandler("TutorialScoreShown"),
         BusHandler("TutorialStarted"),
         BusHandler("EnemyContact"),
         BusHandler("TutorialCompleted"),
         BusHandler("BoostFullActivated"),
         BusHandler("BoostActivated"),
         BusHandler("BoostFullEnded"),
         BusHandler("SpringLaunched"),
         BusHandler("MotionPlanFinished"),
         BusHandler("RebuildTrackAhead"),
         BusHandler("MissionCompleted"),
         BusHandler("ChainAwarded"),
         BusHandler("RunReset"),
         BusHandler("ZoneChanged"),
         BusHandler("SpawnerFlagChanged"),
         BusHandler("TimedEffectEnded"),
         BusHandler("SaveDataLoaded")}));

    auto session = Session();
    const auto effect = Add<Game::TimedEffectState>(Make("Effect"));
    for (int i = 0; i < 5; ++i) Game::HitChainCounter::CountHit(nullptr, 0);
    const int32_t character = Game::CharacterSelection::get_CurrentCharacter();
    for (int32_t row : {11, 13, 14}) {
        Game::PowerupGenerator::ChangeCount(row, character, 1, true);
        Game::Loadout::TryEquip(row);
    }
    const int64_t row14 = static_cast<int64_t>(1000.f * Game::Loadout::GetRow14Value());
    const int64_t row13 = Game::Loadout::GetRow13Value();
    ASSERT_GT(row14, 0);
    ASSERT_GT(row13, 0);
    struct Case {
        const char* event;
        std::function<void()> send;
        bool startDouble;
        int64_t score;
        int32_t multiplier;
        ScoreSource source;
    };
    const ScoreSource none = ScoreSource::Unattributed;
    const Case cases[] = {
        {"RunStarting", [] { EventBus::Send<E::RunStarting>(); }, false, 0, 1, none},
        {"RunStarted", [] { EventBus::Send<E::RunStarted>(); }, true, 0, 1, none},
        {"RunEnded", [] { EventBus::Send<E::RunEnded>(); }, false, 1000 + row14, 1, ScoreSource::RunEnded},
        {"HudFlagEvent", [] { EventBus::Send<E::HudFlagEvent>(true); }, false, 1000, 1, none},
        {"SaveRequested", [] { EventBus::Send<E::SaveRequested>(); }, false, 1000, 1, none},
        {"TrickSequenceCompleted", [] { EventBus::Send<E::TrickSequenceCompleted>(); }, true, 1200, 2,
         ScoreSource::TrickSequenceCompleted},
        {"TutorialScoreShown", [] { EventBus::Send<E::TutorialScoreShown>(int32_t(250)); }, true, 1250, 2,
         ScoreSource::TutorialScoreShown},
        {"TutorialStarted", [] { EventBus::Send<E::TutorialStarted>(); }, false, 1000, 1, none},
        {"EnemyContact", [&] { EventBus::Send<E::EnemyContact>(sr::Ref<System::Object>(session), int32_t(0)); },
         false, 1500, 1, ScoreSource::EnemyContact},
        {"TutorialCompleted", [] { EventBus::Send<E::TutorialCompleted>(false); }, false, 1000, 1, none},
        {"BoostFullActivated", [] { EventBus::Send<E::BoostFullActivated>(1.f); }, false, 1000, 2, none},
        {"BoostActivated", [] { EventBus::Send<E::BoostActivated>(1.f); }, true, 1000 + 2 * row13, 2,
         ScoreSource::BoostActivated},
        {"BoostFullEnded", [] { EventBus::Send<E::BoostFullEnded>(); }, true, 1000, 1, none},
        {"SpringLaunched", [] { EventBus::Send<E::SpringLaunched>(int32_t(0)); }, false,
         1000 + Game::Loadout::GetRow11Value() * (Game::PlayerStats::GetStat(Game::Stats::TimeModeEntries) + 1), 1,
         ScoreSource::SpringLaunched},
        {"MotionPlanFinished", [] { EventBus::Send<E::MotionPlanFinished>(); }, false, 1000, 1, none},
        {"RebuildTrackAhead", [] { EventBus::Send<E::RebuildTrackAhead>(sr::Ref<Game::TrackRebuildRequest>()); }, false, 1000, 1, none},
        {"MissionCompleted", [] { EventBus::Send<E::MissionCompleted>(sr::Ref<Game::Mission>()); }, false, 1000, 1, none},
        {"ChainAwarded", [] { EventBus::Send<E::ChainAwarded>(int32_t(2), 10.f); }, true, 1000 + 2 * 100, 2,
         ScoreSource::ChainAwarded},
        {"RunReset", [] { EventBus::Send<E::RunReset>(); }, false, 1000, 1, none},
        {"ZoneChanged", [] { EventBus::Send<E::ZoneChanged>(int32_t(1)); }, false, 1000, 1, none},
        {"SpawnerFlagChanged", [] { EventBus::Send<E::SpawnerFlagChanged>(true); }, false, 1000, 2, none},
        {"TimedEffectEnded", [] { EventBus::Send<E::TimedEffectEnded>(); }, true, 1000, 1, none},
    };
    ASSERT_EQ(std::size(cases), 22u);
    for (const Case& c : cases) {
        session->ResetForRun();
        if (c.startDouble) session->SetDoubleMode(true);
        effect->ActiveKindA = true;  // the timed effect that ends is one of kind A
        session->Score = 1000;
        c.send();
        EXPECT_EQ(session->Score, c.score) << c.event;
        EXPECT_EQ(SessionState::GetMultiplier(), c.multiplier) << c.event;
        if (c.source != none) {
            EXPECT_EQ(session->ScoredBy(c.source), c.score - 1000) << c.event;
        }
    }
    // A timed effect of the other kind leaves the double mode on.
    session->SetDoubleMode(true);
    effect->ActiveKindA = false;
    EventBus::Send<E::TimedEffectEnded>();
    EXPECT_EQ(SessionState::GetMultiplier(), 2);
}

// The zone told last gives the multiplier its tuned bonus: only a zone whose
// flag key is set in the tuning section, and no zone past the track's list.
TEST_F(SessionScoreTest, TheZoneToldLastAddsItsTunedBonusToTheMultiplier) {
    auto session = Session();
    auto names = Game::TrackZones::TextArray::New(2);
    (*names)[0] = sr::Str("Sand");
    (*names)[1] = sr::Str("Snow");
    Game::TrackZones::names = names;
    Game::GameConfig::PrimarySections = Game::ConfigParser::Parse(
        sr::Str("section = Tuning\n{\n\tSand_ = true\n\tSand_Bonus = 2\n\tSnow_Bonus = 5\n}\n"));
    Game::GameConfig::LoadState = Game::GameConfig::kLoaded;
    session->ResetForRun();
    const int32_t level = SessionState::GetLevel();
    const struct {
        int32_t zone;
        int32_t multiplier;
    } cases[] = {{0, 3 * level}, {1, level}, {0, 3 * level}, {7, level}, {-1, level}};
    for (const auto& c : cases) {
        Game::EventBus::Send<Game::Events::ZoneChanged>(c.zone);
        EXPECT_EQ(SessionState::GetMultiplier(), c.multiplier) << c.zone;
    }
    // The double mode adds to the zone's bonus.
    Game::EventBus::Send<Game::Events::ZoneChanged>(int32_t(0));
    session->SetDoubleMode(true);
    EXPECT_EQ(SessionState::GetMultiplier(), 4 * level);
    Game::TrackZones::names = nullptr;
    Game::GameConfig::PrimarySections = nullptr;
}

// What a run's points came from adds up to its score: the distance, the
// time of a spring's flight and the events' awards.
TEST_F(SessionScoreTest, TheSourcesOfARunsPointsAddUpToItsScore) {
    using Game::ScoreSource;
    auto session = Session();
    for (int i = 0; i < 3; ++i) Game::HitChainCounter::CountHit(nullptr, 0);
    Game::EventBus::Send<Game::Events::RunStarted>();
    session->Step(50.5f, 0.1f);
    Game::EventBus::Send<Game::Events::EnemyContact>(sr::Ref<System::Object>(session), int32_t(1));
    Game::EventBus::Send<Game::Events::SpringLaunched>(int32_t(0));
    session->Step(50.5f, 0.5f);  // 10 points of flight time
    Game::EventBus::Send<Game::Events::MotionPlanFinished>();
    session->AwardContactPoints();  // a direct call: no event's
    Game::EventBus::Send<Game::Events::RunEnded>();
    EXPECT_EQ(session->ScoredBy(ScoreSource::Distance), 50);
    EXPECT_EQ(session->ScoredBy(ScoreSource::EnemyContact), 300);
    EXPECT_EQ(session->ScoredBy(ScoreSource::Time), 10);
    EXPECT_EQ(session->ScoredBy(ScoreSource::Unattributed), 100);
    int64_t sum = 0;
    for (size_t i = 0; i < SessionState::ScoreSourceLabels.size(); ++i) sum += session->ScoredBy(ScoreSource(i));
    EXPECT_EQ(sum, session->Score);
    Game::EventBus::Send<Game::Events::RunStarting>();
    EXPECT_EQ(session->ScoredBy(ScoreSource::Distance), 0);
}

// A chain of hits, complete as the hero's state ends or he lands, is
// awarded by its counter: points a hit times its length times its length
// again up to the cap, told as a popup; a single hit awards nothing.
TEST_F(SessionScoreTest, AChainEndingAwardsItsPointsAndOpensAPopup) {
    using Game::HitChainCounter;
    Add<HitChainCounter>(Make("GameServices"));
    auto session = Session();
    int popups = 0;
    Game::EventBus::sentObserver = [&popups](const sr::Ref<System::String>& name) {
        popups += name->ToUtf8() == Game::EventName(Game::Events::PickupAmount);
    };
    struct Case {
        int32_t hits;
        bool landed;
        int64_t points;
    };
    const float perHit = HitChainCounter::ChainPointsFactor;
    for (const Case& c : {Case{1, false, 0}, Case{2, false, int64_t(perHit * 2 * 2)}, Case{3, true, int64_t(perHit * 3 * 3)},
                          Case{7, false, int64_t(perHit * 7 * 5)}}) {
        session->ResetForRun();
        popups = 0;
        for (int32_t i = 0; i < c.hits; ++i) HitChainCounter::CountHit(nullptr, 0);
        if (c.landed)
            Game::EventBus::Send<Game::Events::HeroLanded>();
        else
            Game::EventBus::Send<Game::Events::HeroStateExited>();
        EXPECT_EQ(session->ScoredBy(Game::ScoreSource::ChainAwarded), c.points) << c.hits;
        EXPECT_EQ(popups, c.points > 0 ? 1 : 0) << c.hits;
        EXPECT_EQ(HitChainCounter::get_ChainValue(), 0) << c.hits;
    }
    Game::EventBus::sentObserver = nullptr;
}

TEST_F(SessionScoreTest, WithoutAnInstanceOnlyTheBestScoreAnswers) {
    EXPECT_EQ(SessionState::GetBestScore(), 0);
    EXPECT_THROW(SessionState::GetScore(), sr::Error<System::NullReferenceException>);
    EXPECT_THROW(SessionState::GetLevel(), sr::Error<System::NullReferenceException>);
}

}  // namespace
}  // namespace gametest::score
