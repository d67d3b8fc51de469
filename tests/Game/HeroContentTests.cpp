// What the hero's run rests on: the difficulty's curve choice, its easy
// mode from the last runs and their save keys; the character loader's first
// request and its failure path; the environment loader's slot choice and
// its variant swap.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Characters/CharacterModelLoader.h"
#include "Game/Scene/EnvironmentLoader.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Enemies/Difficulty.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Menus/InfoPageScreen.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Track/TrackServices.h"
#include "Platform/ScriptRuntime/Box.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RunSummaryStub.h"
#include "tests/Game/TestClasses.h"
#include "tests/Game/TournamentTestSupport.h"

namespace gametest {
namespace {

using OrvanEngine::AnimationCurve;
using OrvanEngine::Keyframe;

sr::Ref<AnimationCurve> Curve(std::initializer_list<Keyframe> keys) {
    auto array = AnimationCurve::KeyArray::New(static_cast<int32_t>(keys.size()));
    int32_t i = 0;
    for (const Keyframe& key : keys) (*array)[i++] = key;
    return sr::New<AnimationCurve>(array);
}

// Stands in for the statistics' run end, one priority before the difficulty.
class RunDistanceProbe : public System::Object {
    SR_CLASS(RunDistanceProbe, System::Object);

public:
    float distance = 0;

private:
    SR_METHOD(OnRunEnded);
    void OnRunEnded() { Game::PlayerStats::SetStatFloat(Game::Stats::RunDistance, distance); }
};

class LevelReadyCounter : public System::Object {
    SR_CLASS(LevelReadyCounter, System::Object);

public:
    int count = 0;

private:
    SR_METHOD(OnLevelReady);
    void OnLevelReady() { ++count; }
};

class HeroContentTest : TestClassesOf<RunDistanceProbe, LevelReadyCounter>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Game::EventBus::ResetTables();
    }
    sr::Ref<Game::Difficulty> MakeDifficulty() {
        auto difficulty = Add<Game::Difficulty>(Make("Difficulty"));
        difficulty->normalCurve = Curve({Keyframe(0, 1), Keyframe(100, 5)});
        difficulty->easyCurve = Curve({Keyframe(0, 0), Keyframe(100, 2)});
        return difficulty;
    }
    void Remember(const sr::Ref<Game::Difficulty>& difficulty, std::vector<float> distances) {
        for (size_t i = 0; i < distances.size(); ++i) (*difficulty->recentRunDistances)[static_cast<int32_t>(i)] = distances[i];
    }
};

TEST_F(HeroContentTest, EasyModeHoldsWithoutALongRunOrWhileThePlayerHasPlayedFewRuns) {
    auto difficulty = MakeDifficulty();
    struct Case {
        std::vector<float> distances;
        int runs;
        bool easy;
    };
    const std::vector<Case> cases = {
        {{1000, 1000, 1000}, 50, true},  // exactly 1000 is not long
        {{1000.5f, 0, 0}, 2, true},
        {{0, 0, 1000.5f}, 3, false},
    };
    for (const Case& c : cases) {
        Remember(difficulty, c.distances);
        Game::PlayerStats::SetStat(Game::Stats::RunsPlayed, c.runs);
        difficulty->UpdateEasyMode();
        EXPECT_EQ(difficulty->isEasyMode, c.easy) << c.distances[0] << " " << c.runs;
        EXPECT_EQ(Game::Difficulty::get_ModeLabel()->ToUtf8(), c.easy ? "Easy" : "Normal");
    }

    // A save without the keys: three zeros, and easy mode.
    difficulty->LoadFromSaveData(sr::New<Game::SaveDataSection>());
    EXPECT_EQ(std::vector<float>(difficulty->recentRunDistances->begin(), difficulty->recentRunDistances->end()),
              std::vector<float>(3, 0.f));
    EXPECT_TRUE(difficulty->isEasyMode);
    EXPECT_EQ(Game::Difficulty::SaveKey(2)->ToUtf8(), "RecentRun2");
}

