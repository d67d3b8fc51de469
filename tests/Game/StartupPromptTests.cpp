// The rating prompt and its play-time readings, the statistics facts, the
// layout variant, the screens opened once or by a remote switch, the update
// notice's gate and the small screen buttons.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Menus/Prompts/RatePrompt.h"
#include "Game/Menus/Prompts/StatFacts.h"
#include "Game/Menus/Prompts/ConfigGatedScreen.h"
#include "Game/Menus/Prompts/FirstTimeScreen.h"
#include "Game/Menus/Prompts/RemoteStopScreen.h"
#include "Game/Menus/Prompts/RunCountScreen.h"
#include "Game/Menus/Prompts/ScreenPrompts.h"
#include "Game/Menus/Prompts/UpdateNoticeGate.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/PromptTestSupport.h"
#include "tests/Game/RunSummaryStub.h"

namespace gametest {
namespace {

using Game::MenuScreenManager;
using Game::PlayerStats;
using Game::RatePrompt;
using OrvanEngine::GameObject;
namespace Names = Game::Names;
namespace PromptNames = Game::PromptNames;

class StartupPromptTest : public PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        MakeMenus();
    }
    static void Config(const std::string& text) {
        Game::GameConfig::PrimarySections = Game::ConfigParser::Parse(sr::Str(text));
    }
};

TEST_F(StartupPromptTest, TheirHandlersAndButtonsAreReachedByName) {
    const auto on = [](std::string_view event) { return BusHandler(std::string(event)); };
    const auto load = MessageReceiver(std::string(Names::SaveDataLoadedHandler));
    EXPECT_TRUE(MethodsFoundByName(RatePrompt::StaticClass(), {on(Game::EventName(Game::Events::SaveRequested)), load}));
    EXPECT_TRUE(MethodsFoundByName(Game::MenuLayoutVariant::StaticClass(), {on(Game::EventName(Game::Events::SettingsLoaded)), load}));
    EXPECT_TRUE(MethodsFoundByName(Game::FirstTimeScreen::StaticClass(),
                                   {on(Game::EventName(Game::Events::ConfigLoaded)), on(Game::EventName(Game::Events::BeforeStateFlush)), on(Game::EventName(Game::Events::SaveRequested)), load}));
    EXPECT_TRUE(MethodsFoundByName(Game::RunCountScreen::StaticClass(), {on(Game::EventName(Game::Events::SaveRequested)), load}));
    EXPECT_TRUE(MethodsFoundByName(Game::ConfigGatedScreen::StaticClass(),
                                   {on(Game::EventName(Game::Events::BeforeStateFlush)), on(Game::EventName(Game::Events::SaveRequested)), load}));
    EXPECT_TRUE(MethodsFoundByName(Game::RemoteStopScreen::StaticClass(),
                                   {on(Game::EventName(Game::Events::BeforeStateFlush)), InvokeTarget("Quit")}));
    EXPECT_TRUE(MethodsFoundByName(Game::UpdateNoticeGate::StaticClass(),
                                   {on(Game::EventName(Game::Events::SaveRequested)), load, InvokeTarget("ShouldShow"), InvokeTarget("OpenNotice")}));
    EXPECT_TRUE(MethodsFoundByName(Game::RatePromptButtons::StaticClass(),
                                   {InvokeTarget("OpenRatePrompt"), InvokeTarget("AnswerDecline"),
                                    InvokeTarget("AnswerLater"), InvokeTarget("AnswerRate")}));
    EXPECT_TRUE(MethodsFoundByName(Game::QuitButtons::StaticClass(), {InvokeTarget("OpenQuitScreen"), InvokeTarget("Quit")}));
    EXPECT_TRUE(MethodsFoundByName(Game::LayoutVariantScreen::StaticClass(), {InvokeTarget("OpenIfIdle")}));
    EXPECT_TRUE(MethodsFoundByName(Game::OpenScreenButton::StaticClass(), {InvokeTarget("Open")}));
}

TEST_F(StartupPromptTest, RatingGrantsTheFirstRewardThenTheRepeatOneOnlyWithTheRewardSwitchedOn) {
    const auto prompt = Add<RatePrompt>(Make("Rate"));
    EXPECT_EQ(RatePrompt::get_Instance().get(), prompt.get());  // set when it wakes
    struct Case {
        bool enabled;
        std::vector<std::string> granted;
        bool pendingAfter;
    };
    for (const Case& c : {Case{false, {}, true}, Case{true, {"rate_reward_first", "rate_reward_repeat"}, false}}) {
        prompt->RateRewardEnabled = c.enabled;
        prompt->rewardPending = true;
        prompt->answerCount = 0;
        scriptingtest::LogRecorder log;
        prompt->Rate();
        prompt->Rate();
        std::vector<std::string> granted;
        for (const char* id : {"rate_reward_first", "rate_reward_repeat"})
            if (!log.With(std::string("award of ") + id).empty()) granted.push_back(id);
        EXPECT_EQ(granted, c.granted) << c.enabled;
        EXPECT_EQ(prompt->rewardPending, c.pendingAfter);
        EXPECT_EQ(prompt->answerCount, 2);
        EXPECT_FALSE(prompt->keepAsking);
    }
}

