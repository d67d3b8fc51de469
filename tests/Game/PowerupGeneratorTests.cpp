// The upgrade table: levels bounded by the catalogue, counts shared across
// characters, the rows' save texts and their loading and merging, and the
// ring bonus by the run's ring rate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Progress/RunStats.h"
#include "Game/Boosts/Loadout.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Boosts/UpgradeCountLabels.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Texts/NumberFormatter.h"
#include "Kits/Panelkit/UILabel.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/StoreTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace {

using Game::PowerupGenerator;
using Game::UpgradeLevelTable;

class UpgradeEvents : public System::Object {
    SR_CLASS(UpgradeEvents, System::Object);

public:
    std::vector<int32_t> levels, counts;

private:
    SR_METHOD(OnUpgradeLevelChanged);
    SR_METHOD(OnUpgradeCountChanged);
    void OnUpgradeLevelChanged(int32_t row) { levels.push_back(row); }
    void OnUpgradeCountChanged(int32_t row) { counts.push_back(row); }
};

class PowerupGeneratorTest : gametest::TestClassesOf<UpgradeEvents>, public gametest::StoreTest {
protected:
    void SetUp() override {
        gametest::StoreTest::SetUp();
        events = sr::New<UpgradeEvents>();
        for (const char* name : {"UpgradeLevelChanged", "UpgradeCountChanged"})
            Game::EventBus::AddListener(sr::Str(name), sr::Ref<System::Object>(events));
    }
    // A per-character upgrade of the row with that many levels.
    static Item Upgrade(const char* id, int32_t row, int32_t character, int32_t levels) {
        Item item = NewItem(id, Game::StoreItemKind::Upgrade);
        item->upgradeRow = row;
        item->character = character;
        item->levels->Resize(levels);
        return item;
    }
    static sr::Ref<Game::SaveDataSection> Section(std::initializer_list<std::pair<const char*, const char*>> values) {
        auto entries = Game::SaveDataEntryList::New();
        for (const auto& [key, value] : values) entries->Add(sr::New<Game::SaveDataEntry>(sr::Str(key), sr::Str(value)));
        return sr::New<Game::SaveDataSection>(entries);
    }
    static std::vector<int32_t> Counts(int32_t row, int32_t characters) {
        std::vector<int32_t> counts;
        for (int32_t c = 0; c < characters; ++c) counts.push_back(PowerupGenerator::GetCount(row, c));
        return counts;
    }
    sr::Ref<UpgradeEvents> events;
};

TEST_F(PowerupGeneratorTest, LevelsStayWithinTheCataloguesAndOnlyARiseIsAnnounced) {
    MakeStore({Upgrade("magnet_0", 1, 0, 3), Upgrade("magnet_0_later", 1, 0, 4), Upgrade("shield_2", 9, 2, 2)});
    EXPECT_EQ(UpgradeLevelTable::GetLevelCount(1, 0), 4);  // the later item of a cell wins
    EXPECT_EQ(UpgradeLevelTable::GetLevelCount(9, 2), 2);
    EXPECT_EQ(UpgradeLevelTable::MaxLevelCount(), 4);
    // No level in the catalogue: -1, whatever is stored.
    PowerupGenerator::SetUpgradeLevel(5, 0, 4);
    EXPECT_EQ(PowerupGenerator::GetUpgradeLevel(5, 0), -1);

    PowerupGenerator::TryUpgrade(1, 0, 1);
    EXPECT_EQ(PowerupGenerator::GetUpgradeLevel(1, 0), 1);
    PowerupGenerator::TryUpgrade(1, 0, 5);  // past the top: the top
    EXPECT_EQ(PowerupGenerator::GetUpgradeLevel(1, 0), 3);
    PowerupGenerator::TryUpgrade(1, 0, 1);  // at the top: nothing
    PowerupGenerator::TryUpgrade(7, 0, 1);  // not an upgradable row
    EXPECT_EQ(PowerupGenerator::GetUpgradeLevelRaw(1, 0), 3);
    EXPECT_EQ(PowerupGenerator::GetUpgradeLevelRaw(7, 0), 0);
    EXPECT_EQ(events->levels, (std::vector<int32_t>{1, 1}));

    EXPECT_EQ(PowerupGenerator::MaxPowerupLevel(), 4);  // row 5 as stored
    EXPECT_FALSE(PowerupGenerator::AllPowerupsMaxed());
    int32_t lowest = -1;
    const auto rows = PowerupGenerator::LowestPowerupRows(lowest);
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(rows->get_Count(), 5);  // every powerup row has a character at 0
    EXPECT_EQ((*rows)[0], 1);
}