TEST_F(HeroContentTest, TheRunEndIsRecordedAfterTheStatisticsAndOnlyALongOneSetsTheAttribute) {
    auto difficulty = MakeDifficulty();
    auto probe = sr::New<RunDistanceProbe>();
    Game::EventBus::Listen<Game::Events::RunEnded>(probe, Game::EventBusPriority::Late);
    Game::AnalyticsUserAttributes::consented = true;
    for (float distance : {100.f, 2000.f, 300.f, 500.f}) {
        probe->distance = distance;
        Game::EventBus::Send<Game::Events::RunEnded>();
    }
    EXPECT_EQ(std::vector<float>(difficulty->recentRunDistances->begin(), difficulty->recentRunDistances->end()),
              (std::vector<float>{500, 300, 2000}));
    ASSERT_NE(Game::AnalyticsUserAttributes::recorded, nullptr);
    EXPECT_EQ(Game::AnalyticsUserAttributes::recorded->get_Count(), 1);  // 2000 only; 500 is not above 500

    // Without the player's consent nothing is set.
    Game::AnalyticsUserAttributes::consented = false;
    probe->distance = 600;
    Game::EventBus::Send<Game::Events::RunEnded>();
    EXPECT_EQ(Game::AnalyticsUserAttributes::recorded->get_Count(), 1);
}

TEST_F(HeroContentTest, TheRangeIsTheActiveCurvesEndValuesAndTheTournamentCurveOnlyCountsInATournamentRun) {
    auto difficulty = MakeDifficulty();
    EXPECT_EQ(Game::Difficulty::GetValueRange(), OrvanEngine::Vector2(1, 5));
    EXPECT_FLOAT_EQ(Game::Difficulty::Evaluate(0), 1.f);
    const auto tournament = MakeTournament(Make("Tournament"), Game::TournamentState::MatchRunning);
    // no tournament curve, or one without keys: still the normal one
    EXPECT_EQ(Game::Difficulty::GetValueRange(), OrvanEngine::Vector2(1, 5));
    difficulty->tournamentCurve = Curve({});
    EXPECT_EQ(Game::Difficulty::GetValueRange(), OrvanEngine::Vector2(1, 5));
    EXPECT_NE(Game::Difficulty::get_ModeLabel()->ToUtf8(), "Tournament");
    difficulty->tournamentCurve = Curve({Keyframe(0, 7), Keyframe(10, 9)});
    EXPECT_EQ(Game::Difficulty::GetValueRange(), OrvanEngine::Vector2(7, 9));
    EXPECT_EQ(Game::Difficulty::get_ModeLabel()->ToUtf8(), "Tournament");
    tournament->ResetState();
    EXPECT_EQ(Game::Difficulty::GetValueRange(), OrvanEngine::Vector2(1, 5));
    difficulty->normalCurve = Curve({});
    EXPECT_THROW(Game::Difficulty::GetValueRange(), sr::ScriptError);  // an empty curve is an index error
}

TEST_F(HeroContentTest, TheFirstRequestForADownloadableCharacterLoadsTheShippedOneAndTheSelectionStays) {
    auto loader = Add<Game::CharacterModelLoader>(Make("Loader"));
    loader->downloads = Game::CharacterModelLoader::DownloadList::New();
    auto record = sr::New<Game::CharacterDownload>();
    record->character = 9;
    loader->downloads->Add(record);
    loader->firstRequestDone = false;
    Game::CharacterSelection::confirmedCharacter = 9;
    Game::CharacterSelection::currentCharacter = 9;
    EXPECT_EQ(loader->ResolveRequest(9), 7);
    EXPECT_EQ(Game::CharacterSelection::get_DefaultCharacter(), 9);  // the saved choice stays
    EXPECT_EQ(Game::CharacterSelection::get_CurrentCharacter(), 9);
    EXPECT_EQ(loader->ResolveRequest(9), 9);  // later requests load what they ask for
}

