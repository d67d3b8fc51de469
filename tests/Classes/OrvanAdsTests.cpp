// The banner and interstitial wrappers over the ad fake: where a banner
// sits for each layout, when the engine pauses, and which ad events are
// marked for the scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/Ads/OrvanAds.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/View.h"
#include "Platform/Host/ViewController.h"
#include "Runtime/Player/ApplicationEvents.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace {

std::vector<bool> s_Pauses;
void RecordPause(bool pause) { s_Pauses.push_back(pause); }

class EventRecorder final : public NullScriptingServices {
public:
    std::vector<std::string> fired;
    void InvokeStatic(const ScriptStaticCall& call) override { fired.push_back(call.GetMethodName()); }
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAdPauseForTesting(&RecordPause);
        s_Pauses.clear();
        ResetInterstitialPresentationStateForTesting();
        saved = SetScriptingServices(&events);
        DeliverApplicationEvents();  // clears marks of earlier tests
        events.fired.clear();
    }
    void TearDown() override {
        SetScriptingServices(saved);
        SetAdPauseForTesting(nullptr);
        services::AdBannerView::setAnswersAdTypeForTesting(true);
    }
    std::vector<std::string> Fired() {
        events.fired.clear();
        DeliverApplicationEvents();
        return events.fired;
    }
    host::View parent{host::Rect{{0, 0}, {320, 480}}};
    EventRecorder events;
    IScriptingServices* saved = nullptr;
};

TEST_F(AdsTest, BannersSitWhereTheirLayoutSays) {
    struct Case {
        int layout, adType;
        double x, y;  // the centre when shown
    } cases[] = {
        {1, 0, 160, 455},      // bottom, centred
        {3, 0, 160, 455},      // only bit 0 counts for a banner
        {5, 0, 160, 455},
        {0, 0, 160, 25},       // top
        {-1, 0, 160, 300},     // manual y, still centred
        {6, 1, 170, 240},      // medium rectangle: right edge, vertically centred
        {0, 1, 150, 125},      // left, top
        {-1, 1, 40, 300},      // manual both ways
    };
    for (const Case& c : cases) {
        OrvanADBanner banner(&parent, c.layout, c.adType);
        banner.positionForUserLayout({40, 300});
        banner.showBanner(true);
        const host::Rect f = banner.view()->frame();
        EXPECT_DOUBLE_EQ(f.origin.x + f.size.width / 2, c.x) << c.layout << "/" << c.adType;
        EXPECT_DOUBLE_EQ(f.origin.y + f.size.height / 2, c.y) << c.layout << "/" << c.adType;
    }
    // Where the banner class knows no ad types, every banner is standard.
    services::AdBannerView::setAnswersAdTypeForTesting(false);
    OrvanADBanner old(&parent, 6, 1);
    old.showBanner(true);
    EXPECT_DOUBLE_EQ(old.view()->frame().size.width, 320);
}

TEST_F(AdsTest, AHiddenOrFailedBannerMovesBelowItsParent) {
    OrvanADBanner banner(&parent, 1);
    EXPECT_FALSE(banner.adVisible());
    EXPECT_GE(banner.view()->frame().origin.y, 480) << "made outside the visible area";
    banner.showBanner(true);
    EXPECT_LT(banner.view()->frame().origin.y, 480);
    banner.showBanner(false);
    EXPECT_FALSE(banner.view()->isHidden()) << "moved, not hidden";
    EXPECT_GE(banner.view()->frame().origin.y, 480);

    banner.showBanner(true);
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    banner.view()->failToLoad("no inventory");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ADBannerView error: no inventory\n");
    EXPECT_FALSE(banner.adVisible());
    EXPECT_GE(banner.view()->frame().origin.y, 480);
    EXPECT_TRUE(Fired().empty()) << "failures reach no script";

    // A rotation hides it meanwhile and brings it back shown.
    banner.showBanner(true);
    host::NotificationCenter::defaultCenter().post("kOrvanViewWillRotate");
    EXPECT_TRUE(banner.view()->isHidden());
    host::NotificationCenter::defaultCenter().post("kOrvanViewDidRotate");
    EXPECT_FALSE(banner.view()->isHidden());
}

TEST_F(AdsTest, ActionsPauseOnlyWhileTheyStayInTheApplication) {
    OrvanADBanner banner(&parent, 1);
    ASSERT_TRUE(banner.view()->beginAction(true));
    EXPECT_TRUE(s_Pauses.empty()) << "leaving the application does not pause";
    banner.view()->finishAction();
    EXPECT_EQ(s_Pauses, std::vector<bool>{false});
    s_Pauses.clear();
    ASSERT_TRUE(banner.view()->beginAction(false));
    EXPECT_EQ(s_Pauses, std::vector<bool>{true});
    banner.view()->finishAction();
    EXPECT_EQ(s_Pauses, (std::vector<bool>{true, false}));
    banner.view()->loadAd();
    EXPECT_EQ(Fired(), (std::vector<std::string>{"FireBannerWasClicked", "FireBannerWasLoaded"}));
}

TEST_F(AdsTest, TheInterstitialPausesBehindItselfAndReloads) {
    host::ViewController controller;
    OrvanInterstitialAd ad(&controller, true);
    ad.view()->load();
    EXPECT_EQ(Fired(), std::vector<std::string>{"FireInterstitialWasLoaded"}) << "loaded before any show";

    host::NotificationCenter::defaultCenter().post("kOrvanMainViewDidDisappear");
    EXPECT_TRUE(s_Pauses.empty()) << "not presented yet";
    ad.show();
    EXPECT_EQ(ad.view()->presentedFrom(), &controller);
    EXPECT_EQ(GetInterstitialPresentationState(), 1);
    host::NotificationCenter::defaultCenter().post("kOrvanMainViewDidDisappear");
    EXPECT_EQ(GetInterstitialPresentationState(), 2);
    host::NotificationCenter::defaultCenter().post("kOrvanMainViewWillAppear");
    EXPECT_EQ(GetInterstitialPresentationState(), 0);
    EXPECT_EQ(s_Pauses, (std::vector<bool>{true, false}));

    const int made = services::AdInterstitial::createdCount();
    ad.view()->finishAction();
    EXPECT_EQ(services::AdInterstitial::createdCount(), made + 1) << "auto reload";
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    ad.view()->failToLoad("timed out");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ADInterstitialAd error: timed out\n");
    EXPECT_NE(ad.view(), nullptr);

    OrvanInterstitialAd once(&controller, false);
    once.view()->unload();
    EXPECT_EQ(once.view(), nullptr) << "without auto reload none is kept";
}

}  // namespace
