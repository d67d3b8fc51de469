// The daily reward table: the bonus weights turned into interval starts and
// the entry a random value falls in, the character entry and its fallback,
// quantities multiplied by what the item grants, ids replaced in any letter
// case, and the day rewards shuffled with their quantities.
#include <map>
#include <string>
#include <vector>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Daily/DailyRewardTable.h"
#include "tests/Game/StoreTestSupport.h"

namespace gametest {
namespace {

using Game::DailyRewardTable;

class DailyRewardTableTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Item coins = NewItem("coins");
        coins->amounts->amount = 50;
        Item seven = NewItem("character_07", Game::StoreItemKind::Character);
        seven->character = 7;
        MakeStore({coins, NewItem("boost", Game::StoreItemKind::Counted), NewItem("gem"), seven});
        Game::CharacterSelection::unlocked = sr::Array<bool>::New(20);
    }
    // The table with these ids and quantities and the weights, woken.
    sr::Ref<DailyRewardTable> MakeTable(std::vector<float> weights) {
        const auto object = Make("Rewards");
        object->SetActive(false);
        const auto table = Add<DailyRewardTable>(object);
        Fill(table->dayRewardIds, {"coins", "boost", "Coins", "gem"});
        Fill(table->bonusRewardIds, {"boost", "coins", "gem", "COINS", "gem"});
        for (int32_t i = 0; i < 4; ++i) (*table->dayRewardQuantities)[i] = i + 1;
        for (int32_t i = 0; i < 5; ++i) (*table->bonusRewardQuantities)[i] = 10 + i;
        table->bonusCharacters = DailyRewardTable::CharacterArray::New(3);
        (*table->bonusCharacters)[0] = Game::CharacterId::Runner;
        (*table->bonusCharacters)[1] = Game::CharacterId::Character07;
        (*table->bonusCharacters)[2] = Game::CharacterId::Character05;  // no item in this catalogue
        for (size_t i = 0; i < weights.size(); ++i) (*table->bonusWeights)[int32_t(i)] = weights[i];
        object->SetActive(true);
        return table;
    }
    static void Fill(const sr::Ref<DailyRewardTable::IdArray>& ids, std::vector<const char*> texts) {
        for (size_t i = 0; i < texts.size(); ++i) (*ids)[int32_t(i)] = sr::Str(texts[i]);
    }
    static std::string IdOf(const sr::Ref<Game::StoreItem>& item) { return item != nullptr ? item->id->ToUtf8() : "none"; }
};

TEST_F(DailyRewardTableTest, TheWeightsBecomeIntervalStartsAndAValuePicksTheEntryWhoseIntervalHoldsIt) {
    const struct {
        std::vector<float> weights;
        std::vector<float> starts;
        std::vector<std::pair<float, int>> picks;
    } cases[] = {
        {{1, 1, 1, 1, 1}, {0, 0.2f, 0.4f, 0.6f, 0.8f}, {{0, 0}, {0.1999f, 0}, {0.2f, 1}, {0.65f, 3}, {0.9999f, 4}}},
        {{0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}, {{0, 4}, {0.5f, 4}, {0.9999f, 4}}},
        {{0.0002f, 1, 1, 1, 0}, {0, 0, 1.f / 3, 2.f / 3, 1}, {{0, 1}, {0.5f, 2}, {0.9999f, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weights[0]);
        const auto table = MakeTable(c.weights);
        for (int32_t i = 0; i < 5; ++i) EXPECT_NEAR((*table->bonusWeights)[i], c.starts[size_t(i)], 1e-4f) << i;
        EXPECT_EQ((*table->bonusWeights)[0], 0.f);  // a start below 0.0001 is exactly 0
        for (const auto& [value, entry] : c.picks) EXPECT_EQ(DailyRewardTable::PickBonusEntry(value), entry) << value;
        OrvanEngine::Object::DestroyImmediate(table->get_gameObject());
    }
}

TEST_F(DailyRewardTableTest, TheLastBonusIsTheFirstCharacterNotUnlockedThenItsFallbackEntry) {
    MakeTable({1, 1, 1, 1, 1});
    int32_t quantity = 0;
    EXPECT_EQ(IdOf(DailyRewardTable::GetBonusReward(4, quantity, true)), "character_07");
    EXPECT_EQ(quantity, 1);
    (*Game::CharacterSelection::unlocked)[7] = true;
    // Character 5 has no item: no reward, not the fallback.
    EXPECT_EQ(DailyRewardTable::GetBonusReward(4, quantity, true), nullptr);
    (*Game::CharacterSelection::unlocked)[5] = true;
    EXPECT_EQ(IdOf(DailyRewardTable::GetBonusReward(4, quantity, false)), "gem");
    EXPECT_EQ(quantity, 14);
    EXPECT_EQ(IdOf(DailyRewardTable::GetBonusReward(1, quantity, true)), "coins");
    EXPECT_EQ(quantity, 11 * 50);  // shown multiplied by what the pack grants
    EXPECT_EQ(IdOf(DailyRewardTable::GetDayReward(0, quantity, false)), "coins");
    EXPECT_EQ(quantity, 1);
}

TEST_F(DailyRewardTableTest, AnIdIsReplacedInAnyLetterCaseAndTheShuffleMovesQuantitiesWithTheirIds) {
    const auto table = MakeTable({1, 1, 1, 1, 1});
    DailyRewardTable::ReplaceItemId(sr::Str("coins"), sr::Str("gem"));
    EXPECT_EQ((*table->dayRewardIds)[0]->ToUtf8(), "gem");
    EXPECT_EQ((*table->dayRewardIds)[2]->ToUtf8(), "gem");
    EXPECT_EQ((*table->bonusRewardIds)[3]->ToUtf8(), "gem");
    EXPECT_EQ((*table->bonusRewardIds)[0]->ToUtf8(), "boost");

    Fill(table->dayRewardIds, {"a", "b", "c", "d"});
    const std::map<std::string, int32_t> quantities = {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    bool moved = false;
    for (int round = 0; round < 20; ++round) {
        DailyRewardTable::Shuffle();
        for (int32_t i = 0; i < 4; ++i) {
            const std::string id = (*table->dayRewardIds)[i]->ToUtf8();
            EXPECT_EQ((*table->dayRewardQuantities)[i], quantities.at(id)) << id;
            moved = moved || id != std::string(1, char('a' + i));
        }
    }
    EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace gametest
