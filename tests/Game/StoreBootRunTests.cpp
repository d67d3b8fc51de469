// The store's managers in the game's content set, played by the player: the
// catalogue announces itself once, its ownership is re-read after the save
// load, the restrictions change after the configuration arrives, the server
// overrides are applied (the first document's values winning, a refused
// value named in the log), and the quality level chosen for the device is
// named. Then the build's check of the catalogue.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "tests/Game/GameRun.h"
#include "tests/Game/RunSummaryText.h"
#include "tests/Tools/DataBuilder/DataBuilderTestSupport.h"

namespace storeboot {
namespace {

using namespace databuilder_test;
using gamerun::SummaryList;
using gamerun::SummaryValue;

// The data builder on a source folder (the shared sources the game's own),
// writing into the folder's "bundle".
RunResult BuildData(const TempFolder& folder, const fs::path& source) {
    return RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --source " + Quote(source.string()) + " --shared " +
                      Quote(ORVAN_DATA_SOURCE_DIR) + " --out " + Quote((folder.Path() / "bundle" / "Data").string()) +
                      " --fonts " + Quote(ORVAN_FONT_DIR));
}

// The line (from 1) of a text's position.
int LineAt(const std::string& text, size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

TEST(StoreBoot, TheStoreStartsOnceReReadsOwnershipAndAppliesItsOverrides) {
    TempFolder folder("store-boot");
    const RunResult run = gamerun::PlayGame(folder.Path(), 60);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Script error"), std::string::npos) << run.output;
    const std::string summary = ReadText(folder.Path() / "summary.json");
    // The ownership is re-read as the store starts and again once the
    // character unlocks are rebuilt from the loaded save. The restrictions
    // change with the configuration, then as the age gate sets them at the
    // configuration's load and at the first menu.
    EXPECT_EQ(SummaryList(summary, "store events"),
              (std::vector<std::string>{"StoreReady", "StoreOwnershipRefreshed", "StoreOwnershipRefreshed", "ConfigLoaded",
                                        "FeatureRestrictionsChanged", "FeatureRestrictionsChanged",
                                        "FeatureRestrictionsChanged"}))
        << summary;
    EXPECT_EQ(SummaryValue(summary, "store overrides"), "\"applied\"") << summary;
    // pack_a's variant: a sale at the first document's 75 keeps 100 beside
    // it; the second document's global factor 1.5 on its amount 60.
    EXPECT_EQ(SummaryValue(summary, "store sample"), "\"pack_b 100/75 x90\"") << summary;
    EXPECT_EQ(SummaryValue(summary, "store quality level"), "\"Simple\"") << summary;
    EXPECT_NE(run.output.find("QualityLevelSelector: quality level 2 'Simple' for device bit 4096"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("StoreOverrides: refused key 'price' = '-5' of section 'storeitem'"), std::string::npos)
        << run.output;
}

// Faults in the catalogue fail the build at the store's line, a reward of
// the character no load restores at its table's.
TEST(StoreBoot, TheBuildRefusesAnInconsistentCatalogue) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {R"("id": "pack_a")", R"("id": "Pack B")", "two enabled items have the id 'pack_b'"},
        {R"("contentsExclusive": [0, 1])", R"("contentsExclusive": [0])", "has 2 contents but 1 exclusive marks"},
        {R"(["headstart", "character_05"])", R"(["headstart", "character_06"])",
         "contains 'character_06', which no enabled item is"},
        {R"("character": 5, "flags": 2)", R"("character": 5, "flags": 0)",
         "character item 'character_05' is not kept in the owned list"},
        {R"("character": 5, "flags": 2)", R"("character": 6, "flags": 2)",
         "character item 'character_05' of character 6 is not named 'character_06'"},
        {R"("levels": { "prices": [30, 0, 0, 0, 0, 0, 0] })", R"("levels": { "prices": [30, 0, 0, 0, 0, 0, 0, 0] })",
         "has level arrays of unequal lengths (8, 7, 7)"},
        // An upgrade's later levels are all priced.
        {R"("prices": [0, 500, 1000, 2000, 4000, 8000, 16000], "currencies": [0, 0, 0, 0, 1, 0, 0] })",
         R"("prices": [0, 500, 1000, 2000, 4000, 0, 0], "currencies": [0, 0, 0, 0, 1, 0, 0] })",
         "upgrade 'runner_magnet' sells its level 5 for nothing"},
        // Every character's upgrades tab lists the rows the default one's does.
        {R"("character": 7, "kind": 2, "currency": 0, "upgradeRow": 1)", R"("character": 7, "kind": 2, "currency": 0, "upgradeRow": 3)",
         "character 7 has no upgrade of row 1, which the default character has"},
        // Character 11 is never restored by a load: no reward table may grant it.
        {R"("bonusCharacters": [5, 7])", R"("bonusCharacters": [5, 11])",
         "the DailyRewardTable's bonusCharacters hold character 11"},
        {R"({ "itemId": "character_05", "isSpecial": 1 })", R"({ "itemId": "Character_11", "isSpecial": 1 })",
         "the DailyLoginRewards's entries grant 'character_11', character 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempFolder folder("store-catalogue-check");
        const fs::path source = folder.Path() / "source";
        fs::copy(fs::path(ORVAN_DATA_SOURCE_DIR) / "Game", source, fs::copy_options::recursive);
        std::string level = ReadText(source / "level0.json");
        const size_t at = level.find(c.from);
        ASSERT_NE(at, std::string::npos);
        level.replace(at, std::string(c.from).size(), c.to);
        folder.Write("source/level0.json", level);
        const RunResult built = BuildData(folder, source);
        EXPECT_EQ(built.status, 1) << built.output;
        EXPECT_NE(built.output.find("level0.json"), std::string::npos) << built.output;
        EXPECT_NE(built.output.find(c.message), std::string::npos) << built.output;
    }
}


// A content pack whose reward names no item of the catalogue is refused at
// its line: the store's lookups of the pack's boots, mapped to that reward,
// would find nothing.
TEST(StoreBoot, TheBuildRefusesAPackRewardThatNoStoreItemIs) {
    TempFolder folder("store-pack-check");
    const fs::path source = folder.Path() / "source";
    fs::copy(fs::path(ORVAN_DATA_SOURCE_DIR) / "Game", source, fs::copy_options::recursive);
    std::string pack = ReadText(source / "Raw" / "Bundles" / "demo.txt");
    const std::string from = "Rewards = CatalogueItem_spring_boots%";
    const size_t at = pack.find(from);
    ASSERT_NE(at, std::string::npos);
    const int line = LineAt(pack, at);
    pack.replace(at, from.size(), "Rewards = CatalogueItem_spring_bots%");
    folder.Write("source/Raw/Bundles/demo.txt", pack);
    const RunResult built = BuildData(folder, source);
    EXPECT_EQ(built.status, 1) << built.output;
    EXPECT_NE(built.output.find("Raw/Bundles/demo.txt:" + std::to_string(line) +
                                ": the check \"content pack items\" refuses Raw/Bundles/demo.txt: the pack's Rewards "
                                "name 'spring_bots', which no enabled store item is"),
              std::string::npos)
        << built.output;
}

// The game server's packs are built without the store: what the game would
// drop or refuse of a pack's lists is refused at the build, at its line of
// the descriptor (the crew pack's offer items; a reward step added).
TEST(StoreBoot, TheBuildRefusesAServerPacksUnreadableItemsAndRewardSteps) {
    struct Case {
        const char* to;
        const char* message;
    };
    const std::string from = "CatalogueItem_character_15|";
    const Case cases[] = {
        {"character_15|", "the pack's Items part 'character_15' names no item source (CatalogueItem_ or ScriptedItem_)"},
        {"CatalogueItem_character_20|", "the pack's Items name 'character_20', which is no character's item"},
        {"CatalogueItem_character_5|", "the pack's Items name 'character_5', which is no character's item"},
    };
    const std::string rewardLine = "Rewards = ";
    const Case steps[] = {
        {"CatalogueItem_character_16%50", "the pack's Rewards step 'CatalogueItem_character_16%50' is not item%percent%bonus"},
        {"CatalogueItem_character_16%150%-1", "the pack's Rewards step 'CatalogueItem_character_16%150%-1' has no percent from 0 to 100"},
        {"CatalogueItem_character_16%-5%-1", "the pack's Rewards step 'CatalogueItem_character_16%-5%-1' has no percent from 0 to 100"},
        {"CatalogueItem_character_16%50%x", "the pack's Rewards step 'CatalogueItem_character_16%50%x' has no whole bonus"},
    };
    const auto refused = [](const std::string& pack, int line, const std::string& message) {
        TempFolder folder("server-pack-check");
        const fs::path source = folder.Path() / "source";
        fs::copy(fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Online", source, fs::copy_options::recursive);
        folder.Write("source/Raw/packs/crew.txt", pack);
        const RunResult built = BuildData(folder, source);
        EXPECT_EQ(built.status, 1) << built.output;
        EXPECT_NE(built.output.find("Raw/packs/crew.txt:" + std::to_string(line) +
                                    ": the check \"content pack items\" refuses Raw/packs/crew.txt: " + message),
                  std::string::npos)
            << built.output;
    };
    const std::string shipped = ReadText(fs::path(ORVAN_DATA_SOURCE_DIR) / "Game" / "Online" / "Raw" / "packs" / "crew.txt");
    const size_t items = shipped.find(from);
    ASSERT_NE(items, std::string::npos);
    const int itemsLine = LineAt(shipped, items);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string pack = shipped;
        pack.replace(items, from.size(), c.to);
        refused(pack, itemsLine, c.message);
    }
    // A Rewards line after the Items line.
    const size_t next = shipped.find('\n', items) + 1;
    for (const Case& c : steps) {
        SCOPED_TRACE(c.message);
        std::string pack = shipped;
        pack.insert(next, "    " + rewardLine + "CatalogueItem_character_17%25%-1|" + c.to + "\n");
        refused(pack, itemsLine + 1, c.message);
    }
}
}  // namespace
}  // namespace storeboot
