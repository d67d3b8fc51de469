// The missions: targets in statistic units, completion and its counters,
// what progresses in the front end, the generated targets, the template
// draw, the level and reward tiers, and the save layout with the
// conversion of the older ones.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Enemies/EnemyContentChecks.h"
#include "Game/Progress/MissionPanel.h"
#include "Game/Progress/MissionRow.h"
#include "Game/Progress/Missions.h"
#include "Game/Progress/MissionManager.h"
#include "Game/Progress/Mission.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Menus/MenuPanelWidgets.h"
#include "Game/Menus/MenuWidgets.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UITexture.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/RunSummaryStub.h"
#include "tests/Game/TestClasses.h"

namespace {

using Game::Mission;
using Game::MissionManager;
using Game::MissionType;

class CompletionLog : public System::Object {
    SR_CLASS(CompletionLog, System::Object);

public:
    std::vector<int32_t> slots;

private:
    SR_METHOD(OnMissionCompleted);
    void OnMissionCompleted(sr::Ref<Mission> mission) { slots.push_back(mission->index); }
};

class MissionTest : gametest::TestClassesOf<CompletionLog>, public gametest::GameFrameTest {
protected:
    void SetUp() override {
        gametest::GameFrameTest::SetUp();
        log = sr::New<CompletionLog>();
        Game::EventBus::Listen<Game::Events::MissionCompleted>(sr::Ref<System::Object>(log));
    }
    // The manager with `fixed` fixed missions (type i % 53, target 10 * (i + 1))
    // and templates of the given types.
    sr::Ref<MissionManager> MakeManager(int32_t fixed, std::vector<int32_t> templateTypes = {1, 3, 4, 6, 7}) {
        const auto object = Make("Missions");
        object->SetActive(false);
        manager = Add<MissionManager>(object);
        manager->fixedMissions = MissionManager::DefinitionArray::New(fixed);
        for (int32_t i = 0; i < fixed; ++i) {
            auto definition = sr::New<Game::MissionDefinition>();
            definition->type = MissionType(i % 53);
            definition->target = 10 * (i + 1);
            definition->textKey = sr::Str("Fixed" + std::to_string(i));
            (*manager->fixedMissions)[i] = definition;
        }
        manager->missionTemplates = MissionManager::TemplateArray::New(int32_t(templateTypes.size()));
        for (size_t i = 0; i < templateTypes.size(); ++i) {
            auto row = sr::New<Game::MissionTemplate>();
            row->type = MissionType(templateTypes[i]);
            row->baseTarget = 100;
            row->maxTarget = 1000;
            row->roundTo = 10;
            row->textKey = sr::Str("Template" + std::to_string(i));
            (*manager->missionTemplates)[int32_t(i)] = row;
        }
        object->SetActive(true);
        return manager;
    }
    static sr::Ref<Mission> Slot(int32_t i) { return (*MissionManager::get_Instance()->activeMissions)[i]; }
    // A slot given a definition of the type and target, tracked and baselined.
    static sr::Ref<Mission> Assign(int32_t slot, MissionType type, int32_t target) {
        const auto mission = Slot(slot);
        mission->definition->type = type;
        mission->definition->target = target;
        mission->progress->flags = Game::MissionProgressFlags::None;
        Mission::ApplyTrackingForType(mission);
        MissionManager::TakeBaseline(mission);
        return mission;
    }
    static sr::Ref<Game::SaveDataSection> Section(std::initializer_list<std::pair<std::string, std::string>> values) {
        auto entries = Game::SaveDataEntryList::New();
        for (const auto& [key, value] : values) entries->Add(sr::New<Game::SaveDataEntry>(sr::Str(key), sr::Str(value)));
        return sr::New<Game::SaveDataSection>(entries);
    }
    static std::string SlotKey(int32_t slot, int32_t field) { return MissionManager::SlotKey(slot, field)->ToUtf8(); }

