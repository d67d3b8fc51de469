// The ads binding: the feature restrictions' gate before every advert call
// (all blocked until the restrictions exist), rewarded videos through the
// game's own provider while it is active, and the native advert marked used
// once per show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Online/Ads/NativeAdManager.h"
#include "Game/Online/NativeAds.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "tests/Game/VideoAdSupport.h"
#include "Game/Settings/FeatureSwitches.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::NativeAds;

std::vector<std::string> Take(sr::Ref<NativeAds::CallList>& list) {
    std::vector<std::string> out;
    if (list.get() != nullptr)
        for (const auto& call : *list) out.push_back(call->ToUtf8());
    list = nullptr;
    return out;
}

std::vector<std::string> AdNativeCalls() { return Take(NativeAds::calls); }

class NativeAdsTest : public GameTest {
protected:
    // The restrictions there and switched off: nothing is blocked.
    void Unrestricted() {
        Add<Game::FeatureRestrictions>(Make("Restrictions"));
        Game::FeatureRestrictions::SetRestrictionsEnabled(false);
        AdNativeCalls();
    }
};

TEST_F(NativeAdsTest, BeforeTheRestrictionsExistOnlyTheUngatedCallsReachThePlugin) {
    EXPECT_FALSE(NativeAds::IsRewardedVideoEnabled());
    EXPECT_FALSE(NativeAds::IsAdReady(sr::Str("VIDEO_REWARD_AD")));
    NativeAds::ShowNativeAd();
    NativeAds::ShowInterstitial(false);
    NativeAds::SetPushAlertsEnabled(true);
    EXPECT_FALSE(NativeAds::nativeAdShown);
    NativeAds::Configure(1, 2, 3, 4, 5, 6, 7);
    NativeAds::NativeAdTapped();
    EXPECT_EQ(AdNativeCalls(), (std::vector<std::string>{"adsConfigure", "adsNativeAdTapped"}));
}

TEST_F(NativeAdsTest, AnActiveProviderAnswersForRewardedVideosWhateverThePlacement) {
    Unrestricted();
    const auto provider = StartVideoProvider(Make("Videos"), true);
    struct Case {
        bool exists, active;
        const char* placement;
        bool ready;
        std::vector<std::string> native;
    };
    const Case cases[] = {
        {true, true, "anything", true, {}},                            // the provider's readiness
        {true, false, "anything", false, {}},                          // inactive: only the rewarded name asks
        {false, false, "INTERSTITIAL_AD", false, {}},
        {false, false, "VIDEO_REWARD_AD", false, {"adsIsAdReady"}},    // nothing loaded natively
        {false, false, nullptr, false, {}},
    };
    for (const Case& c : cases) {
        provider->initialised = c.active;
        if (!c.exists) Game::VideoAdProvider::set_Instance(nullptr);
        EXPECT_EQ(NativeAds::IsAdReady(c.placement ? sr::Str(c.placement) : nullptr), c.ready) << c.placement;
        EXPECT_EQ(AdNativeCalls(), c.native) << c.placement;
        Game::VideoAdProvider::set_Instance(provider);
    }

    // Loading: another placement always goes native; the rewarded one goes
    // to the active provider (which asks for a video it does not hold), as
    // does showing the rewarded video.
    provider->initialised = true;
    provider->videoReady = false;
    GetOfferWallService().clear();
    NativeAds::LoadAd(sr::Str("INTERSTITIAL_AD"));
    NativeAds::LoadAd(sr::Str("VIDEO_REWARD_AD"));
    provider->videoReady = true;
    provider->videoAd = sr::Str("ad-2");
    NativeAds::ShowRewardedVideo();
    EXPECT_TRUE(NativeAds::IsRewardedVideoEnabled());
    EXPECT_EQ(AdNativeCalls(), (std::vector<std::string>{"adsLoadAd"}));
    EXPECT_EQ(GetOfferWallService().calls(), (std::vector<std::string>{"request 1", "show 1 ad-2"}));
    // Without it the plug-in shows the video, asked first whether its
    // placement is filled.
    provider->initialised = false;
    NativeAds::ShowRewardedVideo();
    EXPECT_EQ(AdNativeCalls(), (std::vector<std::string>{"adsIsAdReady", "adsShowRewardedVideo"}));
}

