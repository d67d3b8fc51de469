// The analytics events of the application and the player: the first launch
// and the profiles, the install's identifier, the age gate's saved answer
// as a user property, the social login and its reply, the screen info and
// the menu actions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/AnalyticsSources.h"
#include "Game/Online/Social/SocialLocalUser.h"
#include "Game/Store/StoreNames.h"
#include "Game/Settings/GameSettingsServices.h"
#include "Platform/ScriptRuntime/Clock.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/TournamentTestSupport.h"

namespace gametest {
namespace {

using Game::AnalyticsManager;
using TextList = System::Collections::Generic::List<sr::Ref<System::String>>;

std::vector<std::string> TakeRecorded(sr::Ref<TextList>& list) {
    std::vector<std::string> lines;
    if (list.get() != nullptr)
        for (const auto& line : *list) lines.push_back(line->ToUtf8());
    list = nullptr;
    return lines;
}

std::vector<std::string> EventNames(const std::vector<std::string>& records) {
    std::vector<std::string> names;
    for (const std::string& record : records) names.push_back(nlohmann::json::parse(record)["name"]);
    return names;
}

class AnalyticsProfileTest : public GameTest {
protected:
    void SetUp() override {
        Add<Game::PlayerStats>(Make("Stats"));
        MakeTournament(Make("Tournament"), Game::TournamentState::Idle);  // the profile reads its launch count
    }
};

TEST_F(AnalyticsProfileTest, AFirstLaunchSendsItsEventAndTheVersionProfileAndALaterLaunchNeither) {
    Game::PlayerStats::SetStat(96, 1);
    AnalyticsManager::LogFirstLaunch();
    EXPECT_EQ(TakeRecorded(Game::NativeAnalytics::logged),
              (std::vector<std::string>{"FirstLaunch", "VersionProfile(version=1.0.0,firstLaunch=True)"}));
    const std::vector<std::string> service = TakeRecorded(Game::EventAnalyticsService::events);
    ASSERT_EQ(EventNames(service), (std::vector<std::string>{"PlayerProfile"}));
    const auto parameters = nlohmann::json::parse(service[0])["parameters"];
    EXPECT_EQ(parameters["gameVersion"], "1.0.0");
    EXPECT_EQ(parameters["tournamentSaved"], 0);
    EXPECT_EQ(parameters["upgrades"].size(), 5u);

    Game::PlayerStats::SetStat(96, 2);
    AnalyticsManager::LogFirstLaunch();
    EXPECT_TRUE(TakeRecorded(Game::NativeAnalytics::logged).empty());
    EXPECT_TRUE(TakeRecorded(Game::EventAnalyticsService::events).empty());
}

TEST_F(AnalyticsProfileTest, TheProfileCarriesTheInstallsOwnIdentifierAndTheSavedAgeAnswerOnlyWhenThereIsOne) {
    AnalyticsManager::LogProfile();
    const std::vector<std::string> relay = TakeRecorded(Game::NativeAnalytics::logged);
    ASSERT_EQ(relay.size(), 1u);
    EXPECT_EQ(relay[0].rfind("ProfileLoaded(userId=,sessionId=", 0), 0u) << relay[0];
    EXPECT_NE(relay[0].find(",relayText=,deviceGeneration="), std::string::npos) << relay[0];
    EXPECT_TRUE(TakeRecorded(Game::EventAnalyticsService::properties).empty());  // no saved answer: -1
    EXPECT_TRUE(TakeRecorded(Game::NativeAnalytics::customKeys).empty());        // no user texts as custom keys
    const std::string id = nlohmann::json::parse(TakeRecorded(Game::EventAnalyticsService::events)[0])["parameters"]["deviceId"];
    EXPECT_EQ(id.size(), 32u);
    auto kept = Game::SaveData::FindEntry(Game::SaveData::Entries(), sr::Str(Game::SaveKeys::AnalyticsInstallIdKey));
    ASSERT_NE(kept.get(), nullptr);
    EXPECT_EQ(kept->value->ToUtf8(), id);

    Game::SaveData::SetInt(sr::Str(Game::SaveKeys::AgeGateAgeKey), 1);
    AnalyticsManager::LogProfile();
    EXPECT_EQ(TakeRecorded(Game::EventAnalyticsService::properties), (std::vector<std::string>{"restrictionProperty=1"}));
    EXPECT_EQ(TakeRecorded(Game::NativeAnalytics::customKeys), (std::vector<std::string>{"restrictionProperty=1"}));
    const auto parameters = nlohmann::json::parse(TakeRecorded(Game::EventAnalyticsService::events)[0])["parameters"];
    EXPECT_EQ(parameters["deviceId"], id);  // the same install
    EXPECT_EQ(parameters["restriction"], 1);
}

// The profile's time reads the same whatever culture the device uses.
TEST_F(AnalyticsProfileTest, TheProfilesTimeIsWrittenInTheInvariantCulture) {
    using System::Globalization::CultureInfo;
    const auto culture = CultureInfo::get_CurrentCulture();
    sr::SetUtcNowSource([] { return System::DateTime(2026, 1, 1, 12, 0, 0).ticks; });
    for (const char* name : {"en-US", "de-DE"}) {
        CultureInfo::set_CurrentCulture(CultureInfo::GetCultureInfo(name).get());
        AnalyticsManager::LogProfile();
        TakeRecorded(Game::NativeAnalytics::logged);
        const auto parameters = nlohmann::json::parse(TakeRecorded(Game::EventAnalyticsService::events)[0])["parameters"];
        EXPECT_EQ(parameters["utcTime"], "01/01/2026 12:00:00") << name;
    }
    CultureInfo::set_CurrentCulture(culture.get());
    sr::SetUtcNowSource(nullptr);
}

TEST_F(AnalyticsProfileTest, ASocialLoginWithoutAUserIdSendsNothingAndOneWithItCountsTheFriendsReply) {
    const sr::Ref<Game::PluginServiceManager> service = Game::PluginServiceManager::get_Instance();
    AnalyticsManager::LogSocialLogin();
    EXPECT_TRUE(TakeRecorded(Game::NativeAnalytics::logged).empty());
    EXPECT_EQ(service->requests, 0);

    // The manager's reply: the signed-in player's friends on the network.
    auto friends = Game::SocialLocalUser::TextList::New();
    friends->Add(sr::Str("f1"));
    friends->Add(sr::Str("f2"));
    Game::SocialLocalUser::get_Current()->SetSocialUser(sr::Str("u7"), sr::Str("Una"));
    Game::SocialLocalUser::get_Current()->SetSocialLoggedIn(true, friends);
    AnalyticsManager::LogSocialLogin();
    EXPECT_EQ(TakeRecorded(Game::NativeAnalytics::logged), (std::vector<std::string>{"SocialLogin(userId=u7,FirstTimeText=1)"}));
    EXPECT_EQ(service->requests, 1);
    EXPECT_EQ(service->lastHandler, nullptr);  // answered: nothing waits
    const std::vector<std::string> events = TakeRecorded(Game::EventAnalyticsService::events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(events[0])["parameters"]["replyCount"], 2) << events[0];
    // A reply without its list counts none.
    AnalyticsManager::OnSocialReply(nullptr);
    EXPECT_EQ(nlohmann::json::parse(TakeRecorded(Game::EventAnalyticsService::events)[0])["parameters"]["replyCount"], 0);
}

TEST_F(AnalyticsProfileTest, ScreenInfoReadsTheVisitCounterNeverTheExtraTextAndMenusWaitForTheSaveData) {
    AnalyticsManager::LogScreenInfo("AgeGate", "ignored", "2001-02-03");
    AnalyticsManager::LogMenuAction(3, 1);
    EXPECT_TRUE(TakeRecorded(Game::NativeAnalytics::logged).empty());

    Game::SaveData::isLoaded = true;
    Game::SaveData::SetInt(sr::Str(Game::SaveKeys::ScreenCounterKey), 4);
    AnalyticsManager::LogScreenInfo("AgeGate", "ignored", "2001-02-03");
    AnalyticsManager::LogScreenInfo("AgeGate", "ignored", "2001-02-03");
    AnalyticsManager::LogMenuAction(3, 1);
    const std::string info = "ScreenInfo(screenName=AgeGate,stat77Div10=0,screenCount=4)";
    EXPECT_EQ(TakeRecorded(Game::NativeAnalytics::logged),
              (std::vector<std::string>{info, info,
                                        "MenuAction(menuItem=3,menuValue=1,menuCounter=0,stat73=0,stat77Div10=0,"
                                        "stat0=0,floatStat0=0,stat87=0,stat90=0)"}));
    EXPECT_EQ(TakeRecorded(Game::NativeAnalytics::customKeys)[0], "restrictionProperty=-1");
}

}  // namespace
}  // namespace gametest
