// The first run's track tutorial: its saved flags and stages, the skip,
// markers and their hints, gates and their conditions, and the slowdown
// in front of a gate.
#include <gtest/gtest.h>

#include <string>

#include "Game/Hero/CharacterInputController.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/JumpState.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Game/Settings/TimeScaleControl.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/PromptTestSupport.h"

namespace gametest {
namespace {

using Game::TrackTutorial;
using OrvanEngine::GameObject;
namespace Names = Game::Names;
namespace PromptNames = Game::PromptNames;

// Counts OnActivate, the message hints are shown and dismissed with.
class HintProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HintProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, activations) = 0;
    SR_METHOD(OnActivate);
    void OnActivate() { ++activations; }
};

class TrackTutorialTest : TestClassesOf<HintProbe>, public PromptTest {
protected:
    using ObjectRef = sr::Ref<GameObject>;

    void SetUp() override {
        PromptTest::SetUp();
        PromptEventLog::Listen({Game::EventName(Game::Events::TutorialCompleted), Game::EventName(Game::Events::TutorialGateArmed)});
        tutorial = Add<TrackTutorial>(Make("Tutorial"));
        tutorial->approachCurve = OrvanEngine::AnimationCurve::Straight(0, 0, 1, 1);
        auto hero = Make("Hero");
        input = Add<Game::CharacterInputController>(hero);
        Game::PlayerCharacter::InputController = input;
        tracking = Add<Game::CharacterSplineTracker>(hero);
        Game::PlayerCharacter::set_SplineTracker(tracking);
    }
    void TearDown() override {
        Game::TimeScaleControl::SetFactor1(1.f);
        PromptTest::TearDown();
    }
    // The four permissions, as "up down left right".
    std::string Gestures() const {
        return std::string(input->upEnabled ? "U" : "-") + (input->downEnabled ? "D" : "-") +
               (input->leftEnabled ? "L" : "-") + (input->rightEnabled ? "R" : "-");
    }
    sr::Ref<Game::TutorialGate> Gate(std::string_view name, int32_t kind, Game::TrackSide lane, float distance) {
        return tutorial->AddGate(sr::New<Game::GateRequirement>(kind, lane), sr::Str(name), nullptr, distance);
    }
    // Runs the hero to the distance as his tracker reports it.
    void RunTo(float distance) {
        tracking->trackDistance = distance;
        tutorial->UpdateDistance(distance);
    }
    // Hint slot objects: a root and one sibling under a parent each, and a
    // secondary beside them.
    void MakeSlots() {
        tutorial->hintRoots = TrackTutorial::ObjectArray::New(TrackTutorial::kHintSlots);
        tutorial->hintSecondaries = TrackTutorial::ObjectArray::New(TrackTutorial::kHintSlots);
        for (int32_t slot = 0; slot < TrackTutorial::kHintSlots; ++slot) {
            auto parent = Make("Slot");
            auto root = Make("Root"), sibling = Make("Sibling"), secondary = Make("Secondary");
            root->get_transform()->SetParent(parent->get_transform(), false);
            sibling->get_transform()->SetParent(parent->get_transform(), false);
            root->SetActive(false);
            Add<HintProbe>(root);
            Add<HintProbe>(secondary);
            (*tutorial->hintRoots)[slot] = root;
            (*tutorial->hintSecondaries)[slot] = secondary;
        }
    }
    ObjectRef Root(int32_t slot) const { return (*tutorial->hintRoots)[slot]; }
    ObjectRef Sibling(int32_t slot) const {
        return Root(slot)->get_transform()->get_parent()->GetChild(1)->get_gameObject();
    }
    int32_t Activations(const ObjectRef& object) const { return object->GetComponent<HintProbe>()->activations; }

    sr::Ref<TrackTutorial> tutorial;
    sr::Ref<Game::CharacterInputController> input;
    sr::Ref<Game::CharacterSplineTracker> tracking;
};