TEST_F(PowerupGeneratorTest, ASharedRowsCountChangesForEveryCharacterAndNeverGoesBelowZero) {
    const int32_t n = PowerupGenerator::get_CharacterCount();
    PowerupGenerator::ChangeCount(0, 3, 2, false);
    EXPECT_EQ(Counts(0, n), std::vector<int32_t>(size_t(n), 2));
    PowerupGenerator::ChangeCount(0, 3, -5, false);
    EXPECT_EQ(Counts(0, n), std::vector<int32_t>(size_t(n), 0));
    PowerupGenerator::ChangeCount(1, 3, 4, true);  // a character's own row
    PowerupGenerator::ChangeCount(1, 3, -2, true);
    EXPECT_EQ(PowerupGenerator::GetCount(1, 3), 0);
    PowerupGenerator::ChangeCount(1, 2, 4, true);
    EXPECT_EQ(PowerupGenerator::GetCount(1, 2), 4);
    EXPECT_EQ(PowerupGenerator::GetCount(1, 3), 0);
    for (int32_t row = 3; row <= 6; ++row) PowerupGenerator::ChangeCount(row, 0, 9, true);
    EXPECT_EQ(PowerupGenerator::GetCount(4, 0), 0);
    EXPECT_EQ(events->counts, (std::vector<int32_t>{0, 0, 1, 1, 1}));
}