    sr::Ref<MissionManager> manager;
    sr::Ref<CompletionLog> log;
};

TEST_F(MissionTest, AFloatMissionCompletesAtItsScaledTargetAndCountsEverywhere) {
    MakeManager(6);
    MissionManager::ResetMissions();
    Game::PlayerStats::SetStatFloat(0, 100.f);
    const auto mission = Assign(0, MissionType::M00, 500);
    EXPECT_EQ(MissionManager::GetTargetValue(mission), 1000000 + 5000000);
    Game::PlayerStats::SetStatFloat(0, 599.f);
    MissionManager::UpdateFromStats(mission);
    EXPECT_FALSE(mission->IsCompleted());
    EXPECT_NEAR(mission->GetProgressFraction(), 499.f / 500.f, 1e-4f);
    Game::PlayerStats::SetStatFloat(0, 600.f);
    MissionManager::UpdateFromStats(mission);
    EXPECT_TRUE(mission->IsCompleted());
    EXPECT_EQ(log->slots, std::vector<int32_t>{0});
    EXPECT_EQ(Game::PlayerStats::GetStat(MissionManager::kMissionsStat), 1);
    EXPECT_EQ(Game::PlayerStats::GetStat(MissionManager::kCompletedCountStat), 1);
    EXPECT_EQ(Game::SaveData::get_PendingMode(), 2);
    EXPECT_TRUE(MissionManager::HasCompletedMission());
    // A completed mission is not counted again.
    MissionManager::UpdateFromStats(mission);
    EXPECT_EQ(MissionManager::get_CompletedCount(), 1);

    // A skip counts the skip and its cost too.
    const auto skipped = Assign(1, MissionType::M01, 10);
    skipped->definition->skipCost = 7;
    MissionManager::SkipMission(skipped);
    EXPECT_EQ(Game::PlayerStats::GetStat(MissionManager::kSkippedStat), 1);
    EXPECT_EQ(Game::PlayerStats::GetStat(MissionManager::kSkipCostStat), 7);
    EXPECT_TRUE(skipped->progress->HasFlag(Game::MissionProgressFlags::Skipped));
}

TEST_F(MissionTest, InTheFrontEndOnlyTheFrontEndTypesProgress) {
    const auto flow = Add<Game::GameFlowManager>(Make("Flow"));
    MakeManager(3);
    MissionManager::ResetMissions();
    for (const int32_t type : {0, 1, 3, 5, 12, 20, 30, 49}) {
        flow->currentState = Game::GameFlowState::Menu;
        const auto mission = Assign(0, MissionType(type), 1);
        mission->progress->currentValue = -1000;  // any read moves it
        Frame();
        const bool moved = mission->progress->currentValue != -1000;
        EXPECT_EQ(moved, type == 5 || type == 20 || type == 30) << "type " << type;
        if (mission->IsCompleted()) continue;  // type 30 with no upgrades left
        flow->currentState = Game::GameFlowState::Playing;
        mission->progress->currentValue = -1000;
        Frame();
        EXPECT_NE(mission->progress->currentValue, -1000) << "type " << type << " in a run";
    }
}

TEST_F(MissionTest, TypeThirtyCompletesAtOnceWhenTooFewUpgradesAreLeft) {
    MakeManager(3);
    MissionManager::ResetMissions();
    const auto mission = Assign(0, MissionType::M30, 1000);
    MissionManager::UpdateFromStats(mission);
    EXPECT_TRUE(mission->IsCompleted());
}

TEST_F(MissionTest, GeneratedTargetsGrowByLevelAndSingleRunsAreCut) {
    MakeManager(3);  // one fixed level
    auto row = sr::New<Game::MissionTemplate>();
    row->baseTarget = 100;
    row->growthPerLevel = 0.05f;
    row->maxTarget = 1000;
    row->roundTo = 10;
    row->singleRunChance = 2.f;  // always single when allowed
    struct Case {
        int32_t assigned;
        bool singleRun;
        int32_t target;
    };
    // assigned 9: level 4, two past the fixed list's two levels -> 115 -> 110;
    // single: 115 * 0.33 = 37.95 -> 37 -> 30; before the list ends: factor 1.
    for (const Case& c : {Case{9, false, 110}, Case{9, true, 30}, Case{0, false, 100}}) {
        manager->assignedCount = c.assigned;
        row->allowSingleRun = c.singleRun;
        auto definition = sr::New<Game::MissionDefinition>();
        MissionManager::FillFromTemplate(definition, row);
        EXPECT_EQ(definition->singleRun, c.singleRun);
        EXPECT_EQ(definition->target, c.target) << "assigned " << c.assigned << " single " << c.singleRun;
        EXPECT_EQ(definition->skipCost, manager->skipCost);
    }
    row->maxTarget = 50;
    auto capped = sr::New<Game::MissionDefinition>();
    row->allowSingleRun = false;
    MissionManager::FillFromTemplate(capped, row);
    EXPECT_EQ(capped->target, 50);
}

// The draw never takes the last template nor a type in use; with too few
// free types among the drawable ones it still ends, on the first free one.
TEST_F(MissionTest, TheTemplateDrawTakesAFreeTypeAndNeverTheLastTemplate) {
    MakeManager(0, {1, 3, 4, 6, 7});
    MissionManager::ResetMissions();
    for (int32_t i = 0; i < 60; ++i) {
        MissionManager::AssignNewMission(Slot(i % 3));
        const std::vector<MissionType> types{Slot(0)->get_Type(), Slot(1)->get_Type(), Slot(2)->get_Type()};
        EXPECT_NE(types[i % 3], MissionType::M07);
        EXPECT_EQ(std::count(types.begin(), types.end(), types[i % 3]), 1) << "draw " << i;
    }
    // Only two drawable types: the third slot's draw finds none free and takes
    // the first template.
    MakeManager(0, {1, 3, 9});
    MissionManager::ResetMissions();
    EXPECT_EQ(MissionManager::DrawTemplate(), 0);
}

TEST_F(MissionTest, LevelsRewardTiersAndTheMostProgressedMission) {
    MakeManager(3);
    MissionManager::ResetMissions();
    manager->completedCount = 7;
    EXPECT_EQ(MissionManager::GetLevel(), 3);
    EXPECT_FLOAT_EQ(Mission::GetLevelFraction(), 1.f / 3.f);
    manager->rewardItemIdLow = sr::Str("low");
    manager->rewardItemIdMid = sr::Str("mid");
    manager->rewardItemIdHigh = sr::Str("high");
    for (const auto& [level, id] : std::vector<std::pair<int32_t, std::string>>{
             {20, "low"}, {21, "mid"}, {31, "mid"}, {32, "high"}}) {
        manager->completedCount = (level - 1) * 3;
        EXPECT_EQ(MissionManager::GetRewardItemId()->ToUtf8(), id) << "level " << level;
    }
    const auto set = [](float a, float b, float c) {
        int32_t slot = 0;
        for (const float fraction : {a, b, c}) {
            const auto mission = Assign(slot++, MissionType::M01, 100);
            mission->progress->startValue = 0;
            mission->progress->currentValue = static_cast<int64_t>(fraction * 100.f);
        }
    };
    set(0.4f, 0.4f, 0.9f);
    EXPECT_EQ(MissionManager::FindMostProgressed(nullptr)->index, 2);
    MissionManager::CompleteMission(Slot(2), false);
    EXPECT_EQ(MissionManager::FindMostProgressed(nullptr)->index, 0);
    auto excluded = MissionManager::TypeArray::New(1);
    (*excluded)[0] = 1;
    EXPECT_EQ(MissionManager::FindMostProgressed(excluded), nullptr);
}

// Skipping the fixed list leaves the session's multiplier at the highest one,
// not at the level the completed count gives.
TEST_F(MissionTest, CompletingTheFixedMissionsLeavesTheMultiplierAtItsHighest) {
    MakeManager(9);
    const auto session = Add<Game::SessionState>(Make("Session"));
    MissionManager::ResetMissions();
    manager->acknowledgedCount = 2;
    MissionManager::CompleteFixedMissions();
    EXPECT_EQ(manager->completedCount, 9);
    EXPECT_EQ(manager->assignedCount, 12);  // the fixed list's length, then the three generated ones
    EXPECT_EQ(manager->acknowledgedCount, 2);
    EXPECT_EQ(session->Level, 20);
    for (int32_t slot = 0; slot < 3; ++slot) EXPECT_EQ(Slot(slot)->definition->textKey->ToUtf8().rfind("Template", 0), 0u);
}

// The menu's mission widget shows the open mission furthest along, but not
// one the revive offer lists, and reads again each time it is enabled.
TEST_F(MissionTest, TheProgressWidgetShowsTheFurthestMissionTheReviveOfferLeaves) {
    const auto widgetObject = Make("MissionWidget");
    widgetObject->SetActive(false);
    auto widget = Add<Game::MissionProgressWidget>(widgetObject);
    widget->Icon = Add<Panelkit::UISprite>(Make("Icon"));
    widget->DescriptionLabel = Add<Panelkit::UILabel>(Make("Description"));
    widget->ProgressBar = Add<Panelkit::UIProgressBar>(Make("Bar"));
    widget->ProgressBar->value = 0.f;
    widgetObject->SetActive(true);  // no missions loaded: nothing to show
    EXPECT_FLOAT_EQ(widget->ProgressBar->value, 0.f);

    MakeManager(3);
    MissionManager::ResetMissions();
    int32_t slot = 0;
    for (const auto& [type, fraction] : std::vector<std::pair<MissionType, float>>{
             {MissionType::M01, 0.3f}, {MissionType::M03, 0.6f}, {MissionType::M04, 0.5f}}) {
        const auto mission = Assign(slot, type, 100);
        mission->definition->iconName = sr::Str("Icon" + std::to_string(slot++));
        mission->progress->startValue = 0;
        mission->progress->currentValue = static_cast<int64_t>(fraction * 100.f);
    }
    const auto reopen = [&] {
        widgetObject->SetActive(false);
        widgetObject->SetActive(true);
    };
    reopen();
    EXPECT_EQ(widget->Icon->spriteName->ToUtf8(), "Icon1");
    EXPECT_FLOAT_EQ(widget->ProgressBar->value, 0.6f);
    EXPECT_FALSE(System::String::IsNullOrEmpty(widget->DescriptionLabel->text));

    auto offered = sr::NewArray<int32_t>(1);
    (*offered)[0] = int32_t(MissionType::M03);
    Game::ReviveOfferClock::missionIds = offered;
    reopen();
    Game::ReviveOfferClock::missionIds = nullptr;
    EXPECT_EQ(widget->Icon->spriteName->ToUtf8(), "Icon2");
    EXPECT_FLOAT_EQ(widget->ProgressBar->value, 0.5f);
}

TEST_F(MissionTest, AnEmptySaveGivesTheFirstFixedMissionsAndVersionFourWritesTwentyEightKeys) {
    MakeManager(6);
    EXPECT_EQ(MissionManager::GetActiveMission(0), nullptr);  // not loaded yet
    MissionManager::Load(Section({}));
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(MissionManager::GetActiveMission(i)->definition->target, 10 * (i + 1));
    EXPECT_EQ(manager->assignedCount, 3);
    EXPECT_EQ(manager->completedCount, 0);

    Slot(1)->progress->currentValue = 1234567890123LL;
    Slot(2)->progress->displayedFraction = 0.5f;
    Game::SaveData::Clear();
    MissionManager::Save();
    auto& entries = Game::SaveData::Entries();
    EXPECT_EQ(entries.get_Count(), 28);
    auto stored = Game::SaveDataEntryList::New();
    for (int32_t i = 0; i < entries.get_Count(); ++i) stored->Add(entries[i]);

    // Read back into a fresh manager: the same state, texts from the scene.
    MakeManager(6);
    MissionManager::Load(sr::New<Game::SaveDataSection>(stored));
    EXPECT_EQ(Slot(1)->progress->currentValue, 1234567890123LL);
    EXPECT_FLOAT_EQ(Slot(2)->progress->displayedFraction, 0.5f);
    EXPECT_EQ(Slot(2)->definition->textKey->ToUtf8(), "Fixed2");
    EXPECT_EQ(manager->assignedCount, 3);
}

TEST_F(MissionTest, AVersionFourSlotTakesItsTextFromTheMatchingFixedEntryOrTemplate) {
    MakeManager(6);
    MissionManager::Load(Section({{"MissionVersion", "4"},
                                  {SlotKey(0, 0), "5"}, {SlotKey(0, 1), "60"},       // fixed entry 5
                                  {SlotKey(1, 0), "3"}, {SlotKey(1, 1), "777"}}));  // template of type 3
    EXPECT_EQ(Slot(0)->definition->textKey->ToUtf8(), "Fixed5");
    EXPECT_EQ(Slot(1)->definition->textKey->ToUtf8(), "Template1");
    EXPECT_EQ(Slot(1)->tracking->statId, 47);
}

TEST_F(MissionTest, OlderSavesAreConvertedFromTheirLevel) {
    struct Case {
        int32_t version, oldLevel;
        bool allDone;
        int32_t flagsOfSlot0;
        int32_t completed, firstTarget;  // after the load; the first slot's fixed entry's target
        int64_t current0;                // slot 0's current value after the load
        size_t events;
    };
    const Case cases[] = {
        {3, 7, false, 2, 22, 220, 5, 0},     // entries 21..23, a legacy completion
        {1, 0, true, 0, 30, 310, 5, 0},      // all done: count 30, no step 5
        {3, 30, false, 1, 90, 910, 0, 0},    // count 90: no progress read back
        {2, 2, false, 0, 7, 70, 70, 1},      // progress above 0 completes at the load
    };
    for (const Case& c : cases) {
        log->slots.clear();
        MakeManager(100);
        Game::PlayerStats::SetStat(1, 0);
        MissionManager::Load(Section({{"MissionVersion", std::to_string(c.version)},
                                      {"MissionLevel", std::to_string(c.oldLevel)},
                                      {"MissionAllDone", c.allDone ? "True" : "False"},
                                      {SlotKey(0, 4), "0"}, {SlotKey(0, 5), "5"},
                                      {SlotKey(0, 7), std::to_string(c.flagsOfSlot0)}}));
        EXPECT_EQ(manager->completedCount, c.completed) << "version " << c.version << " level " << c.oldLevel;
        EXPECT_EQ(Slot(0)->definition->target, c.firstTarget) << "version " << c.version;
        EXPECT_EQ(Slot(0)->progress->currentValue, c.current0) << "version " << c.version;
        EXPECT_EQ(log->slots.size(), c.events) << "version " << c.version;
        EXPECT_TRUE(manager->isReady);
    }
}

TEST_F(MissionTest, TheBuilderRefusesTemplatesWithTooFewDrawnTypesOrARoundingBelowOne) {
    struct Case {
        std::vector<int32_t> types;
        int32_t roundTo;
        std::string fault;
    };
    const std::vector<Case> cases{
        {{1, 3, 4, 6, 6}, 10, ""},
        {{1, 3, 4, 4, 6}, 10, "the MissionManager's templates but the last cover 3 types; four are needed"},
        {{1, 3, 4, 6, 7}, 0, "the MissionManager's template 0 has a roundTo below 1"},
    };
    for (const Case& c : cases) {
        MakeManager(0, c.types);
        (*manager->missionTemplates)[0]->roundTo = c.roundTo;
        std::vector<Game::BuiltObjectView> views{{"level0", "GameServices", 4, manager}};
        std::vector<Game::DataBuildFault> faults;
        Game::CheckEnemyContent(views, faults);
        if (c.fault.empty()) {
            EXPECT_TRUE(faults.empty()) << faults.front().message;
        } else {
            ASSERT_EQ(faults.size(), 1u) << c.fault;
            EXPECT_EQ(faults[0].message, c.fault);
        }
    }
}

}  // namespace

