// Cloud conflicts: scoring the values that differ, the side recommended,
// the leads per kind, and the two screens that apply, confirm or cancel.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Online/Cloud/CloudSaveSync.h"
#include "Game/Online/Cloud/CloudConflictConfirm.h"
#include "Game/Online/Cloud/CloudConflictScreen.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Online/Cloud/SaveConflictEvaluator.h"
#include "Game/Online/Cloud/CloudPrefs.h"
#include "Game/Online/Cloud/NativeCloud.h"
#include "Game/Store/StoreNames.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/Services/CloudAccount.h"
#include "Platform/Services/CloudStore.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/PromptTestSupport.h"
#include "tests/Game/RunSummaryStub.h"

namespace gametest {
namespace {

using Game::CloudConflictConfirm;
using Game::CloudConflictScreen;
using Game::CloudSaveSync;
using Game::MenuScreenManager;
using Game::SaveConflictEvaluator;
using OrvanEngine::GameObject;
namespace Names = Game::Names;
namespace PromptNames = Game::PromptNames;

// A key with its device and cloud texts.
using Side = std::tuple<std::string_view, const char*, const char*>;

class CloudConflictTest : public PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        Add<Game::SaveDataComparer>(Make("Comparer"));
        evaluator = Add<SaveConflictEvaluator>(Make("Evaluator"));
        Add<CloudSaveSync>(Make("Cloud"));  // its load hook merges a restored copy
        PromptEventLog::Listen({Game::EventName(Game::Events::CloudConflictResolved)});
    }
    void TearDown() override {
        services::CloudKeyValueStore::shared().reset();
        services::CloudAccount::shared().identityToken.reset();
        Game::NativeCloud::platform = -1;
        CloudSaveSync::enabled = CloudSaveSync::ready = false;
        CloudSaveSync::state = Game::CloudSyncState::Idle;
        CloudSaveSync::cache = nullptr;
        PromptTest::TearDown();
    }
    // The device's and the cloud's copies; the synchronisation running.
    static void Sides(std::initializer_list<Side> sides) {
        Game::NativeCloud::platform = Game::NativeCloud::kPhonePlatform;
        services::CloudAccount::shared().identityToken = "player-token";
        CloudSaveSync::enabled = CloudSaveSync::ready = true;
        auto copy = Game::JsonObject::New();
        Game::SaveData::Clear();
        for (const auto& [key, local, cloud] : sides) {
            Game::SaveData::SetString(sr::Str(key), sr::Str(local));
            copy->set_Item(sr::Str(key), sr::Str(cloud));
        }
        Game::CloudPrefs::SetDictionary(sr::Str(Game::SaveKeys::CloudKey), copy);
        CloudSaveSync::state = Game::CloudSyncState::CloudDiffers;
    }
    static std::string Local(std::string_view key) {
        const auto text = Game::SaveData::get_Root()->GetString(sr::Str(key));
        return text.get() ? text->ToUtf8() : "(none)";
    }
    static std::string Cloud(std::string_view key) {
        const auto text = CloudSaveSync::GetValue(sr::Str(key), false);
        return text.get() ? text->ToUtf8() : "(none)";
    }
    static std::vector<std::string> Rows(const sr::Ref<SaveConflictEvaluator::SummaryList>& list) {
        std::vector<std::string> rows;
        for (const auto& row : *list)
            rows.push_back(row->id->ToUtf8() + " kind " + std::to_string(row->kind) + " +" + std::to_string(row->amount));
        return rows;
    }
    sr::Ref<SaveConflictEvaluator> evaluator;
};

