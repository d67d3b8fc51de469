// The analytics events of a run: the start once until the run is set up or
// ends, the setup and the end with the loadout's names, the end's reason
// and its service record in the normal mode.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Framework/Names.h"
#include "Game/AfterRun/ReviveOfferPanel.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/AnalyticsSources.h"
#include "Game/Settings/GameSettingsServices.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "tests/Game/GameTestSupport.h"

namespace gametest {
namespace {

using Game::AnalyticsManager;

// The value of one pair of a relay line "Name(a=1,b=2)"; "?" when absent.
std::string Pair(const std::string& line, const std::string& name) {
    for (const char* before : {"(", ","})
        if (const size_t at = line.find(before + name + "="); at != std::string::npos) {
            const size_t from = at + name.size() + 2;
            return line.substr(from, line.find_first_of(",)", from) - from);
        }
    return "?";
}

class AnalyticsRunEventTest : public GameTest {
protected:
    void SetUp() override {
        stats = Add<Game::PlayerStats>(Make("Stats"));
        session = Add<Game::SessionState>(Make("Session"));
        map = Add<Game::MapProgressTracker>(Make("Map"));
    }
    sr::Ref<Game::PlayerStats> stats;
    sr::Ref<Game::SessionState> session;
    sr::Ref<Game::MapProgressTracker> map;
};

TEST_F(AnalyticsRunEventTest, ARunStartGoesOnceUntilTheRunIsSetUpOrEndsAndTheSourceIsAlwaysKept) {
    AnalyticsManager::LogRunStart("first");
    AnalyticsManager::LogRunStart("second");  // nothing sent, the source replaced
    EXPECT_EQ(AnalyticsManager::s_RunStartSource->ToUtf8(), "second");
    std::vector<std::string> relay = TakeLines(Game::NativeAnalytics::logged);
    ASSERT_EQ(relay.size(), 1u);
    EXPECT_EQ(relay[0].substr(0, relay[0].find('(')), "RunStart");
    EXPECT_EQ(Pair(relay[0], "runSource"), "first");
    EXPECT_EQ(Pair(relay[0], "equipped"), "NoneText|NoneText|NoneText");

    AnalyticsManager::LogRunSetup(0);
    AnalyticsManager::LogRunStart("third");
    AnalyticsManager::ClearRunStartReported();  // the character's second event
    AnalyticsManager::LogRunStart("fourth");
    relay = TakeLines(Game::NativeAnalytics::logged);
    ASSERT_EQ(relay.size(), 3u);
    EXPECT_EQ(relay[0].substr(0, relay[0].find('(')), "RunSetup");
    EXPECT_EQ(Pair(relay[0], "mode"), "");  // the setup's mode starts empty without tournaments
    EXPECT_EQ(Pair(relay[1], "runSource"), "third");
    EXPECT_EQ(Pair(relay[2], "runSource"), "fourth");
    EXPECT_TRUE(TakeLines(Game::EventAnalyticsService::events).empty());
}

TEST_F(AnalyticsRunEventTest, AQuitEndReportsTheQuitReasonAndTheNormalRecordEndsWithTheContent) {
    auto slots = sr::Array<int32_t>::New(2);
    (*slots)[0] = -1;
    (*slots)[1] = 3;
    Game::Loadout::Equipped = slots;
    Game::PlayerStats::SetStat(46, 5);
    Game::PlayerStats::SetStat(57, 3);
    Game::PlayerStats::SetStat(58, 1);
    session->Score = 10;
    session->PreviousBest = 20;

    AnalyticsManager::LogRunStart("menu");
    AnalyticsManager::LogRunEnd(Game::Names::QuitReasonText);
    std::vector<std::string> relay = TakeLines(Game::NativeAnalytics::logged);
    ASSERT_EQ(relay.size(), 2u);
    const std::string& end = relay[1];
    EXPECT_EQ(end.substr(0, end.find('(')), "RunEnd");
    EXPECT_EQ(Pair(end, "endReason"), "QuitReportText");
    EXPECT_EQ(Pair(end, "endedByQuit"), "1");
    EXPECT_EQ(Pair(end, "newBest"), "0");
    EXPECT_EQ(Pair(end, "equipped"), "NoneText|Row03|");
    EXPECT_EQ(Pair(end, "runSource"), "menu");
    EXPECT_EQ(Pair(end, "mode"), "NormalModeText");
    EXPECT_TRUE(AnalyticsManager::s_EndedByQuit);

    const std::vector<std::string> service = TakeLines(Game::EventAnalyticsService::events);
    ASSERT_EQ(service.size(), 1u);
    const auto record = nlohmann::ordered_json::parse(service[0]);
    EXPECT_EQ(record["name"], "RunEndNormal");
    std::vector<std::string> keys;
    for (const auto& [key, value] : record["parameters"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"mapProgress", "characterName", "startSource", "newBest", "runStat4",
                                              "runValues", "statPair1417", "runStat85", "positiveStats", "runStat83",
                                              "reviveStats", "longStat6", "upgrade7Active", "sections", "runStat131",
                                              "contentInfo"}));
    const auto& parameters = record["parameters"];
    EXPECT_EQ(parameters["positiveStats"], nlohmann::json({{"runStat46", 5}}));
    EXPECT_EQ(parameters["reviveStats"]["stat57Minus58"], 2);
    EXPECT_EQ(parameters["startSource"], "menu");
    EXPECT_TRUE(parameters["contentInfo"].empty());