namespace {

using Game::MissionPanel;
using Game::MissionRow;
using Game::MissionRowState;

// The mission panel over a manager with six fixed missions: three rows with
// their bars, labels, skip buttons and marks; the level bar and numbers.
class MissionPanelTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        gametest::RunSummaryStub::Install();
        gametest::RunSummaryStub::Appended().clear();
        Game::UnscaledTime::DeltaTime = float(kFrame);
        MakeManager(6);
        MissionManager::ResetMissions();
        manager->isReady = true;
    }
    sr::Ref<MissionPanel> MakePanel() {
        const auto object = Make("Panel");
        object->SetActive(false);
        panel = Add<MissionPanel>(object);
        panel->rows = MissionPanel::RowArray::New(3);
        for (int32_t i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            const auto row = Add<MissionRow>(Make(("Row" + n).c_str()));
            row->progressBar = Add<Panelkit::UIProgressBar>(Make(("Bar" + n).c_str()));
            row->descriptionLabel = Add<Panelkit::UILabel>(Make(("Text" + n).c_str()));
            row->skipButton = Make(("Skip" + n).c_str());
            row->completedMark = Make(("Done" + n).c_str());
            (*panel->rows)[i] = row;
        }
        panel->levelBar = Add<Panelkit::UIProgressBar>(Make("LevelBar"));
        panel->currentLevelLabel = Add<Panelkit::UILabel>(Make("Current"));
        panel->nextLevelLabel = Add<Panelkit::UILabel>(Make("Next"));
        panel->closeToggle = Add<Game::AnimatedToggle>(Make("CloseToggle"));
        panel->closeToggle->target = Make("Close");
        object->SetActive(true);
        return panel;
    }
    sr::Ref<MissionRow> Row(int32_t i) const { return (*panel->rows)[i]; }
    // Frames until the panel is settled (nothing busy, no level animation),
    // recording the states row 0 passes through.
    std::vector<MissionRowState> Settle() {
        std::vector<MissionRowState> seen;
        for (int i = 0; i < 400; ++i) {
            Frame();
            if (seen.empty() || seen.back() != Row(0)->state) seen.push_back(Row(0)->state);
            closeHiddenSeen = closeHiddenSeen || !panel->closeToggle->target->get_activeSelf();
            if (!panel->levelBusy && !panel->rowsBusy && panel->levelAnimationRunning == 0) break;
        }
        return seen;
    }
    sr::Ref<MissionPanel> panel;
    bool closeHiddenSeen = false;  // the close button was hidden in some frame of Settle
};