TEST_F(CloudConflictTest, ACloudAheadEverywhereOrATieIsNoConflictAndRecommendsTheCloud) {
    Sides({{PromptNames::ComparedTokensKey, "3", "9"}, {PromptNames::ComparedRingsKey, "100", "250"}});
    EXPECT_FALSE(evaluator->Evaluate());
    EXPECT_EQ(evaluator->cloudPreferred, 1);
    EXPECT_TRUE(Rows(evaluator->localAhead).empty());
    EXPECT_EQ(Rows(evaluator->cloudAhead), (std::vector<std::string>{"RingBalance kind 2 +150",
                                                                      "SecondCurrencyBalance kind 1 +6"}));
    // Texts apart, numbers equal: a tie, and the value in neither list.
    Sides({{PromptNames::ProgressKey7, "5", "5,2"}});
    evaluator->cloudPreferred = 0;
    EXPECT_FALSE(evaluator->Evaluate());
    EXPECT_EQ(evaluator->cloudPreferred, 1);
    EXPECT_EQ((*evaluator->differences)[0]->side, 2);
    EXPECT_TRUE(Rows(evaluator->cloudAhead).empty());
}

TEST_F(CloudConflictTest, UnlockedCharactersAndUpgradeLevelsScoreTheDeviceAheadInOneRowPerKind) {
    EXPECT_EQ(SaveConflictEvaluator::UpgradeValue(6) + SaveConflictEvaluator::UpgradeValue(2), 14400);
    for (const auto& [level, worth] : {std::pair{0, 800}, {1, 800}, {3, 3200}, {5, 12800}, {6, 12800}})
        EXPECT_EQ(SaveConflictEvaluator::UpgradeValue(level), worth) << level;
    Sides({{Game::SaveKeys::CharacterUnlockFlagsKey, "11100", "11000"},
           {PromptNames::UpgradeListKey1, "a,6,b,2", "a,1,b,1"},
           {PromptNames::UpgradeListKey2, "a,3", "a,1"}});
    EXPECT_FALSE(evaluator->Evaluate());
    EXPECT_EQ(evaluator->cloudPreferred, 0);
    EXPECT_EQ(Rows(evaluator->localAhead),
              (std::vector<std::string>{"CharacterUnlockFlags kind 3 +1", "Row01 kind 5 +8"}));
}

TEST_F(CloudConflictTest, EachSideAheadInSomethingIsAConflictWeighedByThePricedLists) {
    // One more token in the cloud (simple score, 0.105) against one more of
    // the fourth priced item on the device (list score, 400 x 0.0003925).
    Sides({{PromptNames::ComparedTokensKey, "1", "2"}, {PromptNames::PricedKey4, "1", "0"},
           {PromptNames::CompareOnlyKey2, "4", "7"}});
    EXPECT_TRUE(evaluator->Evaluate());
    EXPECT_EQ(evaluator->cloudPreferred, 0);
    EXPECT_EQ(Rows(evaluator->cloudAhead),
              (std::vector<std::string>{"SecondCurrencyBalance kind 1 +1", "MissionCompletedCount kind 6 +3"}));
    EXPECT_EQ(Rows(evaluator->localAhead), std::vector<std::string>{"PricedKey4 kind 9 +1"});
}

TEST_F(CloudConflictTest, AValueThatIsNoNumberAbandonsTheEvaluationAndKeepsTheLastResult) {
    Sides({{PromptNames::ComparedTokensKey, "3", "9"}});
    evaluator->Evaluate();
    Sides({{PromptNames::ComparedTokensKey, "3", "lots"}});
    EXPECT_THROW(evaluator->Evaluate(), sr::Error<System::FormatException>);
    EXPECT_EQ(evaluator->cloudPreferred, 1);
    EXPECT_EQ(Rows(evaluator->cloudAhead), std::vector<std::string>{"SecondCurrencyBalance kind 1 +6"});
}

TEST_F(CloudConflictTest, SaveTimesShowTheirTicksOrTheZeroDateTime) {
    const std::string zero = "0001-01-01 00:00:00";
    for (const auto& [text, shown] : {std::pair<const char*, std::string>{nullptr, zero}, {"abc", zero}, {"-1", zero},
                                      {"3155378976000000000", zero}, {"638712864000000000", "2025-01-01 00:00:00"}})
        EXPECT_EQ(CloudConflictScreen::FormatSaveTime(text ? sr::Str(text) : nullptr)->ToUtf8(), shown)
            << (text ? text : "null");
}