    // Another reason is reported as given and clears the quit mark; without a
    // start the reason is the service's start source.
    AnalyticsManager::s_RunStartSource = nullptr;
    AnalyticsManager::LogRunEnd(Game::Names::NeutralText);
    relay = TakeLines(Game::NativeAnalytics::logged);
    ASSERT_EQ(relay.size(), 1u);
    EXPECT_EQ(Pair(relay[0], "endedByQuit"), "0");
    EXPECT_EQ(Pair(relay[0], "runSource"), "?");
    EXPECT_EQ(nlohmann::json::parse(TakeLines(Game::EventAnalyticsService::events)[0])["parameters"]["startSource"],
              "NeutralText");
}

// A run ends once: the quit that leaving its post-run panel reads as (the
// panel halts the game as the pause menu does) reports nothing after the
// run's own end; a quit of a run under way, or of the next run, does.
TEST_F(AnalyticsRunEventTest, ARunEndsOnceAndAQuitAfterItsEndReportsNothing) {
    using Game::Names::NeutralText;
    using Game::Names::QuitReasonText;
    struct Case {
        const char* name;
        std::vector<std::string_view> calls;  // "start", "setup" or a run-end reason
        std::vector<std::string> ends;        // the reported ends' endedByQuit
    };
    const Case cases[] = {
        {"ended, then its panel left", {"start", NeutralText, QuitReasonText}, {"0"}},
        {"quit while under way", {"start", QuitReasonText}, {"1"}},
        {"quit twice", {"start", QuitReasonText, QuitReasonText}, {"1"}},
        {"the next run quit", {"start", NeutralText, QuitReasonText, "setup", QuitReasonText}, {"0", "1"}},
        {"the next run started and quit", {"start", NeutralText, "start", QuitReasonText}, {"0", "1"}},
    };
    for (const Case& c : cases) {
        for (const std::string_view call : c.calls) {
            if (call == "start") AnalyticsManager::LogRunStart("menu");
            else if (call == "setup") AnalyticsManager::LogRunSetup(0);
            else AnalyticsManager::LogRunEnd(call);
        }
        std::vector<std::string> ends;
        for (const std::string& line : TakeLines(Game::NativeAnalytics::logged))
            if (line.rfind("RunEnd(", 0) == 0) ends.push_back(Pair(line, "endedByQuit"));
        EXPECT_EQ(ends, c.ends) << c.name;
        EXPECT_EQ(TakeLines(Game::EventAnalyticsService::events).size(), c.ends.size()) << c.name;
        AnalyticsManager::LogRunStart("menu");  // the next case's run
        TakeLines(Game::NativeAnalytics::logged);
    }
}

TEST_F(AnalyticsRunEventTest, ALoadoutOfMoreThanThreeSlotsStopsTheEventWithNothingSent) {
    Game::Loadout::Equipped = sr::Array<int32_t>::New(4);
    EXPECT_ANY_THROW(AnalyticsManager::LogRunEnd(Game::Names::NeutralText));
    EXPECT_TRUE(TakeLines(Game::NativeAnalytics::logged).empty());
    EXPECT_TRUE(TakeLines(Game::EventAnalyticsService::events).empty());
    EXPECT_EQ(Game::NativeAnalytics::pending.get() == nullptr ? 0 : Game::NativeAnalytics::pending->get_Count(), 0);
}

// The figures since the last revive go 0 before the run's first revive;
// after one they measure from the values the revive kept.
TEST_F(AnalyticsRunEventTest, ARevivedRunReportsItsFiguresSinceTheReviveAndAFreshOneZeros) {
    Game::PlayerStats::SetStatFloat(7, 500.f);
    Game::PlayerStats::SetStatFloat(8, 200.f);
    Game::PlayerStats::SetStat(80, 57);  // tenths of a second
    Game::PlayerStats::AddToLong(0, 900);
    session->LongAtRevive = 400;
    session->PreviousBest = 1234;
    Game::ReviveOfferPanel::SetLastReviveCost(3);
    const std::string since[] = {"costChange", "floatSinceRevive", "longSinceRevive", "runValueSinceRevive"};

    AnalyticsManager::LogReviveOffer(true, "target", "", false, "free revive", 0.429f);
    std::vector<std::string> relay = TakeLines(Game::NativeAnalytics::logged);
    ASSERT_EQ(relay.size(), 1u);
    for (const std::string& name : since) EXPECT_EQ(Pair(relay[0], name), "0") << name;
    EXPECT_EQ(Pair(relay[0], "goalDetail"), "?");  // an empty detail goes unsent
    EXPECT_EQ(Pair(relay[0], "goalPercent"), "42");
    EXPECT_EQ(Pair(relay[0], "offerFlag"), "True");
    EXPECT_EQ(Pair(relay[0], "sessionValueB"), "1234");
    EXPECT_EQ(Pair(relay[0], "reviveDifficulty"), "");  // no difficulty in the scene

    Game::PlayerStats::SetStat(57, 1);
    AnalyticsManager::LogReviveOffer(false, "mission", "M20", true, "", 0.f);
    relay = TakeLines(Game::NativeAnalytics::logged);
    ASSERT_EQ(relay.size(), 1u);
    // Cost 0 without the revive item; the run's clock stood at 0 (no frame
    // played), 5.7 seconds before the revive's.
    const std::string expected[] = {"-3", "300", "500", "-5"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Pair(relay[0], since[i]), expected[i]) << since[i];
    EXPECT_EQ(Pair(relay[0], "goalDetail"), "M20");
    EXPECT_EQ(relay[0].substr(relay[0].find(",offerFlagB=")), ",offerFlagB=True,offerText=,reviveDifficulty=)");
}

// The run's end reports the post-run map where its marker stands: the
// stage's number and the marker's share of it, the strip's whole length,
// the stage's, and the marker's and the target's distances; -1 while the
// map has no stage yet; no map at all stops the event.
TEST_F(AnalyticsRunEventTest, TheRunsEndReportsTheMapsStageAndDistancesAndNeedsTheMap) {
    const auto mapFigures = [] {
        AnalyticsManager::LogRunEnd(Game::Names::NeutralText);
        const std::vector<std::string> relay = TakeLines(Game::NativeAnalytics::logged);
        const std::vector<std::string> service = TakeLines(Game::EventAnalyticsService::events);
        EXPECT_EQ(relay.size(), 1u);
        EXPECT_EQ(service.size(), 1u);
        std::vector<std::string> figures;
        if (relay.empty() || service.empty()) return figures;
        for (const char* name : {"progressLevel", "progressTotal", "progressLevelValue", "progressFieldA",
                                 "progressFieldB", "progressPercent"})
            figures.push_back(Pair(relay[0], name));
        figures.push_back(nlohmann::json::parse(service[0])["parameters"]["mapProgress"].dump());
        return figures;
    };
    EXPECT_EQ(mapFigures(), (std::vector<std::string>{"0", "-1", "-1", "-1", "-1", "0",
                                                      R"({"mapLevel":0,"mapPercent":0,"mapTotal":-1})"}));

    const auto strip = Add<Game::MapStripManager>(Make("Strip"));
    strip->stages = Game::MapStripManager::StageList::New();
    strip->stages->Add(sr::New<Game::MapStage>(0, sr::Str("stage0"), 0.f, 1000.f));
    strip->stages->Add(sr::New<Game::MapStage>(1, sr::Str("stage1"), 1000.f, 2500.f));
    map->currentStage = (*strip->stages)[1];
    map->currentDistance = 1375.5f;
    map->targetDistance = 1800.f;
    EXPECT_EQ(mapFigures(), (std::vector<std::string>{"1", "2500", "1500", "1375", "1800", "25.03333",
                                                      R"({"mapLevel":1,"mapPercent":25,"mapTotal":2500})"}));

    OrvanEngine::Object::DestroyImmediate(map->get_gameObject());
    EXPECT_ANY_THROW(AnalyticsManager::LogRunEnd(Game::Names::NeutralText));
    TakeLines(Game::NativeAnalytics::logged);
    EXPECT_TRUE(TakeLines(Game::EventAnalyticsService::events).empty());
}

// Off any track piece (no hero) the spline text is the no-value text.
TEST_F(AnalyticsRunEventTest, TheSplineTextOffAnyPieceIsTheNoValueText) {
    EXPECT_EQ(AnalyticsManager::GetSplineText()->ToUtf8(), Game::Names::NoValueText);
}

}  // namespace
}  // namespace gametest
