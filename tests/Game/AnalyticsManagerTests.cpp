// The analytics manager: the relay's value texts and the service's typed
// dictionary, the step tables and Unix seconds, the application-state
// machine over the engine's messages, its bus registrations and save flags,
// an event that fails part-way, and the statistic bands.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/Crc32.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Online/Analytics/AnalyticsEvents.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Settings/GameSettingsServices.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TournamentTestSupport.h"

namespace gametest {
namespace {

using Game::AnalyticsManager;
namespace AnalyticsText = Game::AnalyticsText;

std::vector<std::string> RelayLines() {
    std::vector<std::string> lines;
    if (Game::NativeAnalytics::logged.get() != nullptr)
        for (const auto& line : *Game::NativeAnalytics::logged) lines.push_back(line->ToUtf8());
    return lines;
}

int RelayPending() {
    return Game::NativeAnalytics::pending.get() == nullptr ? 0 : Game::NativeAnalytics::pending->get_Count();
}

TEST(AnalyticsFormatting, RelayValuesAreInvariantTextsOfTheirKind) {
    EXPECT_EQ(AnalyticsText::Of(16777216.f), "1.677722E+07");
    EXPECT_EQ(AnalyticsText::Of(0.1f), "0.1");
    EXPECT_EQ(AnalyticsText::Of(1e-5f), "1E-05");
    EXPECT_EQ(AnalyticsText::Of(1e-4f), "0.0001");
    EXPECT_EQ(AnalyticsText::Of(-2.5f), "-2.5");
    EXPECT_EQ(AnalyticsText::Of(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(AnalyticsText::Of(int32_t(-7)), "-7");
    EXPECT_EQ(AnalyticsText::Of(int64_t(1) << 40), "1099511627776");
    EXPECT_EQ(AnalyticsText::Of(true), "True");
    EXPECT_EQ(AnalyticsText::Of(false), "False");
    EXPECT_EQ(AnalyticsText::Of(Game::AnalyticsAppState::Resumed), "Resumed");
    EXPECT_EQ(AnalyticsText::Of(Game::AnalyticsContext(19)), "Context19");
    EXPECT_EQ(AnalyticsText::Of(Game::AnalyticsContext(5)), "5");  // no member of that value
    EXPECT_EQ(AnalyticsText::Rounded(1.23456, 2), "1.23");
    EXPECT_EQ(AnalyticsText::Rounded(-1.0, 2), "-1");
}

TEST(AnalyticsFormatting, ServiceValuesKeepInsertionOrderAndAReplacedKeyItsPlace) {
    auto nested = sr::New<Game::AnalyticsValues>();
    nested->SetInt("inner", 4);
    auto values = sr::New<Game::AnalyticsValues>();
    values->SetInt("b", 1);
    values->SetText("a", "x\"y");
    values->SetLong("c", int64_t(1) << 33);
    values->SetBool("d", true);
    values->SetFloat("e", 0.5f);
    values->SetNested("f", nested);
    values->SetInt("b", 9);  // replaces, keeps its place
    values->SetFloat("g", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(values->ToJson(),
              R"({"b":9,"a":"x\"y","c":8589934592,"d":true,"e":0.5,"f":{"inner":4},"g":null})");

    Game::EventAnalyticsService::LogEvent("RunEndNormal", values);
    ASSERT_NE(Game::EventAnalyticsService::events.get(), nullptr);
    EXPECT_EQ((*Game::EventAnalyticsService::events)[0]->ToUtf8(),
              R"({"name":"RunEndNormal","parameters":)" + values->ToJson() + "}");
}

TEST(AnalyticsTables, StepKindsStepCodesAndUnixSeconds) {
    struct Case {
        int32_t index;
        int32_t kind;
        int32_t code;
    };
    const Case cases[] = {{-1, 0, 0}, {0, 0, 1}, {1, 0, 2}, {2, 6, 3}, {3, 7, 0}, {9, 11, 0}, {11, 0, 0}, {12, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(int32_t(AnalyticsManager::GetStepKind(c.index)), c.kind) << c.index;
        EXPECT_EQ(int32_t(AnalyticsManager::GetStepCode(c.index)), c.code) << c.index;
    }
    const int64_t epoch = System::DateTime::kUnixEpochTicks;
    EXPECT_EQ(AnalyticsManager::UnixSeconds(System::DateTime(epoch + 9000000)), 0.0);  // 0.9 s
    EXPECT_EQ(AnalyticsManager::UnixSeconds(System::DateTime(epoch + 864000000000)), 86400.0);
    EXPECT_EQ(AnalyticsManager::UnixSeconds(System::DateTime(epoch - 5000000)), -1.0);  // rounds down
}

class AnalyticsManagerTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        manager = Add<AnalyticsManager>(Make("Analytics"));
        MakeTournament(Make("Tournament"), Game::TournamentState::Idle);  // the profile reads its launch count
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    void Pause(bool paused) {
        auto args = sr::Array<sr::Ref<System::Object>>::New(1);
        (*args)[0] = sr::Box(paused);
        sr::InvokeMethod(sr::GetMethod(AnalyticsManager::StaticClass(), "OnApplicationPause",
                                       sr::BindingFlags::kInstanceAnyAccess),
                         manager.get(), args.get());
    }
    int AppStateEvents(const char* state) {
        int count = 0;
        for (const std::string& line : RelayLines())
            if (line.rfind("AppState(", 0) == 0 && line.find(std::string("state=") + state + ",") != std::string::npos)
                ++count;
        return count;
    }

    sr::Ref<AnalyticsManager> manager;
};

TEST_F(AnalyticsManagerTest, StartingIsLoggedOnceThenAResumeLogsResumedAndEndsRunning) {
    using State = Game::AnalyticsAppState;
    EXPECT_EQ(manager->get_AppState(), State::Starting);  // Awake
    Frames(3);
    EXPECT_EQ(manager->get_AppState(), State::Running);
    EXPECT_EQ(AppStateEvents("Starting"), 1);
    ASSERT_EQ(RelayLines().size(), 1u);
    EXPECT_NE(RelayLines()[0].find("AppState(elapsedSeconds="), std::string::npos) << RelayLines()[0];
    EXPECT_NE(RelayLines()[0].find(",state=Starting,stat73=0,stat77Div10=0,stat0=0,floatStat0=0)"), std::string::npos)
        << RelayLines()[0];

    Pause(false);  // not paused: nothing
    EXPECT_EQ(RelayLines().size(), 1u);
    Pause(true);
    EXPECT_EQ(manager->get_AppState(), State::Paused);
    Pause(false);
    EXPECT_EQ(manager->get_AppState(), State::Running);
    EXPECT_EQ(AppStateEvents("Resumed"), 1);
    EXPECT_NEAR(AnalyticsManager::get_StartSeconds(), 0.f, 0.01f);  // two readings one after the other
    Pause(false);  // a second resume without a pause
    EXPECT_EQ(AppStateEvents("Resumed"), 1);

    // An interruption from any state; only its end leads back to running.
    manager->OnInterruptEnd();
    EXPECT_EQ(manager->get_AppState(), State::Running);
    Pause(true);
    Game::EventBus::Send<Game::Events::HudFlagEvent>(true);
    EXPECT_EQ(manager->get_AppState(), State::Interrupted);
    Pause(false);
    EXPECT_EQ(manager->get_AppState(), State::Interrupted);
    Game::EventBus::Send<Game::Events::HudFlagEvent>(false);
    EXPECT_EQ(manager->get_AppState(), State::Running);
    EXPECT_EQ(RelayLines().size(), 2u);
}

TEST_F(AnalyticsManagerTest, StartRegistersTenEventsInOrderAndTheLoadOrderAfterTheFourth) {
    Frame();  // Start
    namespace N = Game::Names;
    const std::string_view order[] = {Game::EventName(Game::Events::HudFlagEvent),       Game::EventName(Game::Events::LoaderFinishedEvent), Game::EventName(Game::Events::DownloadStateEvent),
                                      Game::EventName(Game::Events::PlayerSignalEvent),  Game::EventName(Game::Events::SaveRequested),       Game::EventName(Game::Events::SocialLoginResult),
                                      Game::EventName(Game::Events::BootstrapDoneEvent), Game::EventName(Game::Events::TemplateStateEvent),  Game::EventName(Game::Events::CharacterEventA),
                                      Game::EventName(Game::Events::CharacterEventB)};
    const auto keys = Game::EventBus::GetTargetEvents(manager, false);
    ASSERT_NE(keys.get(), nullptr);
    ASSERT_EQ(keys->get_Count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ((*keys)[i], Game::Crc32::ComputeString(sr::Str(order[i]), Game::Crc32::CaseMode::AsIs)) << order[i];
        const auto listeners = Game::EventBus::GetListeners(sr::Str(order[i]), false);
        ASSERT_NE(listeners.get(), nullptr);
        EXPECT_EQ((*listeners)[0]->priority,
                  i == 1 ? Game::EventBusPriority::Late : Game::EventBusPriority::Normal) << order[i];
    }
    EXPECT_TRUE(MethodsFoundByName(
        AnalyticsManager::StaticClass(),
        {BusHandler("HudFlagEvent"), BusHandler("LoaderFinishedEvent"), BusHandler("DownloadStateEvent"),
         BusHandler("PlayerSignalEvent"), BusHandler("SaveRequested"), BusHandler("SocialLoginResult"),
         BusHandler("BootstrapDoneEvent"), BusHandler("TemplateStateEvent"), BusHandler("CharacterEventA"),
         BusHandler("CharacterEventB"), BusHandler("SaveDataLoaded")}));

    // Registered with the load order once (a registrant of no kind is
    // served after every kind, the statistics among them).
    const auto& registrations = Game::InteractionBlocker::registrations;
    ASSERT_NE(registrations.get(), nullptr);
    int found = 0;
    for (int i = 0; i < registrations->get_Count(); ++i)
        if ((*registrations)[i]->target.get() == manager.get()) ++found;
    EXPECT_EQ(found, 1);
    EXPECT_FALSE(Game::InteractionBlocker::IsKind(manager));
    EXPECT_EQ(AnalyticsManager::s_StatsData.get(), Game::PlayerStats::data.get());

    // A bus event that ends a run's start report.
    AnalyticsManager::s_RunStartReported = true;
    Game::EventBus::Send<Game::Events::CharacterEventB>();
    EXPECT_FALSE(AnalyticsManager::s_RunStartReported);
}

TEST_F(AnalyticsManagerTest, TheFlagsGoToTheSaveStoreOnItsRequestAndComeBackFromALoad) {
    Frame();
    AnalyticsManager::s_SavedFlagA = true;
    Game::EventBus::Send<Game::Events::SaveRequested>();
    auto a = Game::SaveData::FindEntry(Game::SaveData::Entries(), sr::Str(Game::SaveKeys::AnalyticsFlagKeyA));
    auto b = Game::SaveData::FindEntry(Game::SaveData::Entries(), sr::Str(Game::SaveKeys::AnalyticsFlagKeyB));
    ASSERT_NE(a.get(), nullptr);
    ASSERT_NE(b.get(), nullptr);
    EXPECT_EQ(a->value->ToUtf8(), "True");
    EXPECT_EQ(b->value->ToUtf8(), "False");

    auto entries = Game::SaveDataEntryList::New();
    entries->Add(sr::New<Game::SaveDataEntry>(sr::Str(Game::SaveKeys::AnalyticsFlagKeyB), sr::Str("true")));
    manager->OnSaveDataLoaded(sr::New<Game::SaveDataSection>(entries));
    EXPECT_FALSE(AnalyticsManager::s_SavedFlagA);  // absent: false
    EXPECT_TRUE(AnalyticsManager::s_SavedFlagB);
    const std::vector<std::string> relay = RelayLines();
    ASSERT_FALSE(relay.empty());
    EXPECT_EQ(relay.back().rfind("ProfileLoaded(", 0), 0u);  // the profile follows the load
}

TEST(AnalyticsEvents, AnEventThatFailsPartWayLeavesNothingPendingInTheRelay) {
    // Statistics too short for the progress block: the event stops after
    // its first two pairs, which never reach the relay.
    Game::PlayerStats::get_Data().ints = sr::Array<int32_t>::New(10);
    EXPECT_THROW(AnalyticsManager::LogAppState("Starting"), sr::Error<System::IndexOutOfRangeException>);
    EXPECT_EQ(RelayPending(), 0);
    Game::PlayerStats::data = nullptr;
    AnalyticsManager::LogAppState(Game::Names::NoValueText);  // sends nothing
    EXPECT_TRUE(RelayLines().empty());
    // What only adds pairs still travels with the next event.
    AnalyticsManager::s_StatsData = sr::New<Game::StatData>();
    AnalyticsManager::AddBandedStats();
    EXPECT_EQ(RelayPending(), 5);
    AnalyticsManager::LogAppState("Running");
    ASSERT_EQ(RelayLines().size(), 1u);
    EXPECT_EQ(RelayLines()[0].rfind("AppState(I077=PlayTimeLowText,I000=BandLowText,I087=BandLowFiveText,I073=0,"
                                    "F00=FloatZeroLowText,elapsedSeconds=-1,state=Running,",
                                    0),
              0u)
        << RelayLines()[0];
}

TEST(AnalyticsBanding, IntegerStatisticsFallIntoTheirBands) {
    struct Case {
        int32_t id;
        int32_t value;
        const char* band;
    };
    const Case cases[] = {
        {0, 10, "BandLowText"},    {0, 11, "10-20"},         {0, 51, "50-75"},          {0, 201, "200-250"},
        {0, 1001, "1000-1500"},    {0, 2001, "BandTopText"}, {0, -40, "BandLowText"},   {4, 7, "5-10"},
        {4, 31, "30-40"},          {14, 26, "25-50"},        {17, 301, "300-350"},      {17, 501, "500-600"},
        {37, 3, "3"},              {37, -2, "-2"},           {37, 7, "6-8"},            {37, 11, "10-15"},
        {77, 9599, "PlayTimeLowText"}, {77, 9600, "0.25-0.5h"}, {77, -9600, "PlayTimeLowText"},
        {79, 301, "TimeLowText"},  {79, 600, "0.5-1m"},      {87, 5, "BandLowFiveText"}, {87, 101, "100-150"},
        {73, 123, "123"},          {15, -4, "-4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnalyticsManager::BandIntStat(c.id, c.value)->ToUtf8(), c.band) << c.id << " " << c.value;
}

TEST(AnalyticsBanding, FloatLongAndDurationBands) {
    struct Case {
        int32_t id;
        float value;
        const char* band;
    };
    const Case floats[] = {{0, 10000.f, "FloatZeroLowText"}, {0, 10001.f, "10k-20k"}, {0, -1.f, "FloatZeroLowText"},
                           {7, 501.f, "500-1000"},           {7, 10501.f, "10k-11k"}, {3, 2.9e10f, "2147483647"},
                           {3, std::numeric_limits<float>::quiet_NaN(), "0"}};
    for (const Case& c : floats)
        EXPECT_EQ(AnalyticsManager::BandFloatStat(c.id, c.value)->ToUtf8(), c.band) << c.id << " " << c.value;
    EXPECT_EQ(AnalyticsManager::BandLong(1000)->ToUtf8(), "LongLowText");
    EXPECT_EQ(AnalyticsManager::BandLong(1001)->ToUtf8(), "1000-2000");
    EXPECT_EQ(AnalyticsManager::BandLong(12001)->ToUtf8(), "10000-15000");
    EXPECT_EQ(AnalyticsManager::BandLong(-5)->ToUtf8(), "LongLowText");
    EXPECT_EQ(AnalyticsManager::BandSeconds(1.f)->ToUtf8(), "SecondsLowText");
    EXPECT_EQ(AnalyticsManager::BandSeconds(2.5f)->ToUtf8(), "1.5-2.5s");
    EXPECT_EQ(AnalyticsManager::BandDuration(12.f)->ToUtf8(), "10-15s");
    EXPECT_EQ(AnalyticsManager::BandDuration(100.f)->ToUtf8(), "1.5-2m");
}

}  // namespace
}  // namespace gametest
