#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Host/RunLoop.h"
#include "Plugins/Ads/AdServices.h"
#include "Plugins/Ads/AdsPlugin.h"
#include "Plugins/Ads/NativeAdResponder.h"
#include "Plugins/Analytics/AnalyticsRelay.h"
#include "Plugins/Analytics/AnalyticsServices.h"
#include "Plugins/Bridge/PlugInsMessages.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "tests/Plugins/PluginTestSupport.h"

namespace {

using plugintest::TakeMessages;
using plugintest::TakeText;
using host::Value;

constexpr const char* kRewardedUnit = "2f7c0e4a9b1d5f36e8c2a7b04d9f1e53";
constexpr int32_t kRewardedVideoOn = 0x800;

void NoPause(bool) {}

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAdsPluginForTesting();
        ResetAnalyticsRelayForTesting();
        analyticsSetBlocked(0);
        GetEventAnalyticsService().clear();
        SetPluginsPauseForTesting(&NoPause);
        TakeMessages();
    }
    void TearDown() override {
        SetPluginsPauseForTesting(nullptr);
        ResetAdsPluginForTesting();
        ResetAnalyticsRelayForTesting();
        TakeMessages();
    }
    static void Start() {
        adsSetAgeBlocked(false);
        adsConfigure(64, 0, 64, 0, 0, kRewardedVideoOn, 0);
    }
    static Value Advert(const std::string& title) {
        return Value::MakeDictionary({{"title", Value::String(title)}});
    }
};

TEST_F(AdsTest, BeforeConfigurationNothingIsReadyButTheShowIsLogged) {
    adsSetAgeBlocked(false);
    GetMediationService().setRewardedVideoAvailable(kRewardedUnit, true);
    EXPECT_EQ(adsIsRewardedVideoEnabled(), 0);
    EXPECT_EQ(adsIsAdReady("VIDEO_REWARD_AD"), 0);
    adsShowRewardedVideo("VIDEO_REWARD_AD");
    EXPECT_EQ(GetEventAnalyticsService().calls(), (std::vector<std::string>{"logEvent VideoAdShow"}));
    for (const std::string& call : GetMediationService().calls()) EXPECT_EQ(call.find("present"), std::string::npos);
    adsConfigure(64, 0, 64, 0, 0, kRewardedVideoOn, 0);
    EXPECT_EQ(adsIsAdReady("VIDEO_REWARD_AD"), 1);
    EXPECT_EQ(adsIsAdReady("video_reward_ad"), 0);
    EXPECT_EQ(adsIsAdReady(nullptr), 0);
}

TEST_F(AdsTest, UnblockingTwiceStartsOnceAndBlockingStopsTheServices) {
    adsSetAgeBlocked(false);
    adsSetAgeBlocked(false);
    EXPECT_EQ(adsStartCount(), 1);
    EXPECT_EQ(GetSecondAdNetwork().calls(), (std::vector<std::string>{"initialise e4c07a1f9d2b6e85c3a0f7d41b9e2c6a"}));
    EXPECT_EQ(GetInterstitialNetwork().calls(), (std::vector<std::string>{"start  ", "cache Home Screen"}));
    ASSERT_EQ(GetMediationService().pendingNativeRequests(), 1u);  // loaded at the start
    adsSetAgeBlocked(true);
    EXPECT_EQ(GetInterstitialNetwork().calls().back(), "stop");
    EXPECT_EQ(GetMediationService().calls().back(), "cancelLoads");
    adsConfigure(64, 0, 64, 0, 0, kRewardedVideoOn, 0);
    GetMediationService().setRewardedVideoAvailable(kRewardedUnit, true);
    EXPECT_EQ(adsIsAdReady("VIDEO_REWARD_AD"), 0);  // the placements are gone
    adsSetAgeBlocked(false);
    EXPECT_EQ(adsStartCount(), 2);
    EXPECT_EQ(adsIsAdReady("VIDEO_REWARD_AD"), 1);
}

TEST_F(AdsTest, AnOutstandingNativeRequestNeverTouchesADroppedPlacement) {
    adsSetAgeBlocked(false);  // the start's request is out
    adsSetAgeBlocked(true);   // ... when its placement is dropped
    adsSetAgeBlocked(false);  // the new placement asks again
    MediationService& mediation = GetMediationService();
    ASSERT_EQ(mediation.pendingNativeRequests(), 2u);
    mediation.completeNativeRequest(Advert("stale"));
    EXPECT_TRUE(TakeMessages().empty());
    mediation.completeNativeRequest(Advert("fresh"));
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"NativeAdManager.OnNativeAdReceived(title=fresh|)"}));
}

