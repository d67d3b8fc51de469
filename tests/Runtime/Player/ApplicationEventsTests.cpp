#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Player/ApplicationEvents.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace {

class ApplicationEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeliverApplicationEvents();  // nothing pending from elsewhere
        playertest::Scripting().invocationObserver = [this](const ScriptStaticCall& call) {
            calls.push_back(std::string(call.GetNameSpace()) + "." + call.GetClassName() +
                            "::" + call.GetMethodName());
        };
    }
    void TearDown() override { playertest::Scripting().invocationObserver = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(ApplicationEventsTest, SeveralMarksOfOneKindArriveOnceInTableOrder) {
    AppBannerWasLoaded(nullptr);
    AppBannerWasLoaded(nullptr);
    AppInterstitialWasLoaded(nullptr);
    AppBannerWasClicked(nullptr);
    MarkDisplaysUpdatedPending();
    DeliverApplicationEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "OrvanEngine.Display::FireDisplaysUpdated",
                         "OrvanEngine.ADBannerView::FireBannerWasClicked",
                         "OrvanEngine.ADBannerView::FireBannerWasLoaded",
                         "OrvanEngine.ADInterstitialAd::FireInterstitialWasLoaded",
                     }));
    calls.clear();
    DeliverApplicationEvents();
    EXPECT_TRUE(calls.empty());
}

}  // namespace
