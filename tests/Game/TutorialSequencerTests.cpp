// The tutorial sequence: steps ended by run distance and by time, the
// alternatives each completed tutorial rotates through, the input gate and
// the completion counted when the sequencer goes.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveData.h"  // Game::EventName(Game::Events::HeroStateExited)
#include "Game/Tutorial/SequenceStep.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "tests/Game/EnemyTestSupport.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::StepKind;
using Game::TutorialSequencer;
using Strings = std::vector<std::string>;

class TutorialSequencerTest : TestClassesOf<SequenceLog>, public GameFrameTest {
protected:
    sr::Ref<TutorialSequencer> Sequencer(std::initializer_list<sr::Ref<Game::SequenceStep>> steps) {
        auto sequencer = Add<TutorialSequencer>(Make("Tutorial"));
        for (const auto& step : steps) sequencer->steps->Add(step);
        Frame();  // its Start
        SequenceLog::Listen();
        return sequencer;
    }
};

TEST_F(TutorialSequencerTest, DistanceStepsCarryTheirSurplusTimeStepsCountFramesAndTheDrillStepWaits) {
    auto sequencer = Sequencer({MakeStep(StepKind::Entrance, 50), MakeStep(StepKind::Aiming, 30),
                                MakeStep(StepKind::Hidden, 0, 0.25f), MakeStep(StepKind::Drills, 0, 0.1f)});
    sequencer->Begin();
    sequencer->UpdateDistance(100);  // not counting before the hero runs
    // The end of a hero's timed action (a roll) leaves the counting as it
    // is: in a run without the tutorial it must not start the steps.
    Game::EventBus::Send<Game::Events::HeroStateExited>();
    EXPECT_FALSE(sequencer->Enabled);
    sequencer->EnableCounting();  // as the track's tutorial pass does

    sequencer->UpdateDistance(100);  // only the start
    sequencer->UpdateDistance(149);
    EXPECT_EQ(sequencer->CurrentIndex, 0);
    sequencer->UpdateDistance(160);
    EXPECT_EQ(sequencer->CurrentIndex, 1);
    EXPECT_FLOAT_EQ(sequencer->StepDistance, 10.f);
    sequencer->UpdateDistance(179);
    EXPECT_EQ(sequencer->CurrentIndex, 1);
    sequencer->UpdateDistance(180);
    EXPECT_EQ(sequencer->CurrentIndex, 2);

    for (int i = 0; i < 3; ++i) {
        Frame(0.1);
        sequencer->UpdateDistance(180);
    }
    EXPECT_EQ(sequencer->CurrentIndex, 3);
    for (int i = 0; i < 20; ++i) {
        Frame(0.1);
        sequencer->UpdateDistance(500);
    }
    EXPECT_EQ(sequencer->CurrentIndex, 3) << "the drill step ends only when advanced";
    sequencer->Advance();
    EXPECT_EQ(sequencer->CurrentIndex, -1);
    EXPECT_FALSE(sequencer->Running);
    EXPECT_EQ(SequenceLog::Events(), (Strings{"started 0", "ended 0", "started 1", "ended 1", "started 2", "ended 2",
                                              "started 3", "ended 3", "finished"}));
}

// A sequence whose track is laid under a flight, ahead of the track the
// hero is on: nothing counts until he reaches its first piece, and the
// jump onto it ends no step; a new sequence counts from the start again.
TEST_F(TutorialSequencerTest, ASequenceLaidAheadCountsFromItsOwnTrack) {
    auto sequencer = Sequencer({MakeStep(StepKind::Entrance, 50), MakeStep(StepKind::Aiming, 30)});
    sequencer->Begin();
    sequencer->CountFrom(2000);
    sequencer->EnableCounting();
    for (float before : {400.f, 450.f, 1990.f}) sequencer->UpdateDistance(before);
    EXPECT_EQ(sequencer->StartDistance, 0.f);
    sequencer->UpdateDistance(2004);  // the first reading on its track
    sequencer->UpdateDistance(2050);
    EXPECT_EQ(sequencer->CurrentIndex, 0);
    sequencer->UpdateDistance(2054);
    EXPECT_EQ(sequencer->CurrentIndex, 1);
    sequencer->Begin();
    sequencer->EnableCounting();
    sequencer->UpdateDistance(10);
    EXPECT_EQ(sequencer->StartDistance, 10.f);
}

TEST_F(TutorialSequencerTest, WhatTheHeroRunsInATimeStepIsNotCountedToTheDistanceStepAfterIt) {
    auto sequencer = Sequencer({MakeStep(StepKind::Hidden, 0, 0.2f), MakeStep(StepKind::Entrance, 10)});
    sequencer->Begin();
    sequencer->EnableCounting();
    sequencer->UpdateDistance(100);
    for (float run : {130.f, 160.f}) {
        Frame(0.1);
        sequencer->UpdateDistance(run);
    }
    ASSERT_EQ(sequencer->CurrentIndex, 1);
    sequencer->UpdateDistance(165);
    EXPECT_EQ(sequencer->CurrentIndex, 1) << "5 of its 10";
    sequencer->UpdateDistance(170);
    EXPECT_EQ(sequencer->CurrentIndex, -1);
}