TEST_F(MissionPanelTest, AMissionCompletedWhileHiddenFillsSlidesOutAndBackWithTheNextOneAndStepsTheLevel) {
    MissionManager::CompleteMission(Slot(0), false);
    MakePanel();
    EXPECT_FALSE(manager->isTrackingEnabled);
    const float homeX = Row(0)->get_transform()->get_position().x;
    // (The fill's end and the replacement fall in one frame.)
    EXPECT_EQ(Settle(), (std::vector<MissionRowState>{MissionRowState::Filling, MissionRowState::Replacing,
                                                       MissionRowState::Sliding, MissionRowState::Idle}));
    // The fourth fixed mission now shows in the slot, the row back home, its
    // bar empty; the level bar has its third.
    EXPECT_EQ(int32_t(Slot(0)->get_Type()), 3);
    EXPECT_EQ(Row(0)->descriptionLabel->text->ToUtf8(), "Fixed3");
    EXPECT_FLOAT_EQ(Row(0)->get_transform()->get_position().x, homeX);
    EXPECT_FLOAT_EQ(Row(0)->progressBar->get_value(), 0.f);
    EXPECT_TRUE(Row(0)->skipButton->get_activeSelf());
    EXPECT_EQ(MissionManager::get_AcknowledgedCount(), 1);
    EXPECT_NEAR(panel->levelBar->get_value(), 1.f / 3.f, 1e-5f);
    EXPECT_TRUE(closeHiddenSeen) << "the close button hides while the panel animates";
    EXPECT_TRUE(panel->closeToggle->target->get_activeSelf()) << "and shows once it is settled";
    // The other rows never moved.
    EXPECT_EQ(int32_t(Slot(1)->get_Type()), 1);
    EXPECT_EQ(Row(1)->state, MissionRowState::Idle);
    EXPECT_EQ(gametest::RunSummaryStub::Appended()["mission panel"],
              (std::vector<std::string>{"shown Fixed0, Fixed1, Fixed2 level 0", "level step 1", "slide 0 Fixed3"}));

    panel->get_gameObject()->SetActive(false);
    EXPECT_TRUE(manager->isTrackingEnabled);
}

