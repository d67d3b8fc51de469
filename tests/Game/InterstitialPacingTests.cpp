// Interstitial pacing: which counted tries ask for the default interstitial
// and under which placement, the warm-up rule, the configuration's defaults,
// and the counters across a restart of the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Online/AdPlacements.h"
#include "Game/Online/AdPlacement.h"
#include "Game/Online/InterstitialSettings.h"
#include "Game/Online/NativeAds.h"
#include "Game/Daily/GameClock.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/Ads/AdNames.h"
#include "Game/Online/Ads/InterstitialTrigger.h"
#include "Game/Settings/FeatureSwitches.h"
#include "Platform/Host/HostLog.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::InterstitialConfig;
using Game::InterstitialKind;
using Game::InterstitialSettings;
using Game::InterstitialTrigger;

class InterstitialPacingTest : public GameTest {
protected:
    void SetUp() override {
        Add<Game::FeatureRestrictions>(Make("Restrictions"));
        Game::FeatureRestrictions::SetRestrictionsEnabled(false);
        host::SetHostLogSink([this](const std::string& line) {
            if (line.rfind("Default interstitial for ", 0) == 0) asked.push_back(line.substr(25));
        });
    }
    void TearDown() override {
        host::SetHostLogSink({});
        GameTest::TearDown();
    }
    static void Configure(int32_t chance, int32_t progress, bool skipWarmUp = true, int32_t minimum = 0) {
        InterstitialSettings::Read = true;
        InterstitialSettings::Enabled = true;
        InterstitialSettings::IntervalA = chance;
        InterstitialSettings::IntervalB = progress;
        InterstitialSettings::SkipCountCheck = skipWarmUp;
        InterstitialSettings::MinCount = minimum;
    }
    sr::Ref<InterstitialTrigger> Trigger(InterstitialKind kind) {
        const auto object = Make("Trigger");
        object->SetActive(false);
        const auto trigger = Add<InterstitialTrigger>(object);
        trigger->kind = kind;
        return trigger;
    }
    // Tries once: true when the showing bit came on; finished again after.
    static bool Try(const sr::Ref<InterstitialTrigger>& trigger) {
        trigger->TryShow();
        const bool showing = trigger->get_IsShowing();
        trigger->Finish();
        return showing;
    }
    std::vector<std::string> asked;
};

TEST_F(InterstitialPacingTest, EveryCountedTrySetsTheShowingBitAndEveryNthAsksUnderTheKindsPlacement) {
    Configure(2, 3);
    const auto chance = Trigger(InterstitialKind::Chance);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Try(chance)) << i;
    EXPECT_EQ(asked, (std::vector<std::string>{"InterstitialChance", "InterstitialChance", "InterstitialChance"}));
    EXPECT_EQ(InterstitialTrigger::chanceCount, 5);
    EXPECT_EQ(InterstitialTrigger::shownCount, 3);

    asked.clear();
    Configure(1, 3);
    for (int i = 0; i < 3; ++i) Try(chance);
    EXPECT_EQ(asked.size(), 3u);

    asked.clear();
    Configure(0, 3);  // frequency 0: never, and nothing is counted
    EXPECT_FALSE(Try(chance));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(InterstitialTrigger::chanceCount, 8);
}

TEST_F(InterstitialPacingTest, AProgressTryCountsOnlyWhenStatisticZeroGrewSinceItsLastShow) {
    Configure(2, 1);
    const auto progress = Trigger(InterstitialKind::Progress);
    EXPECT_FALSE(Try(progress));  // 0 is not above its last progress, 0
    Game::PlayerStats::SetStat(0, 40);
    EXPECT_TRUE(Try(progress));
    EXPECT_EQ(progress->lastProgress, 40);
    EXPECT_FALSE(Try(progress));  // unchanged since that show
    EXPECT_EQ(InterstitialTrigger::progressCount, 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"InterstitialProgress"}));
}

TEST_F(InterstitialPacingTest, TheWarmUpRuleAndTheSwitchesEndATryBeforeAnythingIsCounted) {
    Configure(1, 1, false, 100);
    const auto chance = Trigger(InterstitialKind::Chance);
    Game::PlayerStats::SetStat(96, 1);
    Game::PlayerStats::SetStat(0, 99);
    EXPECT_FALSE(Try(chance));  // warming up, below the minimum
    Game::PlayerStats::SetStat(0, 100);
    EXPECT_TRUE(Try(chance));
    Game::PlayerStats::SetStat(0, 0);
    Game::PlayerStats::SetStat(96, 2);  // past the warm-up
    EXPECT_TRUE(Try(chance));
    EXPECT_EQ(InterstitialTrigger::chanceCount, 2);

    for (auto arrange : {+[] { Game::FeatureSwitches::AdsSuppressed = true; },
                         +[] { Game::FeatureSwitches::AlternateMode = true; },
                         +[] { InterstitialSettings::Enabled = false; }}) {
        arrange();
        EXPECT_FALSE(Try(chance));
        Game::FeatureSwitches::AdsSuppressed = Game::FeatureSwitches::AlternateMode = false;
        InterstitialSettings::Enabled = true;
    }
    chance->SetDisabled(true);
    EXPECT_FALSE(Try(chance));
    EXPECT_EQ(InterstitialTrigger::chanceCount, 2);
}