TEST_F(AdsTest, AUsedNativeAdvertIsReplacedAndThenRefreshed) {
    Start();
    MediationService& mediation = GetMediationService();
    mediation.completeNativeRequest(Advert(" First"));
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"NativeAdManager.OnNativeAdReceived(title=First|)"}));
    adsShowNativeAd();  // unused: shown as it is, nothing requested
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"NativeAdManager.OnNativeAdShow()"}));
    EXPECT_EQ(mediation.pendingNativeRequests(), 0u);
    adsMarkNativeAdUsed();
    adsShowNativeAd();
    ASSERT_EQ(mediation.pendingNativeRequests(), 1u);
    EXPECT_EQ(mediation.calls().back(),
              "requestNativeAd f6b2d9a1e7c03b5d9f1a6e2c8d7b3f05 title text ctatext iconimage mainimage starrating");
    mediation.failNativeRequest("no fill");  // logged; the placement keeps what it had
    EXPECT_TRUE(TakeMessages().empty());
    adsShowNativeAd();
    mediation.completeNativeRequest(Advert("Second"));
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"NativeAdManager.OnNativeAdReceived(title=Second|)",
                                                        "NativeAdManager.OnNativeAdShow(REFRESH)"}));
    adsShowNativeAd();  // used is clear again
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"NativeAdManager.OnNativeAdShow()"}));
}

TEST_F(AdsTest, ARewardClosedEarlyStaysPendingUntilTheNextRewardCallback) {
    Start();
    GetMediationService().setRewardedVideoAvailable(kRewardedUnit, true);
    adsSetRewardedVideoReward("gems");
    adsShowRewardedVideo("VIDEO_REWARD_AD");
    EXPECT_EQ(GetMediationService().calls().back(), std::string("presentRewardedVideo ") + kRewardedUnit);
    AdsDelegate::rewardedVideoDisappeared(kRewardedUnit);  // closed before the reward
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"PlugIns.Event3rdPartyInactive()"}));
    EXPECT_EQ(GetMediationService().calls().back(), std::string("loadRewardedVideo ") + kRewardedUnit);
    EXPECT_EQ(TakeText(adsTakeReward()), "");
    AdsDelegate::interstitialAppeared();
    EXPECT_EQ(TakeMessages(),
              (std::vector<std::string>{"PlugIns.Event3rdPartyActive()", "PlugIns.EventAdShown(Incentivised)"}));
    AdsDelegate::rewardedVideoShouldReward(kRewardedUnit, "coins", "50");  // the plugin's own reward counts
    EXPECT_EQ(TakeText(adsTakeReward()), "gems|1");
    AdsDelegate::rewardedVideoShouldReward(kRewardedUnit, "coins", "50");  // nothing pending: no grant
    EXPECT_EQ(TakeText(adsTakeReward()), "");
    AdsDelegate::rewardedVideoAppeared();
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"PlugIns.Event3rdPartyActive()", "PlugIns.EventAdShown(Default)"}));
}