TEST_F(TrackTutorialTest, ItsHandlersAndMessagesAreFoundByName) {
    const auto on = [](std::string_view event) { return BusHandler(std::string(event)); };
    EXPECT_TRUE(MethodsFoundByName(
        TrackTutorial::StaticClass(),
        {on(Game::EventName(Game::Events::CloudConflictResolved)), on(Game::EventName(Game::Events::SaveRequested)), on(Game::EventName(Game::Events::PlayerStateEvent)),
         on(Game::EventName(Game::Events::HandlingEvent)), on(Game::EventName(Game::Events::TargetStruck)), on(Game::EventName(Game::Events::PlayerSequenceEvent)),
         on(Game::EventName(Game::Events::CharacterActionEvent)), on(Game::EventName(Game::Events::RunStarted)), on(Game::EventName(Game::Events::GestureReported)),
         on(Game::EventName(Game::Events::CharacterCueA)), on(Game::EventName(Game::Events::CharacterCueB)), on(Game::EventName(Game::Events::GamePaused)), on("CountdownFinished"),
         on(Game::EventName(Game::Events::GameFlowStateChanged)), on(Game::EventName(Game::Events::TargetAvailable)),
         MessageReceiver(std::string(Names::SaveDataLoadedHandler)), InvokeTarget(std::string(PromptNames::HintMessageA)),
         InvokeTarget(std::string(PromptNames::HintMessageB)), InvokeTarget(std::string(PromptNames::HintMessageC)),
         InvokeTarget(std::string(PromptNames::HintMessageD))}));
}

TEST_F(TrackTutorialTest, AFreshSaveIsInPlayAndOnlyALoadThatChangesCompletionAnnouncesIt) {
    tutorial->LoadFlags(Section({}));
    EXPECT_TRUE(tutorial->enabled);
    EXPECT_FALSE(tutorial->completed);
    EXPECT_TRUE(TrackTutorial::get_IsInPlay());
    struct Case {
        const char* completed;
        int announced;
    };
    // "0" keeps it as it was, "1" completes it, "1" again changes nothing, "0" reopens it.
    for (const Case& c : {Case{"0", 0}, Case{"1", 1}, Case{"1", 0}, Case{"0", 1}}) {
        PromptEventLog::Events().clear();
        tutorial->LoadFlags(Section({{Game::SaveKeys::TutorialCompletedKey, c.completed}}));
        EXPECT_EQ(PromptEventLog::Count("TutorialCompleted(true)"), c.announced) << c.completed;
        EXPECT_EQ(tutorial->stopped, tutorial->completed);
    }
    tutorial->tutorialSkipped = true;
    EXPECT_FALSE(TrackTutorial::get_IsInPlay());
}

TEST_F(TrackTutorialTest, SkippingCompletesOnceRaisesTheStatisticsOnlyUpwardAndGivesAllGestures) {
    Settings("setting23=4\n");
    struct Case {
        int skipStat, runStat;
        int skipAfter, runAfter;
    };
    for (const Case& c : {Case{0, 0, 2, 5}, Case{1, 4, 2, 5}, Case{3, 5, 3, 5}, Case{2, 9, 2, 9}}) {
        Game::PlayerStats::SetStat(96, c.skipStat);
        Game::PlayerStats::SetStat(0, c.runStat);
        tutorial->Enable();
        TrackTutorial::SetGesturesAllowed(false);
        PromptEventLog::Events().clear();
        TrackTutorial::SetTutorialSkipped(true);
        EXPECT_EQ(PromptEventLog::Events(), std::vector<std::string>{"TutorialCompleted(true)"});
        EXPECT_EQ(Game::PlayerStats::GetStat(96), c.skipAfter) << c.skipStat;
        EXPECT_EQ(Game::PlayerStats::GetStat(0), c.runAfter) << c.runStat;
        EXPECT_EQ(Gestures(), "UDLR");
    }
    // Switched back on: the flag is stored and the gestures given, nothing else.
    TrackTutorial::SetGesturesAllowed(false);
    PromptEventLog::Events().clear();
    TrackTutorial::SetTutorialSkipped(false);
    EXPECT_TRUE(PromptEventLog::Events().empty());
    EXPECT_FALSE(tutorial->tutorialSkipped);
    EXPECT_EQ(Gestures(), "UDLR");
}