TEST_F(TutorialSequencerTest, DisabledStepsAreSkippedAndEachCompletedTutorialPlaysTheNextAlternative) {
    // 0 entrance, 1 disabled, 2-4 alternatives of branch 0, 5 of branch 1, 6 exit.
    auto sequencer = Sequencer({MakeStep(StepKind::Entrance, 10), MakeStep(StepKind::Pause, 10, 10, 0, false),
                                MakeStep(StepKind::OneArmAiming, 10), MakeStep(StepKind::OneArmAiming, 10),
                                MakeStep(StepKind::OneArmAiming, 10), MakeStep(StepKind::OneArmAiming, 10, 10, 1),
                                MakeStep(StepKind::Exit, 10)});
    struct Case {
        int completedBranch0, completedBranch1;
        bool bossReady;
        int chosen;
    };
    for (const Case& c : {Case{0, 0, false, 2}, Case{4, 0, false, 3}, Case{5, 0, false, 4}, Case{3, 0, false, 2},
                          Case{0, 7, true, 5}}) {
        Game::PlayerStats::SetStat(TutorialSequencer::kCompletedBranch0Stat, c.completedBranch0);
        Game::PlayerStats::SetStat(TutorialSequencer::kCompletedBranch1Stat, c.completedBranch1);
        sequencer->BossReady = c.bossReady;
        EXPECT_EQ(sequencer->NextStepIndex(0), c.chosen) << c.completedBranch0 << " " << c.bossReady;
        EXPECT_EQ(sequencer->NextStepIndex(c.chosen), 6) << "the rest of the group is passed";
    }
    EXPECT_EQ(sequencer->NextStepIndex(6), 7);
    EXPECT_EQ(sequencer->NextStepIndex(9), 7);
}

// Drills played in the air begin where the distance steps before them end,
// along the order they are played in (a group's chosen alternative only);
// played on the ground, after a time step or with none, they begin nowhere.
TEST_F(TutorialSequencerTest, DrillsPlayedInTheAirBeginWhereTheDistanceStepsBeforeThemEnd) {
    constexpr float kNowhere = std::numeric_limits<float>::max();
    Game::PlayerStats::SetStat(TutorialSequencer::kCompletedBranch0Stat, 1);  // the second alternative
    struct Case {
        const char* label;
        std::vector<sr::Ref<Game::SequenceStep>> steps;
        bool aloft;
        float expected;
    };
    const Case cases[] = {
        {"two steps", {MakeStep(StepKind::Entrance, 50), MakeStep(StepKind::Aiming, 30), MakeStep(StepKind::Drills)},
         true, 80},
        {"on the ground", {MakeStep(StepKind::Entrance, 50), MakeStep(StepKind::Drills)}, false, kNowhere},
        {"alternatives",
         {MakeStep(StepKind::Entrance, 10), MakeStep(StepKind::OneArmAiming, 20), MakeStep(StepKind::OneArmAiming, 40),
          MakeStep(StepKind::Drills)},
         true, 50},
        {"a time step first", {MakeStep(StepKind::Entrance, 10), MakeStep(StepKind::Hidden, 0, 1), MakeStep(StepKind::Drills)},
         true, kNowhere},
        {"no drills", {MakeStep(StepKind::Entrance, 10), MakeStep(StepKind::Exit, 5)}, true, kNowhere},
    };
    for (const Case& c : cases) {
        auto sequencer = Sequencer({});
        for (const auto& step : c.steps) sequencer->steps->Add(step);
        sequencer->drillsAloft = c.aloft;
        EXPECT_EQ(sequencer->DistanceToDrills(), c.expected) << c.label;
    }
}

TEST_F(TutorialSequencerTest, TheCurrentStepGatesInputsAndGoingCountsTheCompletedTutorial) {
    Add<Game::PlayerStats>(Make("Stats"));
    auto step = MakeStep(StepKind::Entrance, 10);
    step->blockedInputs = 0b100;
    step->trackerFlag = true;
    auto sequencer = Sequencer({step});
    sequencer->Begin();
    EXPECT_FALSE(sequencer->IsInputAllowed(2));
    EXPECT_FALSE(sequencer->IsInputAllowed(34)) << "inputs count modulo 32";
    EXPECT_TRUE(sequencer->IsInputAllowed(1));
    EXPECT_TRUE(sequencer->CurrentTrackerFlag());
    EXPECT_EQ(TutorialSequencer::GetStepKind(0), 1);
    EXPECT_EQ(TutorialSequencer::GetStepKind(1), -1);
    sequencer->Stop();
    EXPECT_TRUE(sequencer->IsInputAllowed(2)) << "no step gates once stopped";

    for (const bool ready : {false, true}) {
        const int completed = Game::PlayerStats::GetStat(Game::Stats::TutorialCompleted);
        const int branch0 = Game::PlayerStats::GetStat(TutorialSequencer::kCompletedBranch0Stat);
        const int branch1 = Game::PlayerStats::GetStat(TutorialSequencer::kCompletedBranch1Stat);
        auto going = Add<TutorialSequencer>(Make("Going"));
        going->BossReady = ready;
        OrvanEngine::Object::DestroyImmediate(going->get_gameObject());
        EXPECT_EQ(Game::PlayerStats::GetStat(Game::Stats::TutorialCompleted), completed + 1);
        EXPECT_EQ(Game::PlayerStats::GetStat(TutorialSequencer::kCompletedBranch0Stat), branch0 + (ready ? 0 : 1));
        EXPECT_EQ(Game::PlayerStats::GetStat(TutorialSequencer::kCompletedBranch1Stat), branch1 + (ready ? 1 : 0));
        EXPECT_EQ(TutorialSequencer::get_Instance(), nullptr);
    }
}

TEST_F(TutorialSequencerTest, ItsHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(TutorialSequencer::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::HeroStateExited)))}));
}

}  // namespace
}  // namespace gametest
