// The offer prompt's rule: the first showing after enough runs, then every
// `interval` occasions up to the limit, only online and while the offer's
// items can be bought; the count kept in the save data.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Save/SaveData.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Store/OfferPromptList.h"
#include "Game/Store/OfferPromptRule.h"
#include "Game/Store/StoreOfferPrompt.h"
#include "tests/Game/StoreTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace {

using Game::OfferPromptRule;

class OfferPromptRuleTest : public gametest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        platform.reachability.reachable = true;
        rule = sr::New<OfferPromptRule>();
        rule->offer->id = sr::Str("starter");
        rule->offer->itemIds = sr::Array<sr::Ref<System::String>>::New(2);
        (*rule->offer->itemIds)[0] = sr::Str("");  // an empty id asks nothing of the store
        (*rule->offer->itemIds)[1] = sr::Str("coins");
        item = NewItem("coins");
        MakeStore({item});
        Frame();
    }
    std::vector<bool> Ask(int times, int32_t statistic = 10) {
        std::vector<bool> answers;
        for (int i = 0; i < times; ++i) answers.push_back(rule->ShouldShow(statistic));
        return answers;
    }
    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
    sr::Ref<OfferPromptRule> rule;
    Item item;
};

TEST_F(OfferPromptRuleTest, TheFirstShowingWaitsForTheRunsThenEveryIntervalCounts) {
    EXPECT_FALSE(rule->ShouldShow(4));
    EXPECT_TRUE(rule->ShouldShow(5));
    rule->interval = 3;
    rule->MarkShown();
    EXPECT_EQ(Game::SaveData::get_Root()->GetInt(sr::Str("OfferShown_STARTER_Count")), 1);
    EXPECT_EQ(Ask(3), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(rule->ShouldShow(10)) << "the offer stays due until the menu shows it";
    rule->MarkShown();
    EXPECT_EQ(Ask(3), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Game::SaveData::get_Root()->GetInt(sr::Str("OfferShown_STARTER_Count")), 2);
}

TEST_F(OfferPromptRuleTest, TheLimitEndsTheOfferUntilTheGameStartsAgain) {
    Game::SaveData::SetInt(rule->get_SaveKey(), 10);
    EXPECT_EQ(Ask(2), (std::vector<bool>{false, false}));
    Game::SaveData::SetInt(rule->get_SaveKey(), 3);  // a lower count does not bring it back
    EXPECT_FALSE(rule->ShouldShow(10));
    const auto unlimited = sr::New<OfferPromptRule>();
    unlimited->offer = rule->offer;
    unlimited->showWithoutLimit = true;
    Game::SaveData::SetInt(rule->get_SaveKey(), 10);
    EXPECT_TRUE(unlimited->ShouldShow(10));
}

TEST_F(OfferPromptRuleTest, OfflineOrWithAnItemThatCannotBeBoughtNothingShows) {
    platform.reachability.reachable = false;
    Frame();
    EXPECT_FALSE(rule->ShouldShow(10));
    platform.reachability.reachable = true;
    Frame();
    EXPECT_TRUE(rule->ShouldShow(10));
    (*rule->offer->itemIds)[1] = sr::Str("unknown");
    EXPECT_FALSE(rule->ShouldShow(10));
    (*rule->offer->itemIds)[1] = sr::Str("");  // only empty ids: nothing to buy, nothing in the way
    EXPECT_TRUE(rule->ShouldShow(10));
}

TEST_F(OfferPromptRuleTest, TheConfigurationTunesTheKeysItHoldsAndOnlyWhenAsked) {
    Game::GameConfig::PrimarySections = Game::ConfigParser::Parse(
        sr::Str("section = Offers\n{\nStarterMinRuns = 2\nStarterShowWithoutLimit = true\n}\n"));
    rule->configId = sr::Str("Starter");
    rule->interval = 4;
    rule->ApplyConfig();
    EXPECT_EQ(rule->minRuns, 2);
    EXPECT_TRUE(rule->showWithoutLimit);
    EXPECT_EQ(rule->interval, 4) << "a key the configuration lacks keeps its value";
    EXPECT_EQ(rule->maxShows, 10);
    const auto untuned = sr::New<OfferPromptRule>();
    untuned->configId = rule->configId;
    untuned->useConfig = false;
    untuned->ApplyConfig();
    EXPECT_EQ(untuned->minRuns, 5);
}

}  // namespace

// The home's list of rules: the first rule that allows its offer shows it
// (its first item, once the runs are enough) and counts it in the save; a
// rule not yet due leaves the next one its say; a pop-up that does not open
// counts nothing.
TEST_F(OfferPromptRuleTest, TheListShowsTheFirstOfferItsRuleAllowsAndCountsOnlyWhatOpened) {
    Add<Game::PlayerStats>(Make("Stats"));
    const auto list = Add<Game::OfferPromptList>(Make("Offers"));
    const auto later = sr::New<OfferPromptRule>();
    later->offer->id = sr::Str("later");
    later->offer->itemIds = sr::Array<sr::Ref<System::String>>::New(1);
    (*later->offer->itemIds)[0] = sr::Str("coins");
    later->minRuns = 100;
    list->rules = Game::OfferPromptList::RuleArray::New(2);
    (*list->rules)[0] = later;
    (*list->rules)[1] = rule;
    std::vector<std::string> shown;
    bool opens = false;
    const auto kept = Game::OfferPromptList::showPopup;
    Game::OfferPromptList::showPopup = [&](const sr::Ref<Game::StoreOffer>& offer) {
        shown.push_back(offer->ItemId->ToUtf8());
        return opens;
    };
    Game::PlayerStats::SetStat(0, 4);
    EXPECT_FALSE(list->TryShow());
    Game::PlayerStats::SetStat(0, 5);
    EXPECT_FALSE(list->TryShow()) << "the pop-up did not open";
    EXPECT_EQ(Game::SaveData::get_Root()->GetInt(rule->get_SaveKey()), 0);
    opens = true;
    EXPECT_TRUE(list->TryShow());
    EXPECT_EQ(shown, (std::vector<std::string>{"coins", "coins"}));
    EXPECT_EQ(Game::SaveData::get_Root()->GetInt(rule->get_SaveKey()), 1);
    EXPECT_EQ(Game::SaveData::get_Root()->GetInt(later->get_SaveKey()), 0);
    Game::OfferPromptList::showPopup = kept;
}