TEST_F(MissionPanelTest, ReadOnlyACompletedRowStaysOnItsMissionWithoutSkipOrLevelStep) {
    manager->panelReadOnly = true;
    MissionManager::CompleteMission(Slot(0), false);
    MakePanel();
    Frames(40);
    EXPECT_EQ(int32_t(Slot(0)->get_Type()), 0);
    EXPECT_EQ(Row(0)->state, MissionRowState::Idle);
    EXPECT_NEAR(Row(0)->progressBar->get_value(), 1.f, 1e-3f);
    EXPECT_TRUE(Row(0)->completedMark->get_activeSelf());
    for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(Row(i)->skipButton->get_activeSelf()) << i;
    EXPECT_EQ(MissionManager::get_AcknowledgedCount(), 0);
    EXPECT_FALSE(panel->levelBusy || panel->rowsBusy);
}

// The launch's loading makes the panel read-only until the first run
// resets the hero; each later readiness (a return to the menu) leaves it
// live, so the next visit replaces a mission met in the run.
TEST_F(MissionPanelTest, OnlyTheLaunchsLoadingMakesThePanelReadOnly) {
    Game::EventBus::Send<Game::Events::LevelReady>();
    EXPECT_TRUE(MissionManager::get_PanelReadOnly());
    Game::EventBus::Send<Game::Events::RunReset>();
    EXPECT_FALSE(MissionManager::get_PanelReadOnly());
    Game::EventBus::Send<Game::Events::RunEnded>();
    Game::EventBus::Send<Game::Events::LevelReady>();
    EXPECT_FALSE(MissionManager::get_PanelReadOnly());
    EXPECT_TRUE(manager->isTrackingEnabled);
}

