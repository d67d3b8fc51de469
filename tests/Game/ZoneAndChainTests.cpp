// The zone alternation with its saved choice, and the hit chain's credit
// to the player's statistics.
#include <vector>

#include "Game/Enemies/HitChainCounter.h"
#include "Game/Scene/SceneSwitcher.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Platform/ScriptRuntime/Box.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::SceneSwitcher;

class ZoneTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        switcher = Add<SceneSwitcher>(Make("Startup"));
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    // Runs one zone load to its end; the zone it loaded.
    int32_t Load() {
        scriptingtest::LogRecorder log;  // the test has no zone scenes to load
        switcher->StartCoroutine(switcher->LoadNextZone());
        Frames(2);
        return SceneSwitcher::get_CurrentZone();
    }
    void LoadSaved(int32_t zone) {
        Game::SaveData::SetInt(sr::Str("NextZone"), zone);
        switcher->OnSaveDataLoaded(Game::SaveData::get_Root());
    }
    sr::Ref<SceneSwitcher> switcher;
};

TEST_F(ZoneTest, BothZonesAllowedAlternateFromLoadToLoad) {
    SceneSwitcher::set_ZoneZeroAllowed(true);
    SceneSwitcher::set_ZoneOneAllowed(true);
    LoadSaved(0);
    std::vector<int32_t> zones;
    for (int i = 0; i < 3; ++i) zones.push_back(Load());
    EXPECT_EQ(zones, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(SceneSwitcher::get_NextZone(), 1);
    Game::EventBus::Send<Game::Events::SaveRequested>();
    EXPECT_EQ(Game::SaveData::get_Root()->GetInt(sr::Str("NextZone")), 1);
    EXPECT_TRUE(MethodsFoundByName(SceneSwitcher::StaticClass(),
                                   {BusHandler("TutorialSequenceFinished"), BusHandler("GameFlowStateSettled"),
                                    BusHandler("SaveRequested")}));
}

TEST_F(ZoneTest, TheSavedChoiceIsValidatedAgainstTheAllowedZones) {
    struct Case {
        bool zero, one;
        int32_t saved, next, loaded;
    };
    const Case cases[] = {
        {true, false, 1, 0, 0},   // only zone 0: a saved 1 moves to 0 before any load
        {false, true, 0, 1, 1},
        {false, false, 1, 1, 1},  // neither: the saved choice stands
        {true, true, 2, 2, 7},    // no such zone: nothing loads, the current zone stays
    };
    for (const Case& c : cases) {
        SceneSwitcher::set_ZoneZeroAllowed(c.zero);
        SceneSwitcher::set_ZoneOneAllowed(c.one);
        switcher->currentZone = 7;
        LoadSaved(c.saved);
        EXPECT_EQ(SceneSwitcher::get_NextZone(), c.next) << c.saved;
        EXPECT_EQ(Load(), c.loaded) << c.saved;
    }
    // The flow's configuration: zone 0 on, zone 1 off, then validated.
    switcher->nextZone = 1;
    SceneSwitcher::switchA = false;
    SceneSwitcher::switchB = true;
    SceneSwitcher::Apply();
    EXPECT_EQ(SceneSwitcher::get_NextZone(), 0);
}

class HitChainTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Add<Game::HitChainCounter>(Make("GameServices"));
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    static void Hit(int32_t kind) {
        auto args = sr::Array<sr::Ref<System::Object>>::New(2);
        (*args)[1] = sr::Box(kind);
        Game::EventBus::SendWithArgs(sr::Str(Game::EventName(Game::Events::EnemyHit)), args);
    }
};

TEST_F(HitChainTest, AChainOfMoreThanOneHitIsCreditedWhenItEnds) {
    using Game::HitChainCounter;
    using Game::PlayerStats;
    struct Case {
        const char* what;
        std::vector<int32_t> hits;
        int32_t overrides;
        int32_t credited;
    };
    const Case cases[] = {
        {"two of kind 0, one of kind 1", {0, 0, 1}, 0, 1},
        {"one hit", {0}, 0, 0},
        {"an override of 1 hides the kind counts", {0, 0, 0}, 1, 0},
        {"other kinds count nothing", {2, 3, 2}, 0, 0},
    };
    for (const Case& c : cases) {
        const int32_t before9 = PlayerStats::GetStat(9), before10 = PlayerStats::GetStat(10);
        for (int32_t kind : c.hits) Hit(kind);
        for (int32_t i = 0; i < c.overrides; ++i) HitChainCounter::AddOverrideHit();
        Game::EventBus::Send<Game::Events::HeroStateExited>();
        EXPECT_EQ(PlayerStats::GetStat(9) - before9, c.credited) << c.what;
        EXPECT_EQ(PlayerStats::GetStat(10) - before10, c.credited) << c.what;
        EXPECT_EQ(HitChainCounter::kindZeroHits + HitChainCounter::kindOneHits + HitChainCounter::overrideHits, 0)
            << c.what;
    }
    Hit(1);
    Game::EventBus::Send<Game::Events::RunStarted>();
    EXPECT_EQ(HitChainCounter::get_ChainValue(), 0);
    EXPECT_TRUE(MethodsFoundByName(HitChainCounter::StaticClass(),
                                   {BusHandler("TutorialGestureScored"), BusHandler("EnemyHit"), BusHandler("RunStarted"),
                                    BusHandler("TutorialSequenceFinished"), BusHandler("HeroStateExited"),
                                    BusHandler("HeroLanded")}));
}

}  // namespace
}  // namespace gametest
