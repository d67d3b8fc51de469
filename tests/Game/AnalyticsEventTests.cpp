// The analytics events outside runs: the tutorial steps and the funnel by
// the number of runs, the prompt gates, the screen visits and actions, the
// link prompt and the adverts, as the relay and the service receive them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Settings/GameSettingsServices.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "tests/Game/GameTestSupport.h"

namespace gametest {
namespace {

using Game::AnalyticsManager;

std::vector<std::string> AnalyticsRelayEvents() { return TakeLines(Game::NativeAnalytics::logged); }
std::vector<std::string> ServiceEvents() { return TakeLines(Game::EventAnalyticsService::events); }

sr::Ref<sr::Array<int32_t>> Progress(int32_t length, int32_t reached) {
    auto progress = sr::Array<int32_t>::New(length);
    if (reached >= 0) (*progress)[reached] = 1;
    return progress;
}

class AnalyticsEventTest : public GameTest {};

TEST_F(AnalyticsEventTest, ATutorialStepIsFirstTimeOnlyJustBelowTheHighestStepReached) {
    AnalyticsManager::LogTutorialStep(Progress(11, 3), 2, 0.256f, 0.f);
    AnalyticsManager::LogTutorialStep(Progress(11, 3), 3, 0.5f, 0.f);
    AnalyticsManager::LogTutorialStep(Progress(11, 9), 9, 1.f, 0.f);
    AnalyticsManager::LogTutorialStep(Progress(11, 3), -1, 0.f, 0.f);  // nothing
    EXPECT_EQ(AnalyticsRelayEvents(),
              (std::vector<std::string>{
                  "TutorialStep(stepLabel=TutorialStep2,stepFirst=FirstTimeText,stat77Div10=0,stat0=0,floatStat0=0,"
                  "stepPercent=25)",
                  "TutorialStep(stepLabel=TutorialStep3,stepFirst=RepeatText,stat77Div10=0,stat0=0,floatStat0=0,"
                  "stepPercent=50)",
                  "TutorialStep(stepLabel=TutorialStep9,stepFirst=FirstTimeText,stat77Div10=0,stat0=0,floatStat0=0,"
                  "stepPercent=100)"}));

    // The completion step goes to the service only.
    AnalyticsManager::LogTutorialStep(Progress(11, 10), 10, 1.f, 2.5f);
    EXPECT_TRUE(AnalyticsRelayEvents().empty());
    EXPECT_EQ(ServiceEvents(), (std::vector<std::string>{
                                   R"({"name":"TutorialComplete","parameters":{"stepName":"TutorialStep10","stepValue":2.5}})"}));

    EXPECT_THROW(AnalyticsManager::LogTutorialStep(Progress(11, -1), 11, 0.f, 0.f),
                 sr::Error<System::IndexOutOfRangeException>);
    EXPECT_THROW(AnalyticsManager::LogTutorialStep(Progress(10, -1), 2, 0.f, 0.f),
                 sr::Error<System::IndexOutOfRangeException>);
    EXPECT_TRUE(AnalyticsRelayEvents().empty());
    EXPECT_EQ(Game::NativeAnalytics::pending.get() == nullptr ? 0 : Game::NativeAnalytics::pending->get_Count(), 0);
}

TEST_F(AnalyticsEventTest, TheFunnelStepsFollowTheRunsStartedAndTheGatesGoOutAlways) {
    const auto label = [](const std::string& line) {
        const size_t at = line.find("stepLabel=");
        return at == std::string::npos ? line.substr(0, line.find('(')) : line.substr(at + 10, line.find(',', at) - at - 10);
    };
    struct Case {
        int32_t runs;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {1, {"FunnelStepC1", "FunnelStepE1", "PromptAccepted", "FunnelStepF1", "PromptDeferred", "FunnelStepG1",
             "PromptDeclined"}},
        {2, {"FunnelStepC2", "FunnelStepD2", "FunnelStepE2", "PromptAccepted", "FunnelStepF2", "PromptDeferred",
             "FunnelStepG2", "PromptDeclined"}},
        {3, {"FunnelStepC3", "FunnelStepD3", "FunnelStepE3", "PromptAccepted", "FunnelStepF3", "PromptDeferred",
             "FunnelStepG3", "PromptDeclined"}},
        {4, {"PromptAccepted", "PromptDeferred", "PromptDeclined"}},
    };
    for (const Case& c : cases) {
        Game::PlayerStats::SetStat(0, c.runs);
        AnalyticsManager::LogFunnelLoad();
        AnalyticsManager::LogFunnelRun();
        AnalyticsManager::LogPromptAccepted();
        AnalyticsManager::LogPromptDeferred();
        AnalyticsManager::LogPromptDeclined();
        std::vector<std::string> labels;
        for (const std::string& line : AnalyticsRelayEvents()) labels.push_back(label(line));
        EXPECT_EQ(labels, c.labels) << c.runs;
    }
    AnalyticsManager::LogPromptDeclined();
    EXPECT_EQ(AnalyticsRelayEvents(), (std::vector<std::string>{"PromptDeclined()"}));
}

TEST_F(AnalyticsEventTest, ScreenVisitsCountUpInTheSaveDataOnlyOnceItHasLoaded) {
    AnalyticsManager::LogScreenVisit("Store");
    EXPECT_TRUE(AnalyticsRelayEvents().empty());
    Game::SaveData::isLoaded = true;
    Game::SaveData::SetInt(sr::Str(Game::SaveKeys::ScreenCounterKey), 4);  // from an earlier launch
    AnalyticsManager::LogScreenVisit("Store");
    AnalyticsManager::LogScreenVisit("Options");
    EXPECT_EQ(AnalyticsRelayEvents(), (std::vector<std::string>{"ScreenVisit(screenName=Store,stat77Div10=0,screenCount=5)",
                                                       "ScreenVisit(screenName=Options,stat77Div10=0,screenCount=6)"}));
    auto saved = Game::SaveData::FindEntry(Game::SaveData::Entries(), sr::Str(Game::SaveKeys::ScreenCounterKey));
    ASSERT_NE(saved.get(), nullptr);
    EXPECT_EQ(saved->value->ToUtf8(), "6");

    Game::PlayerStats::SetStat(87, 3);
    AnalyticsManager::LogScreenKeyed("Shop", "Buy");
    AnalyticsManager::LogScreenPlain("Shop", "Buy");
    AnalyticsManager::LogScreenChoice("a", "b", 2);
    const std::string tail = "stat73=0,stat77Div10=0,stat0=0,floatStat0=0,stat87=3,stat90=0)";
    EXPECT_EQ(AnalyticsRelayEvents(), (std::vector<std::string>{"ScreenAction(screenKey=BuyScreenSuffixText,screenTarget=Shop," + tail,
                                                       "ScreenAction(screenKey=Buy,screenTarget=Shop," + tail,
                                                       "ScreenChoice(choiceA=a,choiceB=b,choiceValue=2," + tail}));
}

TEST_F(AnalyticsEventTest, TheLinkPromptAndTheAdverts) {
    AnalyticsManager::LogLinkOpened();
    AnalyticsManager::LogLinkDeclined();
    AnalyticsManager::set_ContextCode(19);
    AnalyticsManager::LogAdShown("NetworkA", "GameOver");
    AnalyticsManager::LogAdShown("NetworkA", "Pause");
    AnalyticsManager::LogRewardedAdStart("NetworkB", "Coins", sr::Str("a RewardMarkerA bonus"));
    AnalyticsManager::LogRewardedAdStart("NetworkB", "Coins", sr::Str("RewardMarkerB"));
    AnalyticsManager::LogRewardedAdStart("NetworkB", "Coins", sr::Str("20 coins"));
    AnalyticsManager::LogValueEvent("shown", "NativeAdShown");
    EXPECT_EQ(AnalyticsRelayEvents(),
              (std::vector<std::string>{
                  "LinkOpened",
                  "AdShown(adProvider=NetworkA,adLocation=GameOver,adCount=1,adCountAll=1,contextName=Context19)",
                  "AdShown(adProvider=NetworkA,adLocation=Pause,adCount=2,adCountAll=2,contextName=Context19)",
                  "RewardedAdStart(adProvider=NetworkB,rewardName=RewardKindText,rewardAmount=1)",
                  "RewardedAdStart(adProvider=NetworkB,rewardName=FirstCurrencyName,rewardAmount=RewardAmountText)",
                  "RewardedAdStart(adProvider=NetworkB,rewardName=Coins,rewardAmount=20 coins)",
                  "NativeAdShown(eventValue=shown)"}));
    const std::vector<std::string> service = ServiceEvents();
    ASSERT_EQ(service.size(), 7u);
    EXPECT_EQ(service[0], R"({"name":"LinkPromptAnswer","parameters":{"answer":1}})");
    EXPECT_EQ(service[1], R"({"name":"LinkPromptAnswer","parameters":{"answer":0}})");
    EXPECT_EQ(service[3], R"({"name":"AdEvent","parameters":{"adSource":"NetworkA","adDetail":"Pause",)"
                          R"("context":"Context19","adCount":2,"adNetwork":"NetworkA"}})");
    EXPECT_EQ(service[4], R"({"name":"AdEvent","parameters":{"adProvider":"NetworkB","adDetail":"AdRewardOfferText",)"
                          R"("context":"Context19","adCount":2}})");

    // A null reward stops the event before anything goes out.
    EXPECT_THROW(AnalyticsManager::LogRewardedAdStart("NetworkB", "Coins", nullptr), sr::ScriptError);
    EXPECT_TRUE(AnalyticsRelayEvents().empty());
    EXPECT_TRUE(ServiceEvents().empty());
}

}  // namespace
}  // namespace gametest