TEST_F(TrackTutorialTest, TheOneStageEndsAtTheFirstAdvanceAndTheFlagsAreSaved) {
    Frame();  // no template database: no stage yet
    tutorial->stageCount = 1;
    tutorial->stages = TrackTutorial::StageArray::New(1);
    (*tutorial->stages)[0] = sr::New<Game::TutorialStage>();
    tutorial->Reset(true);
    tutorial->AdvanceStage();
    EXPECT_EQ(PromptEventLog::Events(), std::vector<std::string>{"TutorialCompleted(false)"});
    EXPECT_FALSE(tutorial->runActive);
    tutorial->AdvanceStage();  // nothing more once the run is over
    EXPECT_EQ(PromptEventLog::Events().size(), 1u);
    const auto saved = Saved();
    EXPECT_EQ(saved->GetInt(sr::Str(Game::SaveKeys::TutorialCompletedKey)), 1);
    EXPECT_EQ(saved->GetInt(sr::Str(Game::SaveKeys::TutorialEnabledKey)), 1);
    tutorial->LoadFlags(saved);
    EXPECT_FALSE(TrackTutorial::get_IsInPlay());
}

TEST_F(TrackTutorialTest, AKindOneStagesOutcomeFollowsItsFailuresAndStateCountsStopOutOfPlay) {
    tutorial->stageCount = 1;
    tutorial->stages = TrackTutorial::StageArray::New(1);
    (*tutorial->stages)[0] = sr::New<Game::TutorialStage>();
    for (const auto& [failures, outcome] : {std::pair{0, 2}, {1, 1}, {2, 0}, {3, 0}}) {
        tutorial->failureCount = failures;
        EXPECT_EQ(tutorial->GetStageOutcome(), outcome) << failures;
    }
    tutorial->CountStateEvent(1);
    tutorial->CountStateEvent(0);
    tutorial->CountStateEvent(5);
    EXPECT_EQ(tutorial->countStateOne, 1);
    EXPECT_EQ(tutorial->countStateZero, 1);
    tutorial->completed = true;
    tutorial->CountStateEvent(1);
    EXPECT_EQ(tutorial->countStateOne, 1);
    // Past the last stage the outcome is the plain one.
    tutorial->stageIndex = 1;
    EXPECT_EQ(tutorial->GetStageOutcome(), 2);
}

TEST_F(TrackTutorialTest, APieceNameWithBothKeywordsMarksKindOneButArmsALaneGate) {
    const std::string name = "Stage tut01 TUT07";
    tutorial->AddMarker(sr::Str(name), 10.f);
    tutorial->AddMarker(sr::Str("tutevent"), 20.f);  // the event gate's keyword gives no marker
    tutorial->AddMarker(sr::Str("plain"), 30.f);
    ASSERT_EQ(tutorial->markerCount, 1);
    EXPECT_EQ((*tutorial->markers)[0].kind, 1);
    Gate(name, 8, Game::TrackSide::Middle, 60.f);
    tutorial->ArmNextGate();
    EXPECT_EQ(PromptEventLog::Count(std::string(Game::EventName(Game::Events::TutorialGateArmed))), 1);
    EXPECT_EQ(Gestures(), "----");  // a lane gate withholds all four
    // The hero's lane is 1 without a path: the gate's own lane.
    EXPECT_FALSE(tutorial->currentCondition->Invoke());
}

// A launch after the tutorial is done (loading sets stopped), or with the
// tutorial switched off: arming arms no gate and announces none.
TEST_F(TrackTutorialTest, GuidanceThatIsOffOrStoppedArmsNoGateAndSaysNothing) {
    for (const bool disable : {true, false}) {
        tutorial->Enable();
        if (disable)
            tutorial->Disable();
        else
            tutorial->stopped = true;
        Gate("Stage tut07", 8, Game::TrackSide::Middle, 60.f + (disable ? 0.f : 10.f));
        tutorial->ArmNextGate();
        EXPECT_EQ(PromptEventLog::Count(std::string(Game::EventName(Game::Events::TutorialGateArmed))), 0) << disable;
        EXPECT_EQ(tutorial->currentGate, nullptr) << disable;
        EXPECT_EQ(Gestures(), "UDLR") << disable;
    }
    // Switched on again, the next arming is announced.
    tutorial->Enable();
    tutorial->ArmNextGate();
    EXPECT_EQ(PromptEventLog::Count(std::string(Game::EventName(Game::Events::TutorialGateArmed))), 1);
    EXPECT_NE(tutorial->currentGate, nullptr);
}

