// The settings notice: shown once per save data for a listed group number,
// never for an unlisted one, and not recorded while the item list is empty.
#include <gtest/gtest.h>

#include <string>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/SettingsVersionNotice.h"
#include "Game/Store/StoreNames.h"
#include "tests/Game/PromptTestSupport.h"

namespace gametest {
namespace {
namespace versionnotice {

class SettingsVersionNoticeTest : public PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        Game::SaveData::Clear();
        Game::SaveData::isLoaded = true;
        Add<Game::SettingsVersionNotice>(Make("Notice"));
    }
    void TearDown() override {
        Game::GameConfig::PrimarySections = nullptr;
        PromptTest::TearDown();
    }
    static void Config(const std::string& items) {
        Game::GameConfig::PrimarySections = Game::ConfigParser::Parse(
            sr::Str("section = SettingsNotice\n{\ngroup0 = 7\ngroup1 = 9\n}\nsection = SettingsNoticeItems\n{\n" + items + "}\n"));
        Game::GameConfig::LoadState = Game::GameConfig::kLoaded;
    }
    static void Checkpoint() { Game::EventBus::Send<Game::Events::ProgressCheckpoint>(); }
    static int Shown() { return Game::SaveData::get_Root()->GetInt(sr::Str(Game::SaveKeys::SettingsNoticeShownCountKey), 0); }
};

TEST_F(SettingsVersionNoticeTest, AListedGroupIsShownOnceAndRemembered) {
    Config("item0 = coins_small\n");
    Settings("")->Flags = 9;
    Checkpoint();
    ASSERT_EQ(Shown(), 1);
    EXPECT_EQ(Game::SaveData::get_Root()->GetString(sr::Str("SettingsNoticeShown0"))->ToUtf8(), "9");
    Checkpoint();
    EXPECT_EQ(Shown(), 1);
}

TEST_F(SettingsVersionNoticeTest, AnUnlistedGroupOrNoItemsRecordsNothing) {
    Config("item0 = coins_small\n");
    Settings("")->Flags = 8;
    Checkpoint();
    EXPECT_EQ(Shown(), 0);
    Config("");
    Settings("")->Flags = 7;
    Checkpoint();
    Checkpoint();
    EXPECT_EQ(Shown(), 0);
}

}  // namespace versionnotice
}  // namespace
}  // namespace gametest