// The screens under the menu screen manager.
class CloudConflictScreensTest : public CloudConflictTest {
protected:
    void SetUp() override {
        CloudConflictTest::SetUp();
        MakeMenus();
        screen = Add<CloudConflictScreen>(Screen(PromptNames::CloudConflictScreenName));
        screen->localGrid = MakeList("LocalGrid", screen->localScrollView);
        screen->cloudGrid = MakeList("CloudGrid", screen->cloudScrollView);
        screen->rowPrefab = RowPrefab();
        confirm = Add<CloudConflictConfirm>(Screen(PromptNames::CloudConflictConfirmScreenName));
        confirm->grid = MakeList("LostGrid", confirm->scrollView);
        confirm->rowPrefab = screen->rowPrefab;
        Frame();
    }
    sr::Ref<Panelkit::UIGrid> MakeList(const char* name, sr::Ref<Panelkit::UIScrollView>& scrollView) {
        auto object = Make(name);
        scrollView = Add<Panelkit::UIScrollView>(object);
        return Add<Panelkit::UIGrid>(object);
    }
    sr::Ref<GameObject> RowPrefab() {
        auto row = Make("Row");
        for (const char* part : {"Note", "Amount"}) {
            auto label = Make(part);
            label->get_transform()->SetParent(row->get_transform(), false);
            Add<Panelkit::UILabel>(label);
        }
        auto icon = Make("Icon");
        icon->get_transform()->SetParent(row->get_transform(), false);
        Add<Panelkit::UITexture>(icon);
        return row;
    }
    bool Showing(const sr::Ref<OrvanEngine::Component>& component) {
        return component->get_gameObject()->get_activeInHierarchy();
    }
    static std::vector<std::string> ChildNames(const sr::Ref<Panelkit::UIGrid>& grid) {
        std::vector<std::string> names;
        const auto transform = grid->get_transform();
        for (int32_t i = 0; i < transform->get_childCount(); ++i)
            names.push_back(transform->GetChild(i)->get_gameObject()->get_name()->ToUtf8());
        return names;
    }
    // The front screen's hide, and the next one's show, played out.
    void CloseAndSettle() { Frames(12); }

    sr::Ref<CloudConflictScreen> screen;
    sr::Ref<CloudConflictConfirm> confirm;
};

TEST_F(CloudConflictScreensTest, TheButtonsAreReachedByName) {
    EXPECT_TRUE(MethodsFoundByName(CloudConflictScreen::StaticClass(),
                                   {InvokeTarget("OnKeepLocal"), InvokeTarget("OnTakeCloud")}));
    EXPECT_TRUE(MethodsFoundByName(CloudConflictConfirm::StaticClass(),
                                   {InvokeTarget("OnConfirm"), InvokeTarget("OnCancel")}));
}

TEST_F(CloudConflictScreensTest, WithoutAConflictNoScreenOpensAndTheRecommendedSideIsAppliedOnce) {
    Sides({{PromptNames::ComparedTokensKey, "3", "9"}});
    CloudConflictScreen::CheckConflict();
    EXPECT_EQ(Local(PromptNames::ComparedTokensKey), "9");  // the cloud's copy restored
    EXPECT_EQ(Cloud(PromptNames::ComparedTokensKey), "9");
    Sides({{PromptNames::ComparedTokensKey, "9", "3"}});
    CloudConflictScreen::CheckConflict();
    EXPECT_EQ(Cloud(PromptNames::ComparedTokensKey), "9");  // the device's copy pushed
    EXPECT_EQ(Local(Game::SaveKeys::StampKey), Cloud(Game::SaveKeys::StampKey));
    Frames(3);
    EXPECT_FALSE(Showing(screen));
    EXPECT_EQ(PromptEventLog::Count("CloudConflictResolved"), 2);
    EXPECT_FALSE(MenuScreenManager::get_IsScreenOpen());
}