TEST_F(TrackTutorialTest, TwoGatesAtOneDistanceMergeAndTheLaneGateNeedsALaneFreeOfBoth) {
    struct Case {
        Game::TrackSide first, second;
        bool holds;
    };
    for (const Case& c : {Case{Game::TrackSide::Left, Game::TrackSide::Right, true},
                          Case{Game::TrackSide::Left, Game::TrackSide::Middle, false}}) {
        tutorial->gates->Clear();
        ASSERT_NE(Gate("tut07", 8, c.first, 40.f), nullptr);
        EXPECT_EQ(Gate("tut07", 8, c.second, 40.f), nullptr);  // joins the first
        tutorial->ArmNextGate();
        EXPECT_EQ(tutorial->currentGate->requirements->get_Count(), 2);
        EXPECT_EQ(tutorial->currentCondition->Invoke(), c.holds);
    }
}

TEST_F(TrackTutorialTest, AStopGateHoldsTimeAtZeroFromItsApproachUntilItsConditionHolds) {
    // A spring-kind first requirement, waiting for a lane change or jump.
    Gate("tut04", 4, Game::TrackSide::Middle, 100.f);
    tutorial->ArmNextGate();
    EXPECT_EQ(Gestures(), "--LR");
    struct Case {
        float at, factor;
    };
    for (const Case& c : {Case{70.f, 1.f}, Case{75.f, 1.f}, Case{75.5f, 0.f}, Case{90.f, 0.f}, Case{99.f, 0.f}}) {
        RunTo(c.at);
        EXPECT_EQ(tutorial->GetTimeScaleFactor(), c.factor) << c.at;
        if (c.at > 75.f) EXPECT_EQ(Game::TimeScaleControl::GetFactor1(), 0.f) << c.at;
    }
    EXPECT_EQ(Gestures(), "----");  // the side swipes too, while it waits
}

// A target gate: once the hero is on the target's segment time runs again
// and his jump waits at its apex; a target gate of another first kind lets
// the jump go on once its target is no longer pending.
TEST_F(TrackTutorialTest, ATargetGateHoldsTheJumpAtItsApexOnTheTargetsSegment) {
    tracking->stateMachine = sr::New<Game::CharacterMotionStateMachine>();
    const auto jump = sr::New<Game::JumpState>();
    tracking->stateMachine->States->Push(jump);
    Gate("tuttarget", TrackTutorial::kTargetKind, Game::TrackSide::Middle, 100.f);
    tutorial->ArmNextGate();
    ASSERT_NE(tutorial->currentCondition, nullptr);
    EXPECT_FALSE(tutorial->currentCondition->Invoke());
    EXPECT_FALSE(jump->HoldApex) << "off the segment";
    Game::TimeScaleControl::SetFactor1(0.3f);
    tracking->activeSegment = true;
    EXPECT_TRUE(tutorial->currentCondition->Invoke());
    EXPECT_TRUE(jump->HoldApex);
    EXPECT_EQ(Game::TimeScaleControl::GetFactor1(), 1.f);

    Gate("tuttarget", 8, Game::TrackSide::Middle, 200.f);
    tutorial->currentGate->passed = true;
    tracking->trackDistance = 150.f;
    tutorial->ArmNextGate();
    ASSERT_NE(tutorial->currentCondition, nullptr);
    EXPECT_TRUE(tutorial->currentCondition->Invoke());
    EXPECT_FALSE(jump->HoldApex);
}

TEST_F(TrackTutorialTest, TheApproachCurveSlowsOverTheApproachAndEasesBackOverTheLastSpan) {
    // A lane gate in the hero's lane, with the straight curve: the slowdown
    // reaches a stop at 7 before the gate.
    Gate("tut07", 8, Game::TrackSide::Middle, 100.f);
    tutorial->ArmNextGate();
    struct Case {
        float at, factor;
    };
    for (const Case& c : {Case{75.f, 1.f}, Case{84.f, 0.5f}, Case{93.f, 0.f}, Case{97.f, 0.f}}) {
        RunTo(c.at);
        EXPECT_NEAR(tutorial->GetTimeScaleFactor(), c.factor, 1e-5f) << c.at;
        EXPECT_NEAR(Game::TimeScaleControl::GetFactor1(), c.factor, 1e-5f) << c.at;
    }
    // The hero is off the gate's lane now: time comes back over the span.
    tutorial->currentCondition = Game::GateCondition::FromCallable([] { return true; });
    for (const Case& c : {Case{96.5f, 0.5f}, Case{100.f, 1.f}}) {
        RunTo(c.at);
        EXPECT_NEAR(Game::TimeScaleControl::GetFactor1(), c.factor, 1e-5f) << c.at;
    }
}

