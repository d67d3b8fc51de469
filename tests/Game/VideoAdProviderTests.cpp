// The video and offer provider over the ads plug-in's offer-wall fake: its
// start gate, one request of each kind at a time, the shows with their
// overlay notices, a finished video's reward and the currency reports
// granted through the purchase flow (held during a run, whole amounts
// within the cap only), and its state in the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/NativeAds.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreNames.h"
#include "Game/Store/StoreOverrides.h"
#include "Game/Settings/FeatureSwitches.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RewardTestSupport.h"
#include "tests/Game/StoreTestSupport.h"
#include "tests/Game/TestClasses.h"
#include "tests/Game/VideoAdSupport.h"
#include "Plugins/Ads/AdsPlugin.h"
#include "Plugins/Include/NativeEntryPoints.h"

namespace gametest {
namespace videoads {
namespace {

using Game::VideoAdProvider;
using Lines = std::vector<std::string>;

inline Lines& Events() {
    static Lines events;
    return events;
}

// The provider's bus events that other code listens to.
class ProviderEvents : public System::Object {
    SR_CLASS(ProviderEvents, System::Object);

    SR_METHOD(OnTimeFreezeOn);
    SR_METHOD(OnTimeFreezeOff);
    SR_METHOD(OnOfferAdAvailable);
    SR_METHOD(OnVideoAdNotRewarded);
    SR_METHOD(OnPurchaseFailed);
    void OnTimeFreezeOn() { Events().push_back("freeze"); }
    void OnTimeFreezeOff() { Events().push_back("thaw"); }
    void OnOfferAdAvailable() { Events().push_back("offer available"); }
    void OnVideoAdNotRewarded(sr::Ref<System::String> reward, int32_t reason) {
        Events().push_back("not rewarded " + reward->ToUtf8() + " " + std::to_string(reason));
    }
    void OnPurchaseFailed(sr::Ref<System::String> detail, int32_t code) {
        Events().push_back("purchase failed " + detail->ToUtf8() + " " + std::to_string(code));
    }
};

class VideoAdProviderTest : TestClassesOf<ProviderEvents>, public StoreTest {
protected:
    // The analytics relay's video reward events since the last look.
    static Lines VideoRewardReports() {
        Lines reports;
        for (const std::string& line : TakeLines(Game::NativeAnalytics::logged))
            if (line.rfind("VideoReward(", 0) == 0) reports.push_back(line);
        return reports;
    }
    void SetUp() override {
        StoreTest::SetUp();
        Events().clear();
        const auto recorder = sr::New<ProviderEvents>();
        for (std::string_view name : {Game::EventName(Game::Events::TimeFreezeOn), Game::EventName(Game::Events::TimeFreezeOff),
                                      Game::EventName(Game::Events::OfferAdAvailable), Game::EventName(Game::Events::VideoAdNotRewarded),
                                      Game::EventName(Game::Events::PurchaseFailed)})
            Game::EventBus::AddListener(sr::Str(name), recorder);
        const auto overrides = Make("Overrides");
        overrides->SetActive(false);
        Game::StoreOverrides::instance = Add<Game::StoreOverrides>(overrides);
        Game::StoreOverrides::instance->state = Game::StoreOverridesState::Applied;
        MakeNoticeService([this](const char* name) { return Make(name); });
        auto headstart = NewItem("headstart", Game::StoreItemKind::Counted);
        headstart->titleKey = sr::Str("Headstart");
        MakeStore({NewItem("coins"), headstart});
        Add<Game::PurchaseFlow>(Make("Flow"));
        Game::EventBus::Send<Game::Events::StoreReady>();
        TakeNotices();
    }
    // A provider made on an inactive object and woken, not yet started.
    sr::Ref<VideoAdProvider> Unstarted() {
        const auto object = Make("VideoAdProvider");
        GetOfferWallService().reset();
        const auto provider = Add<VideoAdProvider>(object);
        provider->rewardItemId = sr::Str("coins");
        provider->startDelay = 1.f;
        return provider;
    }
    sr::Ref<VideoAdProvider> Started(bool ready = false) {
        const auto provider = StartVideoProvider(Make("Videos"), ready);
        provider->rewardItemId = sr::Str("coins");
        return provider;
    }
    static void PassAgeGate(bool passed) {
        Game::SaveData::isLoaded = true;
        Game::SaveData::SetBool(sr::Str(Game::SaveKeys::AgeGatePassedKey), passed);
    }
    static const Lines& Calls() { return GetOfferWallService().calls(); }
    static void Report(VideoAdProvider& provider, const std::string& amount) {
        provider.OnOfferWallCurrency(sr::Str("coins|" + amount));
    }
};

TEST_F(VideoAdProviderTest, NothingStartsBeforeItIsAllowedTheGatesAreOpenAndTheDeviceIsCapable) {
    const auto provider = Unstarted();
    PassAgeGate(true);
    Frames(3);
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(provider->IsActive());
    EXPECT_FALSE(provider->IsVideoReady());  // not active: no request either
    EXPECT_TRUE(Calls().empty());

    // Allowed, but the adverts suppressed or the age gate not passed.
    VideoAdProvider::AllowStart();
    Game::FeatureSwitches::set_AdsSuppressed(true);
    Frames(2);
    Game::FeatureSwitches::set_AdsSuppressed(false);
    PassAgeGate(false);
    Frames(2);
    EXPECT_TRUE(Calls().empty());

    // On a low-end device it never starts, however capable it seems later.
    PassAgeGate(true);
    deviceGeneration = 1;
    Frames(2);
    deviceGeneration = 0;
    Frames(2);
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(provider->IsActive());

    // An allowance given before the provider woke holds for it.
    VideoAdProvider::InstanceRecord().Set(nullptr);
    VideoAdProvider::AllowStart();
    const auto capable = Unstarted();
    EXPECT_TRUE(capable->startAllowed);
    Frames(2);
    ASSERT_EQ(Calls().size(), 4u);
    EXPECT_EQ(Calls()[0].substr(0, 19), "start orvan-runner ");
    EXPECT_EQ(Calls()[0].substr(Calls()[0].size() - 8), " rewards");
    EXPECT_EQ(Lines(Calls().begin() + 1, Calls().end()),
              (Lines{"option 1", "receiver VideoAdProvider", "request 0 notify"}));
    EXPECT_TRUE(capable->IsActive());
    // On a low-end device the started provider still answers as inactive.
    deviceGeneration = 1;
    EXPECT_FALSE(VideoAdProvider::IsPresentAndActive());
    deviceGeneration = 0;

    // The video is asked for once the delay has passed.
    Frames(12);
    EXPECT_EQ(Calls().back(), "request 1");
    EXPECT_TRUE(MethodsFoundByName(VideoAdProvider::StaticClass(),
                                   {BusHandler("SaveRequested"), BusHandler("PausedWhileBackgrounded"),
                                    BusHandler("GameFlowStateChanged"), BusHandler("RunEnded"),
                                    MessageReceiver("OnApplicationFocus"), MessageReceiver("OnOfferWallAdAvailable"),
                                    MessageReceiver("OnOfferWallAdFinished"), MessageReceiver("OnOfferWallCurrency"),
                                    CoroutineByName("StartRoutine"), InvokeTarget("RequestVideo")}));
}

TEST_F(VideoAdProviderTest, OneRequestOfAKindIsOutAtATimeAndAnErrorOrNoAdvertEndsIt) {
    const auto provider = Started();
    EXPECT_FALSE(provider->IsVideoReady());
    EXPECT_FALSE(provider->IsVideoReady());  // pending: no second request
    EXPECT_FALSE(provider->IsOfferReady());
    EXPECT_EQ(Calls(), (Lines{"request 1", "request 0 notify"}));
    DeliverOfferWallAnswers();  // neither kind has an advert
    EXPECT_FALSE(provider->videoRequestPending);
    EXPECT_FALSE(provider->offerRequestPending);

    GetOfferWallService().setAvailable(0, true);
    GetOfferWallService().setAvailable(1, true);
    GetOfferWallService().failNextRequest("timeout");
    EXPECT_FALSE(provider->IsVideoReady());
    EXPECT_FALSE(provider->IsOfferReady());
    DeliverOfferWallAnswers();  // the error clears both; the offer's answer then comes
    EXPECT_FALSE(provider->videoRequestPending);
    EXPECT_TRUE(provider->IsOfferReady());
    EXPECT_EQ(Events(), (Lines{"offer available"}));
    EXPECT_FALSE(provider->IsVideoReady());
    DeliverOfferWallAnswers();
    EXPECT_TRUE(provider->IsVideoReady());
    EXPECT_EQ(provider->videoAd->ToUtf8(), "ad-2");
}

TEST_F(VideoAdProviderTest, AWatchedVideoGrantsItsRewardAndAnyOtherEndingReportsWhyWithTheOverlayNotices) {
    const auto provider = Started(true);
    VideoAdProvider::SetRewardName(sr::Str("headstart"));
    provider->ShowVideo();
    provider->ShowVideo();  // the advert was dropped: nothing more
    EXPECT_EQ(Calls(), (Lines{"show 1 ad-test"}));
    EXPECT_TRUE(provider->videoReady);  // until the service says it finished
    DeliverOfferWallAnswers();
    EXPECT_EQ(TakeNotices(), (Lines{"Notice(0, headstart, 1, 0)"}));
    EXPECT_EQ(Events(), (Lines{"freeze", "thaw"}));
    EXPECT_FALSE(provider->videoReady);
    EXPECT_EQ(Calls().back(), "request 1");  // the next one
    // The store item's reward reported once as a video's, costing nothing.
    EXPECT_EQ(VideoRewardReports(), (Lines{"VideoReward(state=RewardStatePaid,price=0,rewardAmountText=1,"
                                            "itemTitle=Headstart,rewardTotalText=0,stat73=0,stat77Div10=0,"
                                            "stat0=0,floatStat0=0)"}));

    // A failure's code is kept when the service gives a whole one, and
    // the store hears the video's end as a failed payment with that code.
    struct Ending {
        const char* status;
        const char* line;
        int32_t code;
    };
    for (const auto& [status, line, code] :
         {Ending{"skipped", "not rewarded headstart 2", 0}, Ending{"failed", "not rewarded headstart 0", 0},
          Ending{"failed 3", "not rewarded headstart 0", 3}, Ending{"failed 104", "not rewarded headstart 0", 104},
          Ending{"failed x1", "not rewarded headstart 0", 0}, Ending{"failed -2", "not rewarded headstart 0", 0}}) {
        Events().clear();
        VideoAdProvider::lastFailureCode = -1;
        provider->OnOfferWallAdFinished(sr::Str(std::string("1|") + status));
        EXPECT_EQ(Events(), (Lines{"thaw", line, "purchase failed " + std::string(status) + " " + std::to_string(code)}))
            << status;
        EXPECT_EQ(VideoAdProvider::lastFailureCode, code) << status;
        EXPECT_TRUE(TakeNotices().empty()) << status;
        EXPECT_TRUE(VideoRewardReports().empty()) << status;
    }
    // A watched video whose reward is no store item reports none.
    VideoAdProvider::SetRewardName(sr::Str("video_revive"));
    provider->OnOfferWallAdFinished(sr::Str("1|completed"));
    EXPECT_TRUE(VideoRewardReports().empty());
    // An offer advert's end only lifts its showing's freeze; an unknown
    // kind's end changes nothing.
    Events().clear();
    provider->OnOfferWallAdFinished(sr::Str("0|"));
    EXPECT_EQ(Events(), (Lines{"thaw"}));
    Events().clear();
    provider->OnOfferWallAdFinished(sr::Str("5|"));
    EXPECT_TRUE(Events().empty());
}

TEST_F(VideoAdProviderTest, AnOfferIsShownOnlyWhenHeldAndTheCurrencyIsAskedForAgainOnFocus) {
    const auto provider = Started();
    provider->ShowOffer();
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Events().empty());
    provider->offerReady = true;
    provider->offerAd = sr::Str("offer-1");
    provider->OnApplicationFocus(true);
    EXPECT_TRUE(Calls().empty());  // nothing shown yet
    provider->ShowOffer();
    EXPECT_EQ(Calls(), (Lines{"show 0 offer-1", "request 0 notify"}));
    EXPECT_EQ(Events(), (Lines{"freeze"}));
    GetOfferWallService().clear();
    provider->OnApplicationFocus(false);
    provider->OnApplicationFocus(true);
    provider->OnApplicationFocus(true);
    EXPECT_EQ(Calls(), (Lines{"currency coins"}));
}

TEST_F(VideoAdProviderTest, CurrencyReportsGrantWholeAmountsWithinTheCapAndWaitForTheRunsEnd) {
    const auto provider = Started();
    // A new player's first report only makes the state active.
    provider->rewardState = sr::Str("Fresh");
    Report(*provider, "40");
    EXPECT_EQ(provider->rewardState->ToUtf8(), "Active");
    EXPECT_TRUE(TakeNotices().empty());

    struct Case {
        const char* amount;
        bool granted;
    };
    for (const Case& c : {Case{"1", true}, Case{"1000", true}, Case{"0", false}, Case{"-3", false},
                          Case{"2.5", false}, Case{"1001", false}, Case{"1e9", false}, Case{"NaN", false},
                          Case{"many", false}}) {
        Report(*provider, c.amount);
        const Lines expected = c.granted ? Lines{"Notice(26, coins, " + std::string(c.amount) + ", 0)"} : Lines{};
        EXPECT_EQ(TakeNotices(), expected) << c.amount;
    }

    // During a run only the later report is kept; it is granted as the run
    // ends, and the next state change asks the service again.
    const auto flow = Add<Game::GameFlowManager>(Make("Flow"));
    flow->currentState = Game::GameFlowState::Playing;
    Report(*provider, "30");
    Report(*provider, "70");
    EXPECT_TRUE(TakeNotices().empty());
    provider->OnGameFlowStateChanged(Game::GameFlowState::Playing);
    EXPECT_TRUE(TakeNotices().empty());
    flow->currentState = Game::GameFlowState::Paused;
    provider->OnGameFlowStateChanged(Game::GameFlowState::Paused);
    EXPECT_EQ(TakeNotices(), (Lines{"Notice(26, coins, 70, 0)"}));
    EXPECT_TRUE(Calls().empty());
    provider->OnGameFlowStateChanged(Game::GameFlowState::Menu);
    EXPECT_EQ(Calls(), (Lines{"currency coins"}));
}

TEST_F(VideoAdProviderTest, TheStateIsSavedAsItsNameAndANewSaveStartsFresh) {
    const auto provider = Started();
    auto root = sr::New<Game::SaveDataSection>();
    provider->OnSaveDataLoaded(root);
    EXPECT_EQ(provider->get_State(), Game::VideoAdProviderState::Fresh);
    provider->RequestCurrencyUpdate();
    EXPECT_EQ(provider->get_State(), Game::VideoAdProviderState::Active);
    Game::SaveData::isLoaded = true;
    provider->OnSaveRequested();
    EXPECT_EQ(Game::SaveData::get_Root()->GetString(sr::Str("VideoAdProviderState"))->ToUtf8(), "Active");
    provider->OnSaveDataLoaded(Game::SaveData::get_Root());
    EXPECT_EQ(provider->get_State(), Game::VideoAdProviderState::Active);
}

// The ads plug-in's own video, the game's provider having none: a reward
// the plug-in granted for a video the game had already ended (it appeared
// only after its time ran out) is not credited to the next video, which the
// player skips; a video watched to its end is rewarded once.
TEST_F(VideoAdProviderTest, APluginRewardLeftFromAnEndedVideoIsNotCreditedToTheNextOne) {
    Add<Game::FeatureRestrictions>(Make("Restrictions"));
    Game::FeatureRestrictions::SetRestrictionsEnabled(false);
    ResetAdsPluginForTesting();
    adsSetAgeBlocked(false);
    adsConfigure(64, 0, 64, 0, 0, 0x800, 0);
    VideoAdProvider::SetRewardName(sr::Str("headstart"));
    const auto play = [](const char* status, bool heard) {
        SetAdsAnswersForTesting(std::string(R"({"video": true, "status": ")") + status + "\"}");
        Game::NativeAds::ShowRewardedVideo();
        GetPluginMessageQueue().TakeAllForTesting();  // the plug-in's replies, delivered by hand below
        if (!heard) return Game::NativeAds::OnPluginVideoTimeout(Game::NativeAds::pluginVideoShows);
        Game::NativeAds::OnPluginAdOpened();
        Game::NativeAds::OnPluginAdClosed();
    };
    play("completed", false);  // its grant waits in the plug-in's queue
    EXPECT_EQ(Events(), (Lines{"not rewarded headstart 0", "purchase failed failed 0"}));
    Events().clear();
    play("skipped", true);
    EXPECT_EQ(Events(), (Lines{"not rewarded headstart 2", "purchase failed skipped 0"}));
    EXPECT_TRUE(VideoRewardReports().empty());
    Events().clear();
    play("completed", true);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(VideoRewardReports().size(), 1u);
    EXPECT_EQ(Game::NativeAds::TakeReward()->ToUtf8(), "");
    ResetAdsPluginForTesting();
}

}  // namespace
}  // namespace videoads
}  // namespace gametest
