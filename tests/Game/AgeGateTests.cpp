// The age gate: the age on a date, the country list, the four saved
// entries of an answer and what an answer sends, the recent window, the
// prompt policy and the configuration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Online/AgeGate/AgeGate.h"
#include "ScriptAPI/Transform.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreNames.h"
#include "Game/Store/StoreServices.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::AgeGate;
using System::DateTime;

TEST(AgeGateAge, TheAgeCountsFromTheBirthdayAndA29FebruaryCountsOn28February) {
    struct Case {
        DateTime birth, today;
        int32_t age;
    };
    const Case cases[] = {
        {DateTime(2013, 6, 15), DateTime(2026, 6, 15), 13},  // exactly 13 years before today
        {DateTime(2013, 6, 16), DateTime(2026, 6, 15), 12},  // 13 years before tomorrow
        {DateTime(2012, 2, 29), DateTime(2025, 2, 28), 13},  // a 29 February in another year
        {DateTime(2012, 2, 29), DateTime(2025, 2, 27), 12},
        {DateTime(2012, 2, 29), DateTime(2024, 2, 29), 12},  // a leap year has its own day
        {DateTime(2012, 2, 29), DateTime(2024, 2, 28), 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AgeGate::AgeOn(c.birth, c.today), c.age) << c.birth.get_Year() << " " << c.today.get_Day();
}

class AgeGateTest : public GameTest {
protected:
    void SetUp() override {
        restrictions = Add<Game::FeatureRestrictions>(Make("Restrictions"));
        gate = Add<AgeGate>(Make("AgeGate"));
    }
    std::string Saved(std::string_view key) {
        const auto entry = Game::SaveData::FindEntry(Game::SaveData::Entries(), sr::Str(key));
        return entry.get() == nullptr ? "?" : entry->value->ToUtf8();
    }
    sr::Ref<Game::FeatureRestrictions> restrictions;
    sr::Ref<AgeGate> gate;
};

TEST_F(AgeGateTest, AListedCountryInAnyCaseTurnsTheDefaultOver) {
    gate->CountryList = sr::Str("de;FR gb'us");
    struct Case {
        bool byDefault;
        std::string country;
        bool enabled;
    };
    const Case cases[] = {{false, "GB", true}, {false, "fr", true}, {false, "it", false},
                          {true, "Us", false}, {true, "it", true}};
    for (const Case& c : cases) {
        gate->EnabledByDefault = c.byDefault;
        gate->ApplyCountryList(c.country);
        EXPECT_EQ(gate->GateEnabled, c.enabled) << c.byDefault << " " << c.country;
    }
}

TEST_F(AgeGateTest, AnAnswerIsSavedOnlyOnceTheSaveDataLoadedButTheRestrictionAlwaysFollows) {
    gate->AnswerOldEnough(false);  // the save data has not loaded
    EXPECT_EQ(Saved(Game::SaveKeys::AgeGatePassedKey), "?");
    EXPECT_TRUE(Game::FeatureRestrictions::get_RestrictionsEnabled());
    gate->AnswerOldEnough(true);
    EXPECT_FALSE(Game::FeatureRestrictions::get_RestrictionsEnabled());
    EXPECT_FALSE(AgeGate::get_IsAnswered());
    EXPECT_EQ(AgeGate::get_SavedAge(), -1);

    Game::SaveData::isLoaded = true;
    gate->AnswerOldEnough(true);
    EXPECT_EQ(Saved(Game::SaveKeys::AgeGatePassedKey), "True");
    EXPECT_EQ(Saved(Game::SaveKeys::AgeGateAgeKey), "0");
    EXPECT_EQ(Saved(Game::SaveKeys::AgeGateTextKey), "S0");
    EXPECT_NE(Saved(Game::SaveKeys::AgeGateAnsweredAtKey), "?");
    EXPECT_TRUE(AgeGate::get_IsAnswered() && AgeGate::get_WasPassed());
    EXPECT_TRUE(gate->AnsweredRecently());
    EXPECT_EQ(Game::NativeAnalytics::logged.get(), nullptr);  // a yes/no answer sends nothing

    // A birth date sends its kind without the date; the restriction follows.
    gate->AnswerBirthDate(DateTime::get_Today().AddYears(-12));
    EXPECT_TRUE(Game::FeatureRestrictions::get_RestrictionsEnabled());
    EXPECT_EQ(AgeGate::get_SavedAge(), 12);
    ASSERT_NE(Game::NativeAnalytics::logged.get(), nullptr);
    EXPECT_EQ((*Game::NativeAnalytics::logged)[0]->ToUtf8(), "AgeGate(K1=E1,K4=0,K6=0)");

    AgeGate::ClearAnswer();  // the age and source stay
    EXPECT_FALSE(AgeGate::get_IsAnswered());
    EXPECT_EQ(AgeGate::get_SavedAge(), 12);
    EXPECT_FALSE(gate->AnsweredRecently());
}

TEST_F(AgeGateTest, TheKeptAnswerFollowsEveryChangeOfTheStore) {
    Game::SaveData::isLoaded = true;
    struct Case {
        const char* what;
        void (*change)();
    } cases[] = {
        {"nothing saved", [] {}},
        {"another key", [] { Game::SaveData::SetInt(sr::Str("Other"), 3); }},
        {"answered", [] { AgeGate::get_Instance()->AnswerOldEnough(true); }},
        {"the answer cleared", [] { AgeGate::ClearAnswer(); }},
        {"the key set directly", [] { Game::SaveData::SetBool(sr::Str(Game::SaveKeys::AgeGatePassedKey), false); }},
        {"the store emptied", [] { Game::SaveData::Clear(); }},
        {"another list with the key", [] {
             auto list = Game::SaveDataEntryList::New();
             list->Add(sr::New<Game::SaveDataEntry>(sr::Str(Game::SaveKeys::AgeGatePassedKey), sr::Str("True")));
             Game::SaveData::get_Root()->set_Entries(list);
         }},
        {"back to the store's list", [] { Game::SaveData::get_Root()->set_Entries(Game::SaveData::entries); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(AgeGate::get_IsAnswered(),
                  Game::SaveData::get_Root()->HasKey(sr::Str(Game::SaveKeys::AgeGatePassedKey)))
            << c.what;
        EXPECT_EQ(AgeGate::get_IsAnswered(), AgeGate::get_IsAnswered()) << c.what;
    }
}

TEST_F(AgeGateTest, AnAnswerIsRecentForTheWindowsMinutesAndAnUnreadableTimeNever) {
    Game::SaveData::isLoaded = true;
    const sr::Ref<System::String> key = sr::Str(Game::SaveKeys::AgeGateAnsweredAtKey);
    for (const auto [minutesAgo, recent] : {std::pair{119.0, true}, {121.0, false}}) {
        Game::SaveData::SetDateTime(key, DateTime::get_Now().AddMinutes(-minutesAgo));
        EXPECT_EQ(gate->AnsweredRecently(), recent) << minutesAgo;
    }
    Game::SaveData::SetString(key, sr::Str("yesterday"));
    EXPECT_FALSE(gate->AnsweredRecently());
}

TEST_F(AgeGateTest, ThePromptPolicyTakesOnlyValuesBelowItsCountAndTheFirstMenuPromptsOnce) {
    for (const auto [value, kept] : {std::pair{2, 0}, {1, 1}, {-1, -1}}) {
        gate->SetPromptPolicy(value);
        EXPECT_EQ(gate->PromptPolicy, kept) << value;
    }
    // The gate's screen under the menus: asked while it shows, it is not
    // asked again.
    const auto menus = Make("Menus");
    const auto manager = Add<Game::MenuScreenManager>(menus);
    manager->SendMessage(sr::Str("Start"));  // no frames in this test
    const auto screen = Make("AgeGateScreen");
    screen->get_transform()->SetParent(menus->get_transform(), false);
    const auto content = Make("Content");
    content->get_transform()->SetParent(screen->get_transform(), false);
    Add<Game::AnimatedPanel>(screen)->panelObject = content;
    gate->PromptPolicy = 0;
    gate->PromptAtFirstMenu();
    gate->PromptAtFirstMenu();
    EXPECT_TRUE(Game::AgeGateScreen::get_IsShowing());
    EXPECT_EQ(manager->QueuedCount(), 1);
    Game::AgeGateScreen::MarkClosed();
    gate->GateEnabled = false;
    gate->PromptAtFirstMenu();
    EXPECT_EQ(manager->QueuedCount(), 1);
    EXPECT_TRUE(MethodsFoundByName(AgeGate::StaticClass(),
                                   {BusHandler("SettingsLoaded"), BusHandler("ConfigLoaded"), BusHandler("SaveRequested"),
                                    BusHandler("GameFlowStateSettled")}));
}

TEST_F(AgeGateTest, AGateOffForTheDeviceIsSettledAndThePluginsGetEveryFeatureUnrestricted) {
    Game::SaveData::isLoaded = true;
    auto entry = sr::New<Game::FeatureEntry>();
    entry->name = sr::Str("Adverts");
    entry->id = 3;  // blocked as authored
    restrictions->features->Add(entry);
    const auto nativeCalls = [] {
        std::vector<std::string> calls;
        if (Game::NativeFeatureBinding::calls.get() != nullptr)
            for (const auto& call : *Game::NativeFeatureBinding::calls) calls.push_back(call->ToUtf8());
        Game::NativeFeatureBinding::calls = nullptr;
        return calls;
    };
    // Not settled before the country has decided, whatever the gate holds.
    gate->GateEnabled = false;
    EXPECT_FALSE(Game::AnalyticsManager::HasAgeGateAnswer());
    // The country list puts the gate on: nothing is settled, nothing sent.
    gate->EnabledByDefault = false;
    gate->CountryList = sr::Str(std::string(AgeGate::GetDeviceCountryCode()->ToUtf8()) + ";zz");
    gate->RefreshCountry();
    EXPECT_TRUE(gate->GateEnabled);
    EXPECT_FALSE(Game::AnalyticsManager::HasAgeGateAnswer());
    EXPECT_TRUE(nativeCalls().empty());
    EXPECT_TRUE(Game::FeatureRestrictions::IsFeatureBlocked(3));
    // Off for the device: no question, no answer saved, every feature goes
    // to the plug-ins unrestricted.
    gate->CountryList = sr::Str("zz");
    gate->RefreshCountry();
    EXPECT_FALSE(gate->GateEnabled);
    EXPECT_FALSE(AgeGate::get_IsAnswered());
    EXPECT_TRUE(Game::AnalyticsManager::HasAgeGateAnswer());
    EXPECT_FALSE(Game::FeatureRestrictions::IsFeatureBlocked(3));
    EXPECT_EQ(nativeCalls(), std::vector<std::string>{"Adverts=0"});
    EXPECT_FALSE(Game::AgeGateScreen::get_IsShowing());
    // A gate the configuration turns on again waits for its answer.
    gate->GateEnabled = true;
    EXPECT_FALSE(Game::AnalyticsManager::HasAgeGateAnswer());
    gate->AnswerOldEnough(true);
    EXPECT_TRUE(Game::AnalyticsManager::HasAgeGateAnswer());
}

class AgeGateConfigTest : public GameFrameTest {};

TEST_F(AgeGateConfigTest, TheConfigurationSetsTheThreeValuesAndAMissingOrUnreadableOneKeepsItsValue) {
    Add<Game::FeatureRestrictions>(Make("Restrictions"));
    const auto gate = Add<AgeGate>(Make("AgeGate"));
    Frame();  // the gate registers as it starts
    struct Case {
        const char* section;
        bool enabled;
        int32_t minimum;
        float minutes;
    };
    const Case cases[] = {
        {"GateEnabled = false\nMinimumAge = 16\nRecentMinutes = 30\n", false, 16, 30.f},
        {"MinimumAge = old\nRecentMinutes = 45\n", false, 16, 45.f},  // the rest as before
        {"GateEnabled = true\n", true, 16, 45.f},
    };
    for (const Case& c : cases) {
        Game::GameConfig::PrimarySections =
            Game::ConfigParser::Parse(sr::Str(std::string("section = AgeGate\n{\n") + c.section + "}\n"));
        Game::GameConfig::LoadState = Game::GameConfig::kLoaded;
        Game::EventBus::Send<Game::Events::ConfigLoaded>();
        EXPECT_EQ(gate->GateEnabled, c.enabled) << c.section;
        EXPECT_EQ(gate->MinimumAge, c.minimum) << c.section;
        EXPECT_EQ(gate->RecentMinutes, c.minutes) << c.section;
    }
    // No answer: the restrictions follow the gate.
    EXPECT_TRUE(Game::FeatureRestrictions::get_RestrictionsEnabled());
}

// The first menu's country list decides the gate however late the
// configuration arrives: one that comes after it (its server slow) ends
// where one that came before it would.
TEST_F(AgeGateConfigTest, AConfigurationAfterTheCountryListEndsWhereOneBeforeItWould) {
    Add<Game::FeatureRestrictions>(Make("Restrictions"));
    const auto gate = Add<AgeGate>(Make("AgeGate"));
    Frame();
    const auto loadConfig = [] {
        Game::GameConfig::PrimarySections =
            Game::ConfigParser::Parse(sr::Str("section = AgeGate\n{\nGateEnabled = true\nMinimumAge = 13\n}\n"));
        Game::GameConfig::LoadState = Game::GameConfig::kLoaded;
        Game::EventBus::Send<Game::Events::ConfigLoaded>();
    };
    gate->EnabledByDefault = false;
    gate->CountryList = sr::Str("zz");  // not the device's country: the gate is off for it
    for (bool configFirst : {true, false}) {
        if (configFirst) loadConfig();
        gate->RefreshCountry();
        if (!configFirst) loadConfig();
        EXPECT_FALSE(gate->GateEnabled) << configFirst;
        EXPECT_EQ(gate->MinimumAge, 13) << configFirst;
        EXPECT_TRUE(Game::AnalyticsManager::HasAgeGateAnswer()) << configFirst;
        EXPECT_FALSE(Game::FeatureRestrictions::get_RestrictionsEnabled()) << configFirst;
    }
}

}  // namespace
}  // namespace gametest
