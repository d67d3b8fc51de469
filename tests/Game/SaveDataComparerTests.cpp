// The save comparison: which list is walked, the missing partner, the
// finish event, and the categorised differences of the descriptor table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Panels/BlockableButton.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Online/Cloud/CloudSaveSync.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Online/Cloud/SaveDataComparer.h"
#include "Game/Online/Cloud/CloudPrefs.h"
#include "Game/Online/Cloud/NativeCloud.h"
#include "Game/Store/StoreNames.h"
#include "Kits/Panelkit/UILabel.h"
#include "ScriptAPI/Transform.h"
#include "Platform/Services/CloudAccount.h"
#include "Platform/Services/CloudStore.h"
#include "Plugins/Cloud/CloudPlugin.h"
#include "tests/Game/PromptTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {
namespace savecompare {

using Game::CloudSaveSync;
using Game::SaveDataComparer;
using Game::SaveValuePair;
using Pairs = std::vector<std::pair<const char*, const char*>>;

sr::Ref<SaveDataComparer::PairList> List(const Pairs& pairs) {
    auto list = SaveDataComparer::PairList::New();
    for (const auto& [key, value] : pairs) list->Add(sr::New<SaveValuePair>(sr::Str(key), sr::Str(value)));
    return list;
}

std::string Text(const sr::Ref<System::String>& text) { return text != nullptr ? text->ToUtf8() : "null"; }

class SaveDataComparerTest : public PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        comparer = Add<SaveDataComparer>(Make("Comparer"));
        PromptEventLog::Listen({Game::EventName(Game::Events::SaveCompareFinished)});
        Game::NativeCloud::platform = Game::NativeCloud::kPhonePlatform;
        services::CloudAccount::shared().identityToken = "player-token";
    }
    void TearDown() override {
        ResetCloudPluginForTesting();
        services::CloudKeyValueStore::shared().reset();
        services::CloudAccount::shared().identityToken.reset();
        Game::NativeCloud::platform = -1;
        PromptTest::TearDown();
    }
    // The cloud copy another device pushed.
    static void CloudCopy(const Pairs& items) {
        auto copy = Game::JsonObject::New();
        for (const auto& [key, value] : items) copy->set_Item(sr::Str(key), sr::Str(value));
        Game::CloudPrefs::SetDictionary(sr::Str(Game::SaveKeys::CloudKey), copy);
    }
    sr::Ref<SaveDataComparer> comparer;
};

TEST_F(SaveDataComparerTest, OnlyTheLongerListIsWalkedAndAMissingPartnerReadsNone) {
    struct Case {
        Pairs first, second;
        std::string differences;
    };
    const Case cases[] = {
        {{{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "2"}}, ""},
        {{{"a", "1"}}, {}, "a: 1 -> none\n"},
        {{}, {{"a", "1"}}, "a: none -> 1\n"},
        // Equally long: the second is walked, so "x" of the first is never reported.
        {{{"x", "1"}, {"b", "2"}}, {{"b", "3"}, {"c", "4"}}, "b: 2 -> 3\nc: none -> 4\n"},
        {{{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "5"}, {"c", "6"}}, "b: 2 -> 5\nc: none -> 6\n"},
        {{{"q", "1"}, {"a", "1"}, {"b", "2"}}, {{"b", "2"}}, "q: 1 -> none\na: 1 -> none\n"},
    };
    for (const Case& c : cases) {
        PromptEventLog::Events().clear();
        comparer->CompareValueLists(List(c.first), List(c.second));
        EXPECT_EQ(Text(comparer->GetDifferencesText()), c.differences);
        EXPECT_EQ(PromptEventLog::Count(std::string(Game::EventName(Game::Events::SaveCompareFinished))), 1);  // even for equal lists
    }
}