TEST_F(HeroContentTest, AFailedDownloadClosesTheScreenAndOpensTheErrorPageAfterTwoSeconds) {
    // The menus' info-page screen, where the error page goes (its events go
    // to the run summary).
    RunSummaryStub::Install();
    auto menus = Make("Menus");
    auto backdrop = Make("MenuBackdrop");
    Add<Game::MenuToggleRelay>(backdrop);
    Add<Game::MenuScreenManager>(menus)->toggleTarget = backdrop;
    auto screen = Make("InfoPageScreen");
    screen->get_transform()->SetParent(menus->get_transform(), false);
    Add<Game::AnimatedPanel>(screen)->panelObject = screen;
    auto info = Add<Game::InfoPageScreen>(screen);
    auto loader = Add<Game::CharacterModelLoader>(Make("Loader"));
    loader->ShowDownloadScreen(9, 0.5f);
    loader->OnDownloadFailed();
    EXPECT_TRUE(loader->downloadFailed);
    EXPECT_TRUE(Game::CharacterSelection::downloadFailed);
    Frames(16);  // 1.6 s
    EXPECT_FALSE(loader->downloadScreenShown);
    EXPECT_EQ(info->PendingPages(), 0);
    Frames(5);
    ASSERT_GE(info->PendingPages(), 1);
    EXPECT_EQ(info->pages->Peek(), Game::ScreenShortcuts::GetPage(19));
    // No https address and no game server: none to download from.
    loader->bundleBaseUrl = sr::Str("http://bundles.invalid/");
    EXPECT_EQ(loader->GetBundleUrl(sr::Str("Character02"))->ToUtf8(), "");
}

TEST_F(HeroContentTest, TheEnvironmentSlotTakesThePreferredSceneWhenAllowedAndASwapSendsLevelReady) {
    struct Case {
        bool preferredAllowed, normalAllowed;
        int variant;
    };
    for (const Case& c : std::vector<Case>{{true, true, 0}, {false, true, 1}, {false, false, 2}}) {
        Game::DeviceFeatureTable::SetFeatureEnabled(Game::EnvironmentLoader::FeatureName(28), c.preferredAllowed);
        Game::DeviceFeatureTable::SetFeatureEnabled(Game::EnvironmentLoader::FeatureName(3), c.normalAllowed);
        auto loader = Add<Game::EnvironmentLoader>(Make("Environment"));
        Game::EventBus::Send<Game::Events::GameFlowStateSettled>(Game::GameFlowState::Menu);
        EXPECT_TRUE(FramesUntil([&] { return loader->get_IsLoaded(); }, 20));
        EXPECT_EQ(loader->get_CurrentVariant(), c.variant);
        Game::EventBus::RemoveAllListeners(loader);
    }

    auto loader = Add<Game::EnvironmentLoader>(Make("Environment"));
    auto counter = sr::New<LevelReadyCounter>();
    Game::EventBus::Listen<Game::Events::LevelReady>(counter);
    Game::EventBus::Send<Game::Events::GameFlowStateSettled>(Game::GameFlowState::Menu);
    ASSERT_TRUE(FramesUntil([&] { return loader->get_IsLoaded(); }, 20));
    Game::EventBus::Send<Game::Events::EnvironmentVariantRequested>(1);
    Frames(3);
    EXPECT_EQ(loader->get_CurrentVariant(), 1);
    EXPECT_EQ(counter->count, 1);
    Game::EventBus::Send<Game::Events::EnvironmentVariantRequested>(3);  // no such variant
    Frames(3);
    EXPECT_EQ(counter->count, 1);
}

TEST_F(HeroContentTest, TheHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(Game::Difficulty::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::GameFlowStateSettled))),
                                    BusHandler(std::string(Game::EventName(Game::Events::RunEnded))),
                                    BusHandler(std::string(Game::EventName(Game::Events::SaveRequested))),
                                    MessageReceiver("OnSaveDataLoaded")}));
    EXPECT_TRUE(MethodsFoundByName(Game::EnvironmentLoader::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::GameFlowStateSettled))),
                                    BusHandler("EnvironmentVariantRequested")}));
    EXPECT_TRUE(MethodsFoundByName(Game::CharacterModelLoader::StaticClass(), {BusHandler("CharacterSelected")}));
}

}  // namespace
}  // namespace gametest