TEST_F(PowerupGeneratorTest, RowsSaveAPairACharacterAndLoadForTheCharactersTheSaveKnew) {
    PowerupGenerator::Cell(1, 0) = Game::UpgradeCell{3, 1};
    PowerupGenerator::Cell(1, 1) = Game::UpgradeCell{0, 2};
    const std::string text = PowerupGenerator::RowText(1)->ToUtf8();
    EXPECT_EQ(text.rfind("3,1,0,2,0,0,", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 2 * PowerupGenerator::get_CharacterCount() - 1);

    PowerupGenerator::ResetAll();
    PowerupGenerator::Cell(2, 0) = Game::UpgradeCell{0, 6};  // no saved text: kept
    PowerupGenerator::Cell(9, 0) = Game::UpgradeCell{4, 4};  // a broken text: kept
    Game::CharacterUnlocks::Unlock(1);
    const int32_t added = PowerupGenerator::LoadRows(
        Section({{"Row01", "3,1,0,2"}, {"Row05", "5,2"}, {"Row09", "5,2,x"}, {"Row06", "7"}}), 2);
    EXPECT_EQ(added, PowerupGenerator::get_CharacterCount() - 2);
    const struct {
        int32_t row, character, count, level;
    } cells[] = {{1, 0, 3, 1}, {1, 1, 0, 2}, {1, 2, 0, 0},  // per character; a later one at zero
                 {5, 0, 5, 2}, {5, 1, 5, 2}, {5, 2, 0, 0},  // the single pair of the older form
                 {2, 0, 0, 6}, {9, 0, 4, 4}, {6, 0, 0, 0}};
    for (const auto& c : cells) {
        EXPECT_EQ(PowerupGenerator::GetCount(c.row, c.character), c.count) << c.row << " " << c.character;
        EXPECT_EQ(PowerupGenerator::GetUpgradeLevelRaw(c.row, c.character), c.level) << c.row << " " << c.character;
    }
}

TEST_F(PowerupGeneratorTest, TheFirstLoadSumsTheSharedCountsAndLaterOnesTakeTheLargestForNewCharacters) {
    const int32_t n = PowerupGenerator::get_CharacterCount();
    const auto seed = [] {
        PowerupGenerator::ResetAll();
        PowerupGenerator::Cell(7, 0).count = 3;
        PowerupGenerator::Cell(7, 1).count = 4;
        PowerupGenerator::Cell(1, 1).count = 4;  // not shared: left alone
    };
    seed();
    PowerupGenerator::MergeSharedRows(Section({}), 0);
    EXPECT_EQ(Counts(7, n), std::vector<int32_t>(size_t(n), 7));
    EXPECT_EQ(PowerupGenerator::GetCount(1, 0), 0);
    EXPECT_TRUE(Game::SaveData::get_Root()->GetBool(sr::Str("UpgradeRowsMerged")));

    seed();
    PowerupGenerator::MergeSharedRows(Section({{"UpgradeRowsMerged", "True"}}), 0);
    EXPECT_EQ(PowerupGenerator::GetCount(7, 2), 0);  // nobody new: as loaded
    PowerupGenerator::MergeSharedRows(Section({{"UpgradeRowsMerged", "True"}}), 1);
    EXPECT_EQ(Counts(7, n), std::vector<int32_t>(size_t(n), 4));

    // Saved counts whose sum passes the 32-bit range stop at its top.
    PowerupGenerator::ResetAll();
    PowerupGenerator::Cell(7, 0).count = INT32_MAX;
    PowerupGenerator::Cell(7, 1).count = INT32_MAX;
    PowerupGenerator::MergeSharedRows(Section({}), 0);
    EXPECT_EQ(Counts(7, n), std::vector<int32_t>(size_t(n), INT32_MAX));
}

TEST_F(PowerupGeneratorTest, TheRingBonusShrinksAsTheRingRateGrows) {
    const struct {
        float rate;
        int32_t bonus;
    } cases[] = {{0, 100}, {49.9f, 100}, {50, 50}, {99, 50}, {100, 20}, {129.9f, 20}, {130, 10}};
    for (const auto& c : cases) EXPECT_EQ(UpgradeLevelTable::RingBonusForRate(c.rate), c.bonus) << c.rate;
    const int32_t before = Game::PendingRingCounter::get_Pending();
    UpgradeLevelTable::GrantRingBonus(50);
    EXPECT_EQ(Game::PendingRingCounter::get_Pending() - before, 50);
}

// The count labels show the current character's count of their row, one in
// the game's number format and one as a plain decimal, when enabled and at
// every change of that row (a change of another row leaves them); the
// plain one without a label does nothing.
TEST_F(PowerupGeneratorTest, TheCountLabelsShowTheirRowsCountForTheCurrentCharacter) {
    const sr::Ref<System::String> format = Game::NumberFormatter::numberFormat;
    Game::NumberFormatter::numberFormat = sr::Str(".");  // a string table's group separator
    const int32_t character = Game::CharacterSelection::get_CurrentCharacter();
    PowerupGenerator::ChangeCount(1, character, 1234, true);
    const auto formatted = Add<Panelkit::UILabel>(Make("Formatted"));
    const auto plain = Add<Panelkit::UILabel>(Make("Plain"));
    const auto count = Add<Game::UpgradeCountLabel>(formatted->get_gameObject());
    const auto plainCount = Add<Game::UpgradeCountPlainLabel>(plain->get_gameObject());
    const auto text = [](const sr::Ref<Panelkit::UILabel>& label) { return label->get_text()->ToUtf8(); };
    EXPECT_EQ(text(formatted), "1.234");
    EXPECT_EQ(text(plain), "1234");

    PowerupGenerator::ChangeCount(1, character, 5, false);
    EXPECT_EQ(text(formatted), "1.239");
    EXPECT_EQ(text(plain), "1239");
    count->row = plainCount->row = Game::UpgradeRow::Row00;
    PowerupGenerator::ChangeCount(1, character, 1, false);  // not their row now
    EXPECT_EQ(text(formatted), "1.239");
    PowerupGenerator::ChangeCount(0, character, 7, true);
    EXPECT_EQ(text(formatted), "7");
    EXPECT_EQ(text(plain), "7");

    const auto bare = Add<Game::UpgradeCountPlainLabel>(Make("NoLabel"));
    EXPECT_EQ(bare->label, nullptr);
    bare->Refresh();
    Game::NumberFormatter::numberFormat = format;
}

// A boost's units are its row's count, whichever way they come: the
// one-off gift adds to the count, so does a bought pack; the loadout equips
// from it and spends it, and the count label shows it. Rows 3 to 6 keep no
// count: what a pack of theirs holds is their level.
TEST_F(PowerupGeneratorTest, ABoostsUnitsAreItsRowsCountForTheGiftThePurchaseTheLoadoutAndTheLabel) {
    PowerupGenerator::ResetAll();
    Game::Loadout::ClearEquipped();
    const int32_t character = Game::CharacterSelection::get_CurrentCharacter();
    const auto shown = Add<Panelkit::UILabel>(Make("Held"));
    const auto label = Add<Game::UpgradeCountLabel>(shown->get_gameObject());
    label->row = Game::UpgradeRow::Row11;
    label->Refresh();
    EXPECT_EQ(shown->get_text()->ToUtf8(), "0");
    EXPECT_EQ(Game::Loadout::TryEquip(11), -1);  // none held

    PowerupGenerator::ChangeCount(11, character, 3, false);  // the gift
    EXPECT_EQ(PowerupGenerator::GetOwned(11, character), 3);
    EXPECT_EQ(shown->get_text()->ToUtf8(), "3");
    PowerupGenerator::AddOwned(11, character, 2);  // a pack of two bought
    EXPECT_EQ(PowerupGenerator::GetCount(11, character), 5);
    EXPECT_EQ(shown->get_text()->ToUtf8(), "5");

    EXPECT_EQ(Game::Loadout::TryEquip(11), 0);
    EXPECT_EQ(shown->get_text()->ToUtf8(), "4");
    for (int32_t c = 0; c < PowerupGenerator::get_CharacterCount(); ++c) {
        EXPECT_EQ(PowerupGenerator::GetCount(11, c), 4) << c;  // shared by every character
        EXPECT_EQ(PowerupGenerator::GetUpgradeLevelRaw(11, c), 0) << c;
    }
    Game::Loadout::ClearEquipped();

    PowerupGenerator::AddOwned(3, character, 2);
    EXPECT_EQ(PowerupGenerator::GetUpgradeLevelRaw(3, character), 2);
    EXPECT_EQ(PowerupGenerator::GetOwned(3, character), 2);
    EXPECT_EQ(PowerupGenerator::GetCount(3, character), 0);
}

// Older saves held a consumable's units in its level, a character at a
// time: on load they join the count (the most any character held), and a
// row the store upgrades keeps its level.
TEST_F(PowerupGeneratorTest, UnitsAnOlderSaveHeldInAConsumablesLevelJoinItsCount) {
    PowerupGenerator::ResetAll();
    const int32_t n = PowerupGenerator::get_CharacterCount();
    PowerupGenerator::Cell(11, 0) = Game::UpgradeCell{3, 2};
    PowerupGenerator::Cell(11, 1) = Game::UpgradeCell{3, 0};
    PowerupGenerator::Cell(0, 1) = Game::UpgradeCell{0, 4};
    PowerupGenerator::Cell(2, 0) = Game::UpgradeCell{1, 4};
    PowerupGenerator::FoldStoredUnits();
    EXPECT_EQ(Counts(11, n), std::vector<int32_t>(size_t(n), 5));
    EXPECT_EQ(Counts(0, n), std::vector<int32_t>(size_t(n), 4));
    for (int32_t c = 0; c < n; ++c) {
        EXPECT_EQ(PowerupGenerator::GetUpgradeLevelRaw(11, c), 0) << c;
        EXPECT_EQ(PowerupGenerator::GetUpgradeLevelRaw(0, c), 0) << c;
    }
    EXPECT_EQ(PowerupGenerator::GetCount(2, 0), 1);
    EXPECT_EQ(PowerupGenerator::GetUpgradeLevelRaw(2, 0), 4);
    PowerupGenerator::FoldStoredUnits();  // once folded, nothing moves
    EXPECT_EQ(PowerupGenerator::GetCount(11, 0), 5);
}

TEST_F(PowerupGeneratorTest, ItsSaveHandlerIsFoundByName) {
    using namespace gametest;
    EXPECT_TRUE(MethodsFoundByName(sr::ClassOf<PowerupGenerator>(),
                                   {BusHandler("SaveRequested"), MessageReceiver("OnSaveDataLoaded")}));
    for (const sr::Class* label : {sr::ClassOf<Game::UpgradeCountLabel>(), sr::ClassOf<Game::UpgradeCountPlainLabel>()})
        EXPECT_TRUE(MethodsFoundByName(label, {BusHandler("UpgradeCountChanged"), MessageReceiver("OnEnable")}));
}

}  // namespace
