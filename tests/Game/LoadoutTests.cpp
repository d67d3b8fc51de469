// The loadout: the fixed pattern of the row 15 boost and its draws, the
// three slots a boost takes one unit of the character's for, the store's
// own slots by index, the levels the configuration gives and the empty
// slots of every announced flow state.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Boosts/Loadout.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Online/WebRequest.h"
#include "Platform/ScriptRuntime/Box.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest::loadout {
namespace {

using Game::Loadout;

class LoadoutTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Loadout::ClearEquipped();
        for (int32_t i = 0; i < Loadout::kSlots; ++i) Loadout::ClearSecondary(i);
        character = Game::CharacterSelection::get_CurrentCharacter();
    }
    void TearDown() override {
        Loadout::ClearEquipped();
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    sr::Ref<Loadout> Live() {
        auto loadout = Add<Loadout>(Make("Loadout"));
        Frame();  // Start
        return loadout;
    }
    static std::vector<int32_t> Slots() {
        const auto slots = Loadout::GetSlots();
        return {(*slots)[0], (*slots)[1], (*slots)[2]};
    }
    int32_t character = 0;
};

TEST_F(LoadoutTest, ThePatternSpreadsItsHitsEvenlyAndEndsEvenWhenEveryEntryIsAHit) {
    auto loadout = Live();
    // The order the entries are set in: every 29th, the next free one past a taken one.
    const std::vector<int32_t> expected = {3, 32, 61, 90, 19, 48};
    int32_t hits = 0;
    for (int32_t i = 0; i < 100; ++i) hits += (*loadout->pattern)[i];
    EXPECT_EQ(hits, 20);
    for (int32_t at : expected) EXPECT_TRUE((*loadout->pattern)[at]) << at;
    EXPECT_FALSE((*loadout->pattern)[1]);
    for (int32_t asked : {99, 100, 150}) {
        loadout->patternHits = asked;
        loadout->BuildPattern();  // must come back
        hits = 0;
        for (int32_t i = 0; i < 100; ++i) hits += (*loadout->pattern)[i];
        EXPECT_EQ(hits, std::min(asked, 100)) << asked;
    }
}

TEST_F(LoadoutTest, TheChanceDrawsOnlyWithRow15EquippedAndReadsTheNextEntry) {
    auto loadout = Live();
    EXPECT_FALSE(Loadout::DrawRow15Chance());
    EXPECT_EQ(loadout->patternCounter, 0);
    Game::PowerupGenerator::ChangeCount(15, character, 1, true);
    ASSERT_EQ(Loadout::TryEquip(15), 0);
    EXPECT_FALSE(Loadout::DrawRow15Chance());  // entry 1
    EXPECT_FALSE(Loadout::DrawRow15Chance());  // entry 2
    EXPECT_TRUE(Loadout::DrawRow15Chance());   // entry 3
    int32_t hits = 1;
    for (int32_t i = 3; i < 103; ++i) hits += Loadout::DrawRow15Chance();
    EXPECT_EQ(hits, 21);  // 20 in every 100, and entry 3 again
    // A new flow state: nothing equipped, the pattern from its start.
    Game::EventBus::Send<Game::Events::GameFlowStateSettled>(Game::GameFlowState::Playing);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(loadout->patternCounter, 0);
}

TEST_F(LoadoutTest, EquippingSpendsAUnitTakesTheFirstFreeSlotAndAFourthLeavesTheTableAlone) {
    for (int32_t row = 11; row <= 15; ++row) Game::PowerupGenerator::ChangeCount(row, character, 2, true);
    Game::PowerupGenerator::ChangeCount(12, character, 0, true);
    EXPECT_EQ(Loadout::TryEquip(10), -1);  // no boost
    EXPECT_EQ(Loadout::TryEquip(12), -1);  // none owned
    EXPECT_EQ(Loadout::TryEquip(11), 0);
    EXPECT_EQ(Loadout::TryEquip(11), 1);
    EXPECT_EQ(Loadout::TryEquip(14), 2);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{11, 11, 14}));
    EXPECT_EQ(Game::PowerupGenerator::GetCount(11, character), 0);
    EXPECT_EQ(Loadout::TryEquip(13), -1);
    EXPECT_EQ(Game::PowerupGenerator::GetCount(13, character), 2);
    EXPECT_EQ(Loadout::EquippedCount(), 3);
    EXPECT_TRUE(Loadout::IsEquipped(14));
    EXPECT_FALSE(Loadout::IsEquipped(13));
}

TEST_F(LoadoutTest, TheStoresSlotsTakeOnlyTheIndicesZeroToTwo) {
    for (int32_t index : {-1, 3}) Loadout::SetSecondary(index, 12);
    EXPECT_EQ(Loadout::SecondaryCount(), 0);
    Loadout::SetSecondary(2, 13);
    EXPECT_EQ(Loadout::SecondaryIndexOf(13), 2);
    Loadout::ClearSecondary(-1);
    EXPECT_TRUE(Loadout::IsSecondary(13));
    Loadout::ClearSecondary(2);
    EXPECT_FALSE(Loadout::IsSecondary(13));
}

TEST_F(LoadoutTest, TheLevelsComeFromTheConfigurationAndNoneIsBelowOne) {
    EXPECT_TRUE(MethodsFoundByName(Loadout::StaticClass(), {BusHandler(std::string(Game::EventName(Game::Events::GameFlowStateSettled))),
                                                            BusHandler(std::string(Game::EventName(Game::Events::LevelReady)))}));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("loadout-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "primary.txt") << "section = Tuning\n{\nBoostLevelRow12 = 3\nBoostLevelRow14 = 0\n"
                                             "BoostLevelRow15 = -2\n}\n";
    Game::WebRequest::SetUrl(Game::GameConfig::kPrimaryUrlEntry, sr::Str("file://" + (folder / "primary.txt").string()));
    Game::WebRequest::SetUrl(Game::GameConfig::kFallbackUrlEntry, sr::Str("file://" + (folder / "none.txt").string()));
    Game::SaveData::isLoaded = true;
    Game::GameSettings::settingsReady = true;
    Add<Game::GameConfig>(Make("Config"));
    Game::GameConfig::Reload();
    ASSERT_TRUE(FramesUntil([] { return Game::GameConfig::get_Flag(); }));
    auto loadout = Live();
    Game::EventBus::Send<Game::Events::LevelReady>();
    struct Case {
        int32_t row, level;
    };
    for (const Case& c : {Case{11, 1}, Case{12, 3}, Case{13, 1}, Case{14, 1}, Case{15, 1}})
        EXPECT_EQ(Loadout::GetLevel(c.row), c.level) << c.row;
    EXPECT_FLOAT_EQ(Loadout::GetRow12Value(), 6.f);
    EXPECT_EQ(Loadout::GetRow11Value(), 500);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gametest::loadout