TEST_F(StartupPromptTest, ASaveOfAnotherVersionAsksAgainAndMissingKeysKeepTheCountAndTheReward) {
    const auto prompt = Add<RatePrompt>(Make("Rate"));
    Frame();
    Game::NativeAnalytics::logged = nullptr;
    prompt->Decline();
    prompt->Later();
    // Each answer is reported as the prompt's gate (past the funnel's runs).
    ASSERT_NE(Game::NativeAnalytics::logged, nullptr);
    std::vector<std::string> gates;
    for (const auto& line : *Game::NativeAnalytics::logged) gates.push_back(line->ToUtf8());
    EXPECT_EQ(gates, (std::vector<std::string>{"PromptDeclined()", "PromptDeferred()"}));
    const auto saved = Saved();
    prompt->LoadState(saved);
    EXPECT_FALSE(prompt->keepAsking);  // this version: declined stays declined
    EXPECT_EQ(prompt->answerCount, 2);
    prompt->LoadState(Section({{Game::SaveKeys::RateKeepAskingKey, "0"}, {Game::SaveKeys::RateVersionKey, "0.9.0"}}));
    EXPECT_TRUE(prompt->keepAsking);
    prompt->rewardPending = false;
    prompt->laterPlayHours = 3;
    prompt->LoadState(Section({}));
    EXPECT_TRUE(prompt->keepAsking);
    EXPECT_EQ(prompt->laterPlayHours, 0.f);
    EXPECT_EQ(prompt->answerCount, 2);
    EXPECT_FALSE(prompt->rewardPending);
}

TEST_F(StartupPromptTest, PlayHoursCountStatisticSeventySevenInTenthsOfASecond) {
    PlayerStats::SetStat(77, 36000);
    EXPECT_FLOAT_EQ(RatePrompt::GetTotalPlayHours(), 1.f);
    PlayerStats::SetStat(79, 18000);
    EXPECT_FLOAT_EQ(RatePrompt::GetStat79Minutes(), 30.f);
}

TEST_F(StartupPromptTest, FiveFactsInARowGiveTheFiveKindsOnceEachInTurn) {
    // A string table of the facts' texts, as the game's prefab would hold it.
    const auto asset = Add<Game::StringTableAsset>(Make("Game_English_Base"));
    std::vector<std::string> keys(std::begin(PromptNames::StatFactTitles), std::end(PromptNames::StatFactTitles));
    std::vector<std::string> texts = {"Jumps", "Played", "Runs", "Distance", "Rings"};
    for (const auto& [key, text] : {std::pair{PromptNames::StatFactTimeFormat, "{0}h {1}m"},
                                    {PromptNames::StatFactUnitFormat, "{0} {1}"}, {PromptNames::StatFactUnitWord, "km"},
                                    {PromptNames::StatFactCountFormat, "{0} rings"}, {PromptNames::StatFactLineFormat, "{0}: {1}"}}) {
        keys.push_back(std::string(key));
        texts.push_back(text);
    }
    const auto array = [](const std::vector<std::string>& items) {
        auto out = sr::Array<sr::Ref<System::String>>::New(int32_t(items.size()));
        for (size_t i = 0; i < items.size(); ++i) (*out)[int32_t(i)] = sr::Str(items[i]);
        return out;
    };
    asset->keys = array(keys);
    asset->texts = array(texts);
    asset->nameHash = Game::StringTableAsset::HashName(sr::Str("Game"));
    const sr::Ref<GameObject> prefab = asset->get_gameObject();
    Game::LocalizedStringTable::loadPrefab = [prefab](const sr::Ref<System::String>& path) {
        return path->ToUtf8().find("Game_") != std::string::npos ? prefab : sr::Ref<GameObject>();
    };
    const auto tables = Make("Tables");
    tables->SetActive(false);
    Add<Game::LocalizedStringTable>(tables)->tableNames = array({"Game"});
    tables->SetActive(true);
    Frame();
    ASSERT_NE(Game::Localization::get_StringTable(), nullptr);

    PlayerStats::SetStat(77, 36000 * 61);  // 61 hours: the hours wrap at 60
    std::vector<int32_t> kinds;
    std::string timeLine;
    for (int i = 0; i < 5; ++i) {
        sr::Ref<System::String> title, value, line;
        Game::StatFacts::GetNextFact(title, value, line);
        kinds.push_back((Game::StatFacts::factIndex + 4) % 5);
        if (kinds.back() == 1) timeLine = line->ToUtf8();
    }
    EXPECT_EQ(std::set<int32_t>(kinds.begin(), kinds.end()).size(), 5u);
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(kinds[i], (kinds[i - 1] + 1) % 5);
    EXPECT_EQ(timeLine, "Played: 1h 0m");
}

