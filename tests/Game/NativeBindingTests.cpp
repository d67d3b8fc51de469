// The game's bindings of the plug-ins' analytics and age-block entry
// points: the relay's and the service's events reach the plug-in, a null
// text crosses as a null pointer, and the adverts' age block shuts the
// analytics gate for the service's record too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/Analytics/AnalyticsRunReport.h"
#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Online/NativeAds.h"
#include "Plugins/Analytics/AnalyticsServices.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "tests/Game/GameTestSupport.h"

namespace gametest {
namespace {

using Game::NativeAnalytics;

TEST(NativeBindings, EventsReachThePluginsServiceAndANullValueCrossesAsNull) {
    NativeAnalytics::AddParameter(sr::Str("a"), sr::Str("1"));
    NativeAnalytics::AddParameter(sr::Str("b"), nullptr);
    NativeAnalytics::LogEventWithParameters(sr::Str("Jump"));
    NativeAnalytics::LogEvent(sr::Str("Plain"));
    auto values = sr::New<Game::AnalyticsValues>();
    values->SetInt("n", 3);
    Game::EventAnalyticsService::LogEvent("Typed", values);
    EXPECT_EQ(GetEventAnalyticsService().calls(),
              (std::vector<std::string>{R"(logEvent Jump {"a":"1","b":""})", "logEvent Plain", R"(logEvent Typed {"n":3})"}));
    const sr::Ref<System::String> empty = NativeAnalytics::GetEmptyString();
    ASSERT_NE(empty.get(), nullptr);
    EXPECT_EQ(empty->get_Length(), 0);
}

class AnalyticsRunReportTest : public GameTest {};

// The bindings keep each analytics line and ads call until the run report
// reads it; the report then lets it go, so a long stretch of play keeps
// none it has read.
TEST_F(AnalyticsRunReportTest, TheReportTakesTheLinesItReadsOffTheBindingsLists) {
    const auto report = Add<Game::AnalyticsRunReport>(Make("Report"));
    for (int i = 0; i < 200; ++i) NativeAnalytics::LogEvent(sr::Str("Tick" + std::to_string(i)));
    Game::NativeAds::calls = Game::NativeAds::CallList::New();
    Game::NativeAds::calls->Add(sr::Str("adsShowNativeAd"));
    report->SendMessage(sr::Str("LateUpdate"));
    ASSERT_NE(NativeAnalytics::logged.get(), nullptr);
    EXPECT_EQ(NativeAnalytics::logged->get_Count(), 0);
    EXPECT_EQ(Game::NativeAds::calls->get_Count(), 0);
    NativeAnalytics::LogEvent(sr::Str("Next"));  // waits for the next read
    EXPECT_EQ(TakeLines(NativeAnalytics::logged), (std::vector<std::string>{"Next"}));
}

TEST(NativeBindings, BlockingTheAdvertsShutsTheAnalyticsGateForTheServicesRecord) {
    ASSERT_TRUE(NativeAnalytics::IsGateOpen());
    Game::NativeUtils::AgeBlockFeature(sr::Str("Adverts"), true);
    EXPECT_FALSE(NativeAnalytics::IsGateOpen());
    Game::EventAnalyticsService::LogEvent("Hidden", sr::New<Game::AnalyticsValues>());
    NativeAnalytics::LogEvent(sr::Str("Hidden"));
    EXPECT_TRUE(GetEventAnalyticsService().calls().empty());
    EXPECT_EQ(Game::EventAnalyticsService::events.get(), nullptr);
    Game::NativeUtils::AgeBlockFeature(sr::Str("Adverts"), false);
    EXPECT_TRUE(NativeAnalytics::IsGateOpen());
    Game::NativeUtils::AgeBlockFeature(nullptr, true);  // nothing
    EXPECT_TRUE(NativeAnalytics::IsGateOpen());
}

}  // namespace
}  // namespace gametest