// Scripted answers, as a headless run's --ads gives them: a filled
// interstitial opens and closes at once; a shown video rewards only when
// watched to its end, and a failed one never appears.
TEST_F(AdsTest, ScriptedAnswersOpenAndCloseTheAdvertsAndRewardOnlyACompletedVideo) {
    struct Case {
        const char* status;
        const char* reward;
        std::vector<std::string> messages;
    };
    const std::vector<std::string> shown = {"PlugIns.Event3rdPartyActive()", "PlugIns.EventAdShown(Incentivised)",
                                            "PlugIns.Event3rdPartyInactive()"};
    const Case cases[] = {{"completed", "gems|1", shown}, {"skipped", "", shown}, {"failed 3", "", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        ResetAdsPluginForTesting();
        Start();
        SetAdsAnswersForTesting(std::string(R"({"video": true, "status": ")") + c.status + "\"}");
        adsSetRewardedVideoReward("gems");
        TakeMessages();
        adsShowRewardedVideo("VIDEO_REWARD_AD");
        std::vector<std::string> messages = TakeMessages();
        messages.erase(std::remove_if(messages.begin(), messages.end(),
                                      [](const std::string& m) { return m.find("VideoAdShow") != std::string::npos; }),
                       messages.end());
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(TakeText(adsTakeReward()), c.reward);
        EXPECT_EQ(GetMediationService().calls().back(), std::string("loadRewardedVideo ") + kRewardedUnit);
        // The provider only answers: a video that ended unrewarded leaves the
        // reward pending for the plugin's next reward callback.
        AdsDelegate::rewardedVideoShouldReward(kRewardedUnit, "coins", "50");
        EXPECT_EQ(TakeText(adsTakeReward()), *c.reward ? "" : "gems|1");
    }
    SetAdsAnswersForTesting(R"({"interstitial": true})");
    TakeMessages();
    adsShowInterstitial(0);
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"PlugIns.Event3rdPartyActive()", "PlugIns.EventAdShown(Default)",
                                                        "PlugIns.Event3rdPartyInactive()"}));
    SetAdsAnswersForTesting(R"({"interstitial": false})");
    adsShowInterstitial(0);
    EXPECT_TRUE(TakeMessages().empty());
}

// A scripted video with a delay plays for that long, as a real one does:
// it appears at once, and its reward and its end come later.
TEST_F(AdsTest, AScriptedVideoWithADelayRewardsAndEndsOnlyOnceItHasPlayed) {
    Start();
    SetAdsAnswersForTesting(R"({"video": true, "status": "completed", "delay": 0.05})");
    adsSetRewardedVideoReward("gems");
    TakeMessages();
    adsShowRewardedVideo("VIDEO_REWARD_AD");
    std::vector<std::string> messages = TakeMessages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "PlugIns.Event3rdPartyActive()"), 1);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "PlugIns.Event3rdPartyInactive()"), 0);
    EXPECT_EQ(TakeText(adsTakeReward()), "");
    host::RunLoop::main().runRefreshes(6);
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"PlugIns.Event3rdPartyInactive()"}));
    EXPECT_EQ(TakeText(adsTakeReward()), "gems|1");
}

TEST_F(AdsTest, InterstitialsFollowTheirFlagsAndNames) {
    Start();
    InterstitialNetwork& network = GetInterstitialNetwork();
    MediationService& mediation = GetMediationService();
    mediation.setInterstitialReady("b3a6f0e9c2d74f1a8e5b0c6d3f92a7e4", true);
    mediation.clear();
    adsShowInterstitial(1);  // the alternate placement is never registered
    EXPECT_TRUE(mediation.calls().empty());
    adsShowInterstitial(0);
    EXPECT_EQ(mediation.calls(), (std::vector<std::string>{"showInterstitial b3a6f0e9c2d74f1a8e5b0c6d3f92a7e4"}));
    network.clear();
    adsShowMainMenuInterstitial("MainMenu");
    adsShowMoreApps();  // the network's flag is clear
    EXPECT_TRUE(network.calls().empty());
    adsShowMainMenuInterstitial("mainmenu");
    network.setCached("Home Screen", true);
    adsShowMainMenuInterstitial("mainmenu");
    EXPECT_EQ(network.calls(), (std::vector<std::string>{"cache Home Screen", "show Home Screen"}));
    AdsDelegate::networkInterstitialClosed();
    EXPECT_EQ(network.calls().back(), "cache Home Screen");
}

TEST(NativeAdResponderTest, FlattensTheFieldsItCanRead) {
    Value advert = Value::MakeDictionary({{"title", Value::String(" Run")},
                                          {"text", Value::String("  Two")},
                                          {"starrating", Value::Double(4.5)},
                                          {"count", Value::Int32(7)},
                                          {"empty", Value::String("")},
                                          {"dash", Value::String("-")},
                                          {"ctaurl", Value::String("https://a.example/?x=1")},
                                          {"word", Value::String("\xC3\xA9t\xC3\xA9")}});
    EXPECT_EQ(NativeAdResponder::Flatten(advert),
              "title=Run|text= Two|starrating=4.5|count=7|ctaurl=https://a.example/?x=1|word=\xC3\xA9t\xC3\xA9|");
    EXPECT_EQ(NativeAdResponder::Flatten(Value::MakeDictionary()), "");
    EXPECT_EQ(NativeAdResponder::CorrectString(std::nullopt), std::nullopt);
}

}  // namespace