TEST_F(StartupPromptTest, TheLayoutVariantTakesSettingThirtySixOnlyBelowTheKindsCount) {
    const auto variant = Add<Game::MenuLayoutVariant>(Make("Variant"));
    Frame();
    EXPECT_EQ(variant->get_Variant(), 0);  // until the settings come
    for (const auto& [setting, expected] : {std::pair{"1", 1}, {"2", 0}, {"5", 0}, {"0", 0}}) {
        Settings(std::string("setting36=") + setting + "\n");
        Game::EventBus::Send<Game::Events::SettingsLoaded>();
        EXPECT_EQ(variant->get_Variant(), expected) << setting;
    }
    variant->LoadState(Section({{Game::SaveKeys::AdsSuppressedKey, "True"}}));
    EXPECT_FALSE(variant->get_AdsAllowed());
}

TEST_F(StartupPromptTest, TheFirstTimeScreenOpensOnceASaveAndNeverThroughItsTriggerWhenSwitchedOff) {
    Screen(PromptNames::FirstTimeScreenName);
    const auto first = Add<Game::FirstTimeScreen>(Make("FirstTime"));
    Frame();
    Game::EventBus::Send<Game::Events::ConfigLoaded>();
    EXPECT_EQ(manager->QueuedCount(), 0);  // switched off
    first->showEnabled = true;
    Game::EventBus::Send<Game::Events::ConfigLoaded>();
    Game::EventBus::Send<Game::Events::BeforeStateFlush>();
    EXPECT_EQ(manager->QueuedCount(), 1);
    const auto saved = Saved();
    Game::FirstTimeScreen::set_Shown(false);
    Game::FirstTimeScreen::LoadState(saved);
    EXPECT_TRUE(Game::FirstTimeScreen::get_Shown());
    first->CheckShow();
    EXPECT_EQ(manager->QueuedCount(), 1);
}

TEST_F(StartupPromptTest, TheRunCountScreenWaitsForSettingTwentySixsRunsAndNeverWhenItIsNegative) {
    Screen(PromptNames::RunCountScreenName);
    Frame();
    struct Case {
        const char* setting;
        int runs;
        bool opens;
    };
    for (const Case& c : {Case{"-1", 50, false}, Case{"3", 2, false}, Case{"0", 0, true}, Case{"3", 3, true}}) {
        Game::RunCountScreen::set_Shown(false);
        Settings(std::string("setting26=") + c.setting + "\n");
        PlayerStats::SetStat(0, c.runs);
        Game::RunCountScreen::TryOpen();
        EXPECT_EQ(Game::RunCountScreen::get_Shown(), c.opens) << c.setting << " " << c.runs;
    }
    const int queued = manager->QueuedCount();
    Game::RunCountScreen::TryOpen();  // shown: once only
    EXPECT_EQ(manager->QueuedCount(), queued);
}

TEST_F(StartupPromptTest, ASwitchOnAtTheLastSaveKeepsTheGatedScreenShutAfterTheNextStart) {
    Screen("Promotion");
    const auto make = [this] {
        const auto gated = Add<Game::ConfigGatedScreen>(Make("Gated"));
        gated->screenName = sr::Str("Promotion");
        gated->configSection = sr::Str("Promo");
        gated->configKey = sr::Str("Enabled");
        gated->saveKey = sr::Str("PromoShown");
        return gated;
    };
    auto gated = make();
    Frame();
    Config("section = Promo\n{\nEnabled = true\n}\n");
    Game::EventBus::Send<Game::Events::BeforeStateFlush>();
    Game::EventBus::Send<Game::Events::BeforeStateFlush>();
    EXPECT_EQ(manager->QueuedCount(), 1);  // once per run of the game
    const auto saved = Saved();
    // The next start: the switch was on when the game saved.
    Game::EventBus::RemoveAllListeners(gated);
    gated = make();
    Frame();
    gated->LoadState(saved);
    Game::EventBus::Send<Game::Events::BeforeStateFlush>();
    EXPECT_EQ(manager->QueuedCount(), 1);
}