TEST_F(MissionPanelTest, ThreeCompletionsStepTheLevelThreeTimesAndTheLevelRollsOver) {
    for (int32_t i = 0; i < 3; ++i) MissionManager::CompleteMission(Slot(i), false);
    MakePanel();
    Settle();
    // All three replaced by the next fixed ones; the third step completed
    // the level: no reward item here, so the bar empties at once and the
    // numbers move on.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(int32_t(Slot(i)->get_Type()), 3 + i) << i;
    EXPECT_EQ(MissionManager::get_AcknowledgedCount(), 3);
    EXPECT_FLOAT_EQ(panel->levelBar->get_value(), 0.f);
    EXPECT_EQ(panel->currentLevelLabel->text->ToUtf8(), "1");
    EXPECT_EQ(panel->nextLevelLabel->text->ToUtf8(), "2");
}

TEST_F(MissionPanelTest, TheTicksMarkTheCompletedSlotsAndTheBarTheLevelsShare) {
    const auto ticks = Add<Game::MissionTicks>(Make("Ticks"));
    ticks->levelBar = Add<Panelkit::UIProgressBar>(Make("TickBar"));
    ticks->ticks = Game::MissionTicks::WidgetArray::New(3);
    for (int32_t i = 0; i < 3; ++i) {
        const auto tick = Add<Panelkit::UITexture>(Make(("Tick" + std::to_string(i)).c_str()));
        tick->set_alpha(0.f);
        (*ticks->ticks)[i] = tick;
    }
    MissionManager::CompleteMission(Slot(1), false);
    ticks->Refresh();
    std::string shown;
    for (int32_t i = 0; i < 3; ++i) shown += (*ticks->ticks)[i]->get_alpha() == 1.f ? '1' : '0';
    EXPECT_EQ(shown, "010");
    EXPECT_NEAR(ticks->levelBar->get_value(), 1.f / 3.f, 1e-6f);
}