TEST_F(InterstitialPacingTest, TheConfigurationsDefaultsHoldUntilItIsReadAndTheTriggerTriesWhenEnabled) {
    EXPECT_TRUE(InterstitialConfig::get_Enabled());
    EXPECT_EQ(InterstitialConfig::get_ChanceFrequency(), 2);
    EXPECT_EQ(InterstitialConfig::get_ProgressFrequency(), 3);
    EXPECT_TRUE(InterstitialConfig::get_SkipWarmUp());
    EXPECT_EQ(InterstitialConfig::get_WarmUpMinimum(), 0);

    EXPECT_TRUE(MethodsFoundByName(InterstitialTrigger::StaticClass(),
                                   {MessageReceiver("OnEnable"), MessageReceiver("OnDisable")}));
    const auto chance = Trigger(InterstitialKind::Chance);
    chance->get_gameObject()->SetActive(true);
    EXPECT_TRUE(chance->get_IsShowing());
    EXPECT_EQ(asked.size(), 1u);
    chance->get_gameObject()->SetActive(false);
    EXPECT_FALSE(chance->get_IsShowing());
}

TEST_F(InterstitialPacingTest, TheCountersOutliveARestartAndAnUnreadableDateIsADayBeforeNow) {
    EXPECT_TRUE(MethodsFoundByName(Game::InterstitialCounters::StaticClass(),
                                   {BusHandler("SaveRequested"), MessageReceiver("OnSaveDataLoaded")}));
    Add<Game::InterstitialCounters>(Make("GameFlow"));
    InterstitialTrigger::lastReset = System::DateTime(2026, 3, 4, 5, 6, 7);
    InterstitialTrigger::shownCount = 3;
    InterstitialTrigger::chanceCount = 5;
    InterstitialTrigger::progressCount = 2;
    Game::EventBus::Send<Game::Events::SaveRequested>();
    const auto root = Game::SaveData::get_Root();
    EXPECT_EQ(root->GetString(sr::Str(Game::SaveKeys::InterstitialLastResetKey))->ToUtf8(), "2026-03-04 05:06:07");

    // The next launch: the counters start from the stored ones.
    InterstitialTrigger::shownCount = InterstitialTrigger::chanceCount = InterstitialTrigger::progressCount = 0;
    InterstitialTrigger::lastReset = System::DateTime();
    Game::InteractionBlocker::Dispatch(root);
    EXPECT_EQ(InterstitialTrigger::shownCount, 3);
    EXPECT_EQ(InterstitialTrigger::chanceCount, 5);
    EXPECT_EQ(InterstitialTrigger::progressCount, 2);
    EXPECT_EQ(InterstitialTrigger::lastReset, System::DateTime(2026, 3, 4, 5, 6, 7));

    Game::SaveData::SetString(sr::Str(Game::SaveKeys::InterstitialLastResetKey), sr::Str("not a date"));
    Game::InteractionBlocker::Dispatch(root);
    EXPECT_EQ(InterstitialTrigger::lastReset.get_Date(), Game::GameClock::GetNow().AddDays(-1).get_Date());
}

// A placement without a location shows and hides all the same; a show while
// showing asks again and runs its hook again, a hide while hidden does
// nothing, and hiding every location leaves the placement's bits.
TEST_F(InterstitialPacingTest, APlacementAsksOnEveryShowAndHidesOnceWhateverHideAllDid) {
    const auto placement = Add<Game::TimedAdPlacement>(Make("Placement"));
    Game::NativeAds::calls = nullptr;
    placement->Show();
    placement->Elapsed = 1.5f;
    placement->Show();
    EXPECT_EQ(placement->Elapsed, 0.f);  // its after-show hook ran again
    Game::AdPlacement::HideAll();
    EXPECT_TRUE(placement->get_IsShowing());
    placement->Hide();
    EXPECT_FALSE(placement->get_IsShowing());
    placement->Hide();  // nothing left to hide
    EXPECT_EQ(placement->Flags, Game::AdPlacement::kShownOnce);
    ASSERT_NE(Game::NativeAds::calls.get(), nullptr);
    EXPECT_EQ(Game::NativeAds::calls->get_Count(), 2);
}

}  // namespace
}  // namespace gametest