TEST_F(NativeAdsTest, WithoutAnActiveProviderThePlainVideoAndTheOfferAreNotReadyAndShowNothing) {
    Unrestricted();
    EXPECT_FALSE(NativeAds::IsVideoReady());
    EXPECT_FALSE(NativeAds::IsVideoOfferAvailable());
    NativeAds::ShowVideo();
    NativeAds::ShowVideoOffer();
    const auto provider = StartVideoProvider(Make("Videos"), true, false);
    provider->offerAd = sr::Str("offer-1");
    EXPECT_FALSE(NativeAds::IsVideoReady());
    NativeAds::ShowVideo();
    NativeAds::ShowVideoOffer();
    EXPECT_TRUE(GetOfferWallService().calls().empty());
    provider->initialised = true;
    NativeAds::ShowVideo();
    EXPECT_EQ(GetOfferWallService().calls(), (std::vector<std::string>{"show 1 ad-test"}));
    // The reward's name reaches the provider, there or not, and the plug-in.
    Game::VideoAdProvider::set_Instance(nullptr);
    NativeAds::SetRewardedVideoReward(sr::Str("Rings"));
    EXPECT_EQ(Game::VideoAdProvider::rewardName->ToUtf8(), "Rings");
    EXPECT_EQ(AdNativeCalls(), (std::vector<std::string>{"adsSetRewardedVideoReward"}));
}

TEST_F(NativeAdsTest, TheNativeAdvertIsMarkedUsedOncePerShowAndNotShownWhileSuppressed) {
    Unrestricted();
    NativeAds::MarkNativeAdUsed();  // never shown
    EXPECT_TRUE(AdNativeCalls().empty());
    NativeAds::ShowNativeAd();
    EXPECT_TRUE(NativeAds::nativeAdShown);
    NativeAds::MarkNativeAdUsed();
    NativeAds::MarkNativeAdUsed();
    EXPECT_EQ(AdNativeCalls(), (std::vector<std::string>{"adsShowNativeAd", "adsMarkNativeAdUsed"}));
    EXPECT_FALSE(NativeAds::nativeAdShown);

    Game::FeatureSwitches::set_AdsSuppressed(true);
    NativeAds::ShowNativeAd();
    EXPECT_FALSE(NativeAds::nativeAdShown);
    EXPECT_TRUE(AdNativeCalls().empty());
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

using Game::NativeAdManager;

// The ads plugin's replies on "NativeAdManager": fields kept (the first pair
// of a key, values with "="), a piece without "=" skipped, nothing shown
// until a show is asked for; an empty advert keeps nothing.
TEST_F(NativeAdsTest, TheNativeAdvertsRepliesKeepTheFieldsWithoutShowingThem) {
    EXPECT_TRUE(MethodsFoundByName(NativeAdManager::StaticClass(),
                                   {MessageReceiver("OnNativeAdReceived"), MessageReceiver("OnNativeAdShow"),
                                    InvokeTarget("Reshow"), InvokeTarget("PresentWhenReady")}));
    const auto object = Make("Manager");
    const auto manager = Add<NativeAdManager>(object);
    EXPECT_EQ(object->get_name()->ToUtf8(), "NativeAdManager");  // the name the plug-in replies to
    object->SendMessage(sr::Str("OnNativeAdReceived"), sr::Str("title=Go|url=https://a.example/?x=1|c|title=Again|"));
    ASSERT_NE(manager->adFields.get(), nullptr);
    EXPECT_EQ(manager->adFields->get_Count(), 2);
    EXPECT_EQ(manager->adFields->get_Item(sr::Str("title").get())->ToUtf8(), "Go");
    EXPECT_EQ(manager->adFields->get_Item(sr::Str("url").get())->ToUtf8(), "https://a.example/?x=1");
    EXPECT_EQ(manager->panel, nullptr);
    object->SendMessage(sr::Str("OnNativeAdReceived"), sr::Str(""));  // an empty advert
    EXPECT_EQ(manager->adFields.get(), nullptr);
}

}  // namespace
}  // namespace gametest