TEST_F(MissionPanelTest, TheLevelStateTheLargeLevelTextAndTheRewardAmount) {
    MakePanel();
    Frames(2);
    struct Case {
        int32_t acknowledged, completed;
        float shown, target;
        bool settled;
    };
    for (const Case& c : {Case{2, 3, 2.f / 3.f, 1.f, false}, Case{0, 1, 0.f, 1.f / 3.f, false},
                          Case{4, 6, 1.f / 3.f, 2.f / 3.f, false}, Case{3, 3, 0.f, 0.f, true}}) {
        manager->acknowledgedCount = c.acknowledged;
        manager->completedCount = c.completed;
        EXPECT_EQ(panel->ComputeLevelState(), c.settled) << c.acknowledged;
        EXPECT_NEAR(panel->shownFraction, c.shown, 1e-6f) << c.acknowledged;
        EXPECT_NEAR(panel->targetFraction, c.target, 1e-6f) << c.acknowledged;
    }
    // Level 9999 shows the large text on the next label only, 10000 on both.
    for (const auto& [level, current, next] : {std::tuple{9999, "9999", "9999+"}, std::tuple{10000, "9999+", "9999+"}}) {
        manager->acknowledgedCount = level * 3;
        panel->RefreshLevelTexts();
        EXPECT_EQ(panel->currentLevelLabel->text->ToUtf8(), current);
        EXPECT_EQ(panel->nextLevelLabel->text->ToUtf8(), next);
    }
    // Counted items give their count, packs their bonus or else their
    // amount (1 for neither), other kinds 1.
    const auto item = sr::New<Game::StoreItem>();
    item->kind = Game::StoreItemKind::Counted;
    item->count = 4;
    EXPECT_EQ(MissionPanel::GetRewardAmount(item), 4);
    item->kind = Game::StoreItemKind::Pack;
    item->amounts = sr::New<Game::StoreItemAmounts>();
    item->amounts->amount = 250;
    EXPECT_EQ(MissionPanel::GetRewardAmount(item), 250);
    item->amounts->bonusAmount = 3;
    EXPECT_EQ(MissionPanel::GetRewardAmount(item), 3);
    item->amounts->amount = item->amounts->bonusAmount = 0;
    EXPECT_EQ(MissionPanel::GetRewardAmount(item), 1);
    item->kind = Game::StoreItemKind::Action;
    EXPECT_EQ(MissionPanel::GetRewardAmount(item), 1);
}

}  // namespace