TEST_F(StartupPromptTest, ARemoteStopSwitchThatCannotBeReadKeepsItsLastValue) {
    Screen(PromptNames::RemoteStopScreenName);
    const auto stop = Add<Game::RemoteStopScreen>(Make("Stop"));
    Frame();
    Config("section = RemoteStop\n{\nEnabled = true\n}\n");
    Game::EventBus::Send<Game::Events::BeforeStateFlush>();
    EXPECT_TRUE(stop->switchValue);
    Config("section = Other\n{\nEnabled = false\n}\n");  // no switch to read
    Game::EventBus::Send<Game::Events::BeforeStateFlush>();
    EXPECT_TRUE(stop->switchValue);
    EXPECT_EQ(manager->QueuedCount(), 2);
}

TEST_F(StartupPromptTest, TheUpdateNoticeIsDueOncePerVersionAndItsRecordIsMarked) {
    const auto gate = Add<Game::UpdateNoticeGate>(Make("Update"));
    Frame();
    const std::string current = std::string("True,") + std::string(Names::GameVersionText);
    struct Case {
        const char* record;  // null: none saved
        bool comparePatch;
        bool due;
    } cases[] = {
        {nullptr, false, true},           {"True,1.0.0", false, false}, {"True,0.9.0", false, true},
        {"True,1.0.0", true, false},      {"False,1.0.0", false, true}, {"True,0.9.9", false, true},
        {"yes,2.0.0", false, true},       {"True", false, true},        {"True,1.0", false, true},
    };
    for (const Case& c : cases) {
        gate->comparePatch = c.comparePatch;
        gate->LoadState(c.record ? Section({{Game::SaveKeys::UpdateNoticeRecordKey, c.record}}) : Section({}));
        EXPECT_EQ(gate->ShouldShow(), c.due) << (c.record ? c.record : "none");
        if (c.due) EXPECT_EQ(gate->record->ToUtf8(), current);
    }
    // Off: never due, the record unchanged; the old devices: never due, marked.
    gate->gateEnabled = false;
    gate->LoadState(Section({}));
    EXPECT_FALSE(gate->ShouldShow());
    EXPECT_EQ(gate->record, nullptr);
    for (int generation : {8, 9}) {
        deviceGeneration = generation;
        gate->LoadState(Section({}));
        EXPECT_FALSE(gate->ShouldShow());
        EXPECT_EQ(gate->record->ToUtf8(), current);
    }
    deviceGeneration = 0;
    EXPECT_EQ(Saved()->GetString(sr::Str(Game::SaveKeys::UpdateNoticeRecordKey))->ToUtf8(), current);
}

TEST_F(StartupPromptTest, OpenIfIdleQueuesNothingWhileAScreenIsOpenButAPlainOpenQueuesBehindIt) {
    Screen(Game::MenuNames::InfoPageScreenName);
    Screen(PromptNames::VariantScreenName);
    Screen(PromptNames::ButtonTargetScreenName);
    const auto host = Make("Buttons");
    const auto variantScreen = Add<Game::LayoutVariantScreen>(host);
    const auto button = Add<Game::OpenScreenButton>(host);
    Frame();
    MenuScreenManager::FindScreen(sr::Str(Game::MenuNames::InfoPageScreenName));
    Frames(3);
    ASSERT_TRUE(MenuScreenManager::get_IsScreenOpen());
    EXPECT_FALSE(variantScreen->OpenIfIdle());
    EXPECT_EQ(manager->QueuedCount(), 1);
    EXPECT_TRUE(button->Open());
    EXPECT_EQ(manager->QueuedCount(), 2);
}

TEST_F(StartupPromptTest, TheLayoutScreenShowsTheAlternativeObjectsForVariantOneOnly) {
    const auto variant = Add<Game::MenuLayoutVariant>(Make("Variant"));
    const auto screen = Add<Game::LayoutVariantScreen>(Make("Layout"));
    screen->variant = variant;
    screen->variantAObjects = Game::LayoutVariantScreen::ObjectArray::New(2);
    (*screen->variantAObjects)[0] = Make("A0");
    (*screen->variantAObjects)[1] = Make("A1");
    screen->variantBObject = Make("B");
    for (const auto& [value, alternative] : {std::pair{1, true}, {0, false}, {2, false}}) {
        variant->variant = value;
        screen->ApplyVariant();
        EXPECT_EQ((*screen->variantAObjects)[1]->get_activeSelf(), alternative) << value;
        EXPECT_EQ(screen->variantBObject->get_activeSelf(), !alternative) << value;
    }
}

}  // namespace
}  // namespace gametest
