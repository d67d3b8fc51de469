#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Host/RunLoop.h"
#include "Platform/Host/ViewController.h"
#include "Platform/Host/WebViews.h"
#include "Platform/Host/Window.h"
#include "Plugins/Analytics/AnalyticsRelay.h"
#include "Plugins/Analytics/AnalyticsServices.h"
#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Device/ShareAndWebView.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "tests/Plugins/PluginTestSupport.h"

namespace {

using plugintest::TakeMessages;

void DrainMain() {
    host::RunLoop& loop = host::RunLoop::main();
    while (loop.pendingTaskCount() > 0) loop.runTurn();
}

TEST(ShareSheetTest, ACancelSaysFalseAndACompletedShareTracksItsService) {
    ResetAnalyticsRelayForTesting();
    analyticsSetBlocked(0);
    ShareSheets::shared().clear();
    TakeMessages();
    pluginSetConfigValue("SocialLink", "https://runner.example/play");
    shareShowSheet("I ran 900 m");
    ASSERT_EQ(ShareSheets::shared().shown().size(), 1u);
    EXPECT_EQ(ShareSheets::shared().shown()[0].items,
              (std::vector<std::string>{"I ran 900 m", "https://runner.example/play"}));
    EXPECT_EQ(ShareSheets::shared().shown()[0].excludedActivities, (std::vector<std::string>{kCopyToPasteboardActivity}));
    struct Case {
        const char* activity;
        bool completed;
        const char* message;
        std::vector<std::string> tracked;
    } cases[] = {
        {"", false, "Community.OnShareMessageComplete(false)", {}},
        {"mail", true, "Community.OnShareMessageComplete(true)", {"trackEvent SocialPost mail"}},
    };
    for (const Case& c : cases) {
        GetAttributionService().clear();
        if (ShareSheets::shared().shown().empty()) shareShowSheet("again");
        ASSERT_TRUE(ShareSheets::shared().finish(c.activity, c.completed));
        EXPECT_TRUE(TakeMessages().empty());  // the reply waits for the main queue
        DrainMain();
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(GetAttributionService().calls(), c.tracked);
    }
    ShareSheets::shared().available = false;
    shareShowSheet("nowhere");
    EXPECT_TRUE(ShareSheets::shared().shown().empty());
    EXPECT_EQ(shareIsAvailable(), 0);
    ShareSheets::shared().available = true;
    ResetAnalyticsRelayForTesting();
    plugins::PluginSettings::shared().clearForTesting();
}

// With no link stored by the game, the share carries the deployment's link,
// else the game server's page for a shared score, else our own page.
TEST(ShareSheetTest, WithoutAStoredLinkTheDeploymentsLinkOrTheGameServersPageIsShared) {
    plugins::PluginSettings::shared().clearForTesting();
    unsetenv("ORVAN_SOCIAL_LINK");
    unsetenv("ORVAN_GAME_SERVER_ADDRESS");
    EXPECT_EQ(ShareLink(), kDefaultShareLink);
    setenv("ORVAN_GAME_SERVER_ADDRESS", "http://127.0.0.1:8123", 1);
    EXPECT_EQ(ShareLink(), "http://127.0.0.1:8123/share/score");
    setenv("ORVAN_SOCIAL_LINK", "https://runner.example/shared", 1);
    EXPECT_EQ(ShareLink(), "https://runner.example/shared");
    pluginSetConfigValue("SocialLink", "https://runner.example/play");
    EXPECT_EQ(ShareLink(), "https://runner.example/play");
    ShareSheets::shared().clear();
    unsetenv("ORVAN_SOCIAL_LINK");
    unsetenv("ORVAN_GAME_SERVER_ADDRESS");
    plugins::PluginSettings::shared().clearForTesting();
}

TEST(WebOverlayTest, OneOverlayAtATimeClosedByLinksReloadsAndFailures) {
    host::Window window;
    host::ViewController controller;
    host::View root(host::Rect{{0, 0}, {320, 480}});
    controller.setView(&root);
    window.setRootViewController(&controller);
    webViewShow("https://a.example/");
    host::WebView* first = CurrentWebView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->superview(), &root);
    EXPECT_EQ(first->frame(), root.frame());
    EXPECT_EQ(first->loadedAddresses(), (std::vector<std::string>{"https://a.example/"}));
    webViewShow("https://b.example/");  // the first goes, never left behind unreachable
    EXPECT_EQ(root.subviews().size(), 1u);
    for (int followed : {1, 2, 4, 5}) EXPECT_TRUE(WebOverlayShouldStartLoad(followed));
    EXPECT_NE(CurrentWebView(), nullptr);
    EXPECT_FALSE(WebOverlayShouldStartLoad(0));  // a tapped link closes it
    EXPECT_EQ(CurrentWebView(), nullptr);
    EXPECT_TRUE(root.subviews().empty());
    webViewShow("https://c.example/");
    EXPECT_FALSE(WebOverlayShouldStartLoad(3));
    EXPECT_EQ(CurrentWebView(), nullptr);
    host::WebView::FailLoadsOf("https://d.example/", "offline");
    webViewShow("https://d.example/");
    EXPECT_EQ(CurrentWebView(), nullptr);  // a failed load closes it
    host::WebView::ClearScriptedFailures();
}

}  // namespace