TEST_F(TrackTutorialTest, PastTheLastGateNoGateIsCurrentAndTimeRuns) {
    Gate("tut07", 8, Game::TrackSide::Left, 50.f);
    Gate("tut07", 8, Game::TrackSide::Left, 80.f);
    tutorial->ArmNextGate();
    for (float at : {40.f, 50.f, 56.f, 70.f, 86.f}) RunTo(at);
    EXPECT_EQ(tutorial->currentGate, nullptr);
    EXPECT_EQ(tutorial->GetTimeScaleFactor(), 1.f);
    EXPECT_EQ(Gestures(), "UDLR");
}

TEST_F(TrackTutorialTest, AResetKeepsTheGatesSoAnUnpassedOneComesFirstInTheNextRun) {
    Gate("tut07", 8, Game::TrackSide::Left, 50.f);
    auto second = Gate("tut07", 8, Game::TrackSide::Left, 80.f);
    tutorial->ArmNextGate();
    RunTo(56.f);  // the first is passed, the run ends before the second
    EXPECT_EQ(tutorial->currentGate.get(), second.get());
    tutorial->Reset(true);
    EXPECT_EQ(tutorial->gates->get_Count(), 2);
    tracking->trackDistance = 60;
    tutorial->ArmNextGate();
    EXPECT_EQ(tutorial->currentGate.get(), second.get());
    // A runner back behind a passed gate meets that gate again.
    tracking->trackDistance = 20;
    tutorial->ArmNextGate();
    EXPECT_EQ(tutorial->currentGate.get(), (*tutorial->gates)[0].get());
    EXPECT_FALSE((*tutorial->gates)[0]->passed);
}

TEST_F(TrackTutorialTest, AMarkerPassedInTheSpecialModeIsSkippedUncounted) {
    MakeSlots();
    Frame();
    auto mode = Add<Game::MarkerEventState>(Make("Mode"));
    mode->IsActive = true;
    tutorial->AddMarker(sr::Str("tut18"), 10.f);
    RunTo(12.f);
    EXPECT_EQ(tutorial->nextMarker, 1);
    EXPECT_EQ((*tutorial->passCountsTotal)[0], 0);
    Frame();
    EXPECT_FALSE(Root(8)->get_activeSelf());
}

TEST_F(TrackTutorialTest, AMarkerShowsItsSlotAndItsDelayedMessagesGiveTheGesturesBack) {
    MakeSlots();
    tutorial->distanceKind1 = 30.f;
    Frame();
    EXPECT_FALSE(Sibling(0)->get_activeSelf());  // every set hidden at start
    tutorial->AddMarker(sr::Str("tut01"), 10.f);
    TrackTutorial::SetGesturesAllowed(false);
    RunTo(12.f);
    Frame();
    EXPECT_TRUE(Root(0)->get_activeSelf());
    EXPECT_TRUE(Sibling(0)->get_activeSelf());
    EXPECT_EQ(Activations(Root(0)), 1);
    EXPECT_EQ(Gestures(), "----");
    RunTo(29.f);
    Frame();
    EXPECT_EQ(Gestures(), "----");
    RunTo(30.f);
    Frame();
    EXPECT_EQ(Gestures(), "U-LR");  // the jump and both side swipes
}

TEST_F(TrackTutorialTest, ARewindWithoutALinkedGateShowsTheRewindHintDismissedThroughSlotSeven) {
    MakeSlots();
    Frame();
    TrackTutorial::RewindToLinkedGate();
    EXPECT_EQ(tutorial->pendingKind, TrackTutorial::kRewindKind);
    Frame();
    EXPECT_TRUE(Root(12)->get_activeSelf());
    EXPECT_TRUE(Sibling(12)->get_activeSelf());
    tutorial->DismissHint();
    EXPECT_EQ(Activations((*tutorial->hintSecondaries)[7]), 1);
    EXPECT_EQ(Activations((*tutorial->hintSecondaries)[12]), 0);
}

}  // namespace
}  // namespace gametest