TEST_F(SaveDataComparerTest, CategorisedDifferencesFollowTheTableAndNeedALocalValue) {
    namespace P = Game::PromptNames;
    Game::SaveData::Clear();
    Game::SaveData::SetString(sr::Str(P::UpgradeListKey3), sr::Str("1,2"));  // collected twice: categories 5 and 7
    Game::SaveData::SetString(sr::Str(P::PricedKey2), sr::Str("4"));  // no cloud value: none on the cloud side
    Game::SaveData::SetString(sr::Str("NotInTheTable"), sr::Str("1"));
    CloudCopy({{P::UpgradeListKey3.data(), "3,2"},
               {P::PricedKey1.data(), "9"},  // no local value: never listed
               {"NotInTheTable", "2"}});

    sr::Ref<SaveDataComparer::DifferenceList> out;
    SaveDataComparer::GetCategorisedDifferences(out);
    std::vector<std::string> rows;
    for (const auto& d : *out)
        rows.push_back(Text(d->key) + " " + Text(d->localText) + ">" + Text(d->cloudText) + " " + std::to_string(d->kind) +
                       " " + Text(d->textKey));
    const std::vector<std::string> expected = {
        "Row05 1,2>3,2 5 CompareUpgrades", "Row05 1,2>3,2 7 CompareItems",
        "Row05 1,2>3,2 5 CompareUpgrades", "Row05 1,2>3,2 7 CompareItems",
        "PricedKey2 4>none 9 CompareBoosts"};
    EXPECT_EQ(rows, expected);

    comparer->Categorise(out, 0);  // any other mode: uncategorised copies
    ASSERT_EQ(out->get_Count(), 3);
    EXPECT_EQ((*out)[0]->kind, 0);
    EXPECT_EQ((*out)[0]->textKey, nullptr);
}

TEST_F(SaveDataComparerTest, RefreshTakesTheSavedEntriesAndTheirCloudValues) {
    Game::SaveData::Clear();
    Game::SaveData::SetString(sr::Str("a"), sr::Str("1"));
    Game::SaveData::SetString(sr::Str("b"), sr::Str("2"));
    CloudCopy({{"b", "3"}});
    SaveDataComparer::Refresh(true, false);
    EXPECT_TRUE(SaveDataComparer::HasLocalValues());
    EXPECT_EQ(Text(SaveDataComparer::GetValuesText(comparer->localValues)), "a: 1\nb: 2\n");
    EXPECT_EQ(Text(SaveDataComparer::GetValuesText(comparer->cloudValues)), "b: 3\n");
}

// The developer entries: what changed in the saved data since the last
// refresh (the saved entries walked, being the longer list); the walk over
// the local values changes nothing.
TEST_F(SaveDataComparerTest, TheComparisonWithTheSavedDataListsWhatChangedSinceTheRefresh) {
    Game::SaveData::Clear();
    Game::SaveData::SetString(sr::Str("a"), sr::Str("1"));
    SaveDataComparer::Refresh(false, false);
    Game::SaveData::SetString(sr::Str("a"), sr::Str("2"));
    Game::SaveData::SetString(sr::Str("c"), sr::Str("5"));
    EXPECT_EQ(Text(SaveDataComparer::CompareWithSavedData()), "a: 1 -> 2\nc: " + std::string(Game::StoreNames::NoPriceText) + " -> 5\n");
    SaveDataComparer::WalkLocalValues();
    EXPECT_EQ(comparer->localValues->get_Count(), 1);
}

// The developer screen's buttons (a development build's class): blocked and
// dimmed at start, button A freed by a refresh's start and dimmed again by a
// button event, button B freed by the comparison's end.
class SaveCompareButtonTest : TestClassesOf<Game::SaveCompareButton>, public SaveDataComparerTest {};

TEST_F(SaveCompareButtonTest, TheCompareButtonsAnswerTheComparersEvents) {
    const auto make = [&](const char* id) {
        const auto object = Make(id);
        const auto look = Make("Look");
        look->get_transform()->set_parent(object->get_transform());
        Add<Panelkit::UILabel>(look);
        Add<Game::BlockableButton>(look);
        auto button = Add<Game::SaveCompareButton>(object);
        button->buttonId = sr::Str(id);
        return button;
    };
    const auto a = make("CompareButtonIdA"), b = make("CompareButtonIdB");
    Frame();
    for (const auto& button : {a, b}) {
        ASSERT_NE(button->button, nullptr);
        EXPECT_TRUE(button->button->get_Blocked());
        EXPECT_FLOAT_EQ(button->widget->get_alpha(), 0.3f);
    }
    Game::EventBus::Send<Game::Events::SaveCompareStarted>();
    EXPECT_FALSE(a->button->get_Blocked());
    EXPECT_TRUE(b->button->get_Blocked());
    EXPECT_FLOAT_EQ(b->widget->get_alpha(), 1.0f);  // every button's alpha follows
    Game::EventBus::Send<Game::Events::SaveCompareButtonEvent>();
    EXPECT_FLOAT_EQ(a->widget->get_alpha(), 0.3f);
    Game::EventBus::Send<Game::Events::SaveCompareFinished>();
    EXPECT_FALSE(b->button->get_Blocked());
    EXPECT_FLOAT_EQ(b->widget->get_alpha(), 1.0f);
}

}  // namespace savecompare
}  // namespace
}  // namespace gametest
