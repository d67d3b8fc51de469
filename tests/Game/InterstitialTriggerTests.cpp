// The interstitials outside the run: one show per arming of the resume
// trigger (a new remote notification among them, left for the menus) and
// none while the alerts are off, a screen's placement on every
// enabling but the first, the timed placement's hiding on real time, the
// keywords and the interstitial settings of the configuration.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Game/Online/AdKeywordReporter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Online/InterstitialTriggers.h"
#include "Game/Online/InterstitialSettings.h"
#include "Game/Online/ResumeInterstitial.h"
#include "Game/Online/NativeAds.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Utilities/UnscaledTime.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::GameFlowState;
using Game::NativeAds;

std::vector<std::string> TriggerNativeCalls() {
    std::vector<std::string> out;
    if (NativeAds::calls.get() != nullptr)
        for (const auto& call : *NativeAds::calls) out.push_back(call->ToUtf8());
    NativeAds::calls = nullptr;
    return out;
}

class InterstitialTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Add<Game::FeatureRestrictions>(Make("Restrictions"));
        Game::FeatureRestrictions::SetRestrictionsEnabled(false);
    }
};

TEST_F(InterstitialTest, TheResumeTriggerShowsOncePerArmingAndWaitsWhileTheAlertsAreOff) {
    const auto trigger = Add<Game::ResumeInterstitial>(Make("Interstitials"));
    Frame();
    ASSERT_NE(trigger->get_DefaultPlacement(), nullptr);
    EXPECT_EQ(trigger->get_DefaultPlacement()->Location->ToUtf8(), "mainmenu");
    EXPECT_EQ(trigger->get_NotificationPlacement()->Location->ToUtf8(), "notification");
    trigger->OnApplicationPause(false);  // the menus are not ready yet
    Frame();
    EXPECT_TRUE(TriggerNativeCalls().empty());

    trigger->OnGameFlowStateChanged(GameFlowState::Menu);
    Frames(2);
    EXPECT_EQ(TriggerNativeCalls(), (std::vector<std::string>{"pushSetAlertsEnabled", "adsShowMainMenuInterstitial"}));
    trigger->OnGameFlowStateChanged(GameFlowState::Menu);  // the first menu arms it once
    Frame();
    EXPECT_EQ(TriggerNativeCalls(), (std::vector<std::string>{"pushSetAlertsEnabled"}));

    // A new remote notification shows its own placement at once; the
    // notifications stay for the menus, and count once.
    remoteNotificationCount = 2;
    Frames(2);
    EXPECT_EQ(TriggerNativeCalls(), (std::vector<std::string>{"adsShowMainMenuInterstitial"}));
    EXPECT_TRUE(trigger->get_NotificationPlacement()->IsShowing());
    EXPECT_EQ(remoteNotificationCount, 2);
    remoteNotificationCount = 0;  // cleared elsewhere: a later one is new again
    Frame();
    remoteNotificationCount = 1;
    Frame();
    EXPECT_EQ(TriggerNativeCalls(), (std::vector<std::string>{"adsShowMainMenuInterstitial"}));
    remoteNotificationCount = 0;

    // A return from the background during the run waits for its end.
    trigger->OnRunStarted();
    trigger->OnApplicationPause(false);
    Frames(2);
    EXPECT_EQ(TriggerNativeCalls(), (std::vector<std::string>{"pushSetAlertsEnabled"}));
    trigger->OnRunEnded();
    Frame();
    EXPECT_EQ(TriggerNativeCalls(), (std::vector<std::string>{"pushSetAlertsEnabled", "adsShowMainMenuInterstitial"}));
    EXPECT_TRUE(trigger->get_DefaultPlacement()->IsShowing());
    EXPECT_TRUE(MethodsFoundByName(Game::ResumeInterstitial::StaticClass(),
                                   {BusHandler("GameFlowStateChanged"), BusHandler("RunStarted"), BusHandler("GamePaused"),
                                    BusHandler("RunEnded")}));
}

TEST_F(InterstitialTest, AScreensPlacementShowsOnEveryEnablingButTheFirst) {
    const auto object = Make("Screen");
    const auto placement = Add<Game::PlainAdPlacement>(object);
    object->SetActive(false);
    const auto trigger = Add<Game::RepeatPlacementTrigger>(object);
    trigger->placement = placement;
    for (const int32_t shows : {0, 1, 2}) {
        object->SetActive(true);
        object->SetActive(false);
        EXPECT_EQ(TriggerNativeCalls().size(), shows == 0 ? 0u : 1u) << shows;
    }
    trigger->placement = nullptr;  // an unset placement is skipped
    object->SetActive(true);
    EXPECT_TRUE(TriggerNativeCalls().empty());
}

TEST_F(InterstitialTest, TheTimedPlacementHidesOnTheFrameTwoRealSecondsAfterItsShow) {
    const auto placement = Add<Game::TimedAdPlacement>(Make("Placement"));
    Game::UnscaledTime::DeltaTime = 0.5f;  // real time, whatever the game's time scale
    placement->Show();
    for (int32_t frame = 1; frame <= 4; ++frame) {
        placement->Update();
        EXPECT_EQ(placement->IsShowing(), frame < 4) << frame;
    }
    placement->Show();  // a new show counts from 0 again
    placement->Update();
    EXPECT_TRUE(placement->IsShowing());
}

TEST_F(InterstitialTest, TheKeywordsFollowTheCountersAndGoOutOnce) {
    const auto reporter = Add<Game::AdKeywordReporter>(Make("Keywords"));
    Game::PlayerStats::SetStat(96, 4);
    Game::PlayerStats::SetStat(90, 0);
    reporter->Report();
    reporter->Report();
    EXPECT_EQ(TriggerNativeCalls(), (std::vector<std::string>{"adsAppendString", "adsAppendString"}));  // K1, K7
}

TEST_F(InterstitialTest, TheSettingsTakeTheirDefaultsAndKeepTheirValuesWhileDisabled) {
    Game::GameConfig::PrimarySections = Game::ConfigParser::Parse(sr::Str("section = Other\n{\n}\n"));
    Game::GameConfig::LoadState = Game::GameConfig::kLoaded;
    using Game::InterstitialSettings;
    InterstitialSettings::ReadConfig();
    EXPECT_EQ(std::make_tuple(InterstitialSettings::get_IntervalA(), InterstitialSettings::get_IntervalB(),
                              InterstitialSettings::get_SkipCountCheck(), InterstitialSettings::get_MinCount()),
              std::make_tuple(2, 3, true, 0));
    Game::GameConfig::PrimarySections = Game::ConfigParser::Parse(
        sr::Str("section = Interstitials\n{\nEnabled = false\nIntervalA = 7\nMinCount = 4\n}\n"));
    InterstitialSettings::ReadConfig();
    EXPECT_FALSE(InterstitialSettings::get_Enabled());
    EXPECT_EQ(InterstitialSettings::get_IntervalA(), 2);
    EXPECT_EQ(InterstitialSettings::get_MinCount(), 0);
}

}  // namespace
}  // namespace gametest