TEST_F(CloudConflictScreensTest, TheRecommendedChoiceAppliesAtOnceTheOtherGoesThroughTheConfirmation) {
    Sides({{PromptNames::ComparedTokensKey, "1", "9"}, {PromptNames::ComparedRingsKey, "50", "10"},
           {PromptNames::UpgradeListKey1, "a,2", "a,1"}});
    CloudConflictScreen::CheckConflict();
    Frames(8);  // shown, its animation over
    ASSERT_TRUE(Showing(screen));
    EXPECT_EQ(screen->mode, 1);  // nine tokens outweigh the device's rings and upgrade
    EXPECT_EQ(ChildNames(screen->localGrid), (std::vector<std::string>{"00_Rings", "01_Upgrades"}));
    EXPECT_EQ(ChildNames(screen->cloudGrid), std::vector<std::string>{"00_Tokens"});
    CloudConflictScreen::CheckConflict();  // while it shows: nothing more
    // Keeping the device's data is not the recommendation: the confirmation
    // lists what the cloud would lose.
    screen->OnKeepLocal();
    CloseAndSettle();
    EXPECT_FALSE(Showing(screen));
    ASSERT_TRUE(Showing(confirm));
    EXPECT_EQ(CloudConflictConfirm::mode, 1);
    EXPECT_EQ(ChildNames(confirm->grid), std::vector<std::string>{"00_Tokens"});
    EXPECT_EQ(PromptEventLog::Count("CloudConflictResolved"), 0);
    confirm->OnConfirm();
    EXPECT_EQ(Cloud(PromptNames::ComparedTokensKey), "1");  // the device's copy pushed
    EXPECT_EQ(PromptEventLog::Count("CloudConflictResolved"), 1);
    CloseAndSettle();
    EXPECT_FALSE(Showing(confirm));
    EXPECT_TRUE(ChildNames(confirm->grid).empty());
    // The recommendation itself goes through at once (the same conflict,
    // the device's data having gone up meanwhile).
    Sides({{PromptNames::ComparedTokensKey, "1", "9"}, {PromptNames::ComparedRingsKey, "50", "10"},
           {PromptNames::UpgradeListKey1, "a,2", "a,1"}});
    CloudConflictScreen::CheckConflict();
    Frames(8);  // shown, its animation over
    screen->OnTakeCloud();
    EXPECT_EQ(Local(PromptNames::ComparedTokensKey), "9");  // the cloud's copy restored
    EXPECT_EQ(PromptEventLog::Count("CloudConflictResolved"), 2);
    CloseAndSettle();
    EXPECT_FALSE(Showing(screen));
    EXPECT_FALSE(Showing(confirm));
}

TEST_F(CloudConflictScreensTest, ACancelledConfirmationAsksAgainAndAConflictGoneMeanwhileIsAppliedWithoutAScreen) {
    Sides({{PromptNames::ComparedTokensKey, "1", "9"}, {PromptNames::ComparedRingsKey, "50", "10"}});
    CloudConflictScreen::CheckConflict();
    Frames(8);  // shown, its animation over
    screen->OnKeepLocal();
    CloseAndSettle();
    ASSERT_TRUE(Showing(confirm));
    // The device caught up on the tokens in the meantime.
    Game::SaveData::SetString(sr::Str(PromptNames::ComparedTokensKey), sr::Str("9"));
    confirm->OnCancel();
    CloseAndSettle();
    EXPECT_FALSE(Showing(screen));
    EXPECT_FALSE(Showing(confirm));
    EXPECT_EQ(Cloud(PromptNames::ComparedTokensKey), "9");  // the device leads alone now: pushed
    EXPECT_EQ(PromptEventLog::Count("CloudConflictResolved"), 1);
}

}  // namespace
}  // namespace gametest
