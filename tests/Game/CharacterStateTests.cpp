// The hero's motion states on three straight lanes: the lane-change blend
// and its factory, the pad boost, the run's loop parameter and falls, the
// jump's late steer, the drop and the roll's warnings.
#include <string>
#include <vector>

#include "Game/Hero/AttackState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/RunState.h"
#include "Game/Hero/LaneChangeState.h"
#include "Game/Hero/SwipeLaneChangeState.h"
#include "Game/Hero/JumpState.h"
#include "Game/Hero/DropState.h"
#include "Game/Hero/RollState.h"
#include "Game/Hero/CharacterParticles.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/CharacterTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::CharacterMotionContext;
using Game::CharacterMotionState;
using Game::CharacterMotionStateMachine;
using Game::LaneChangeState;
using Game::SplineTracker;
using Game::SplineTrackerState;
using OrvanEngine::GameObject;
using OrvanEngine::Vector3;

// Three straight lanes along z, two units apart: the lane beside a spline
// at the same distance, none past the outer lanes.
class ThreeLanePath : public Game::CharacterPathController {
    SR_CLASS(ThreeLanePath, Game::CharacterPathController);

public:
    SplineTrackerState GetAdjacentLane(const sr::Ref<Game::Spline>& spline, const Game::TransformPose& pose,
                                       bool up) override {
        SplineTrackerState state;
        const int32_t lane = GetLaneIndex(spline) + (up ? 1 : -1);
        if (lane >= 0 && lane < 3) state.Reset(lanes[lane], 0, pose.position.z);
        return state;
    }
    bool CheckRange(int32_t mask, int32_t lane, float from, float to) override {
        lastRange = {static_cast<float>(mask), static_cast<float>(lane), from, to};
        return blocked;
    }
    int32_t GetLaneIndex(const sr::Ref<Game::Spline>& spline) override {
        for (int32_t i = 0; i < 3; ++i)
            if (lanes[i].get() == spline.get()) return i;
        return 1;
    }
    sr::Ref<Game::Spline> lanes[3];
    bool blocked = false;  // a low obstacle lies ahead
    std::vector<float> lastRange;
};

// Counts the roll's end warnings.
class RollWarningCounter : public System::Object {
    SR_CLASS(RollWarningCounter, System::Object);

public:
    int warnings = 0;

private:
    SR_METHOD(OnRollEndingWarning);
    void OnRollEndingWarning() { ++warnings; }
};

// The jump attack's two events, in the order heard.
class JumpAttackLog : public System::Object {
    SR_CLASS(JumpAttackLog, System::Object);

public:
    std::vector<std::string> heard;

private:
    SR_METHOD(OnJumpAttackStarted);
    SR_METHOD(OnJumpAttackEnded);
    void OnJumpAttackStarted() { heard.push_back("started"); }
    void OnJumpAttackEnded() { heard.push_back("ended"); }
};

// What the hero object hears.
class HeroMessageLog : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HeroMessageLog, OrvanEngine::ScriptBehaviour);

public:
    std::vector<std::string> heard;

private:
    SR_METHOD(LaneChanged);
    SR_METHOD(PadBoostBegin);
    SR_METHOD(PadBoostEnd);
    void LaneChanged(int32_t direction) { heard.push_back("LaneChanged " + std::to_string(direction)); }
    void PadBoostBegin() { heard.push_back("PadBoostBegin"); }
    void PadBoostEnd() { heard.push_back("PadBoostEnd"); }
};

// A blend that notes the weight at every Finished call.
class FinishProbe : public LaneChangeState {
    SR_CLASS(FinishProbe, LaneChangeState);

public:
    using LaneChangeState::LaneChangeState;
    void Finished(const CharacterMotionContext&, bool) override { finishedAt.push_back(get_Weight()); }
    std::vector<float> finishedAt;
};

class CharacterStateTest : TestClassesOf<ThreeLanePath, HeroMessageLog, FinishProbe, RollWarningCounter, JumpAttackLog>,
                           public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        Game::EventBus::ResetTables();
        hero = Make("Hero");
        TagHeroObject(made.back(), "Player");
        log = Add<HeroMessageLog>(hero);
        path = Add<ThreeLanePath>(hero);
        for (int32_t i = 0; i < 3; ++i)
            path->lanes[i] = MakeSpline({Vector3(2.f * static_cast<float>(i - 1), 0, 0),
                                         Vector3(2.f * static_cast<float>(i - 1), 0, 200)});
        handling = Add<Game::CharacterHandling>(hero);
        Game::PlayerCharacter::set_Handling(handling);
        tracker = OnLane(1);
        machine = sr::New<CharacterMotionStateMachine>(sr::New<Game::RunState>());
        machine->Update();
    }
    sr::Ref<SplineTracker> OnLane(int32_t lane, float at = 10.f) {
        auto onLane = sr::New<SplineTracker>(path->lanes[lane], at, 0.f);
        onLane->Activate();
        onLane->RefreshPose();
        return onLane;
    }
    CharacterMotionContext Context(bool fallWhenDone = false) {
        CharacterMotionContext context;
        context.Tracker = tracker;
        context.Machine = machine;
        context.Motion = motion;
        context.Pose = tracker->get_Pose();
        context.PathController = path;
        context.FallWhenDone = fallWhenDone;
        return context;
    }
    // One frame of the given length as the owner runs it.
    Game::TransformPose Step(double seconds = kFrame, bool fallWhenDone = false) {
        Frame(seconds);
        machine->Update();
        return machine->Peek()->GetPose(Context(fallWhenDone));
    }
    std::string TopName() { return machine->Peek()->GetClass()->Name(); }

    sr::Ref<GameObject> hero;
    sr::Ref<HeroMessageLog> log;
    sr::Ref<ThreeLanePath> path;
    sr::Ref<Game::CharacterHandling> handling;
    sr::Ref<Game::CharacterMotion> motion = sr::New<Game::CharacterMotion>();
    sr::Ref<SplineTracker> tracker;
    sr::Ref<CharacterMotionStateMachine> machine;
};

TEST_F(CharacterStateTest, TheBlendEasesOutAndFinishesFromItsThreshold) {
    auto probe = sr::New<FinishProbe>(tracker->Clone(), 1, 0.3f, tracker->get_Pose().position, 3.f);
    Frame(0.1);
    probe->GetPose(Context());
    EXPECT_NEAR(probe->get_Weight(), 0.704f, 1e-3f);
    Frame(0.2);
    probe->GetPose(Context());
    EXPECT_FLOAT_EQ(probe->get_Weight(), 1.f);

    // In steps of 0.01 s the hook first runs at the first weight past 0.8,
    // or past 0.6 when the hero would fall, and then every frame.
    for (bool falls : {false, true}) {
        auto blend = sr::New<FinishProbe>(tracker->Clone(), 1, 0.3f, tracker->get_Pose().position, 3.f);
        for (int i = 0; i < 40; ++i) {
            Frame(0.01);
            blend->GetPose(Context(falls));
        }
        ASSERT_FALSE(blend->finishedAt.empty());
        const float threshold = falls ? 0.6f : 0.8f;
        EXPECT_GE(blend->finishedAt.front(), threshold) << falls;
        EXPECT_LT(blend->finishedAt.front(), threshold + 0.05f) << falls;
        EXPECT_EQ(blend->finishedAt.back(), 1.f);
    }
}

TEST_F(CharacterStateTest, ASteerMovesTheTrackerAndPastTheOuterLaneMakesNothing) {
    hero->get_transform()->set_position(tracker->get_Pose().position);
    sr::Ref<CharacterMotionState> state = machine->Peek()->OnSteerGesture(tracker, path, 1, hero, 0.3f);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetClass()->Name(), "SwipeLaneChangeState");
    EXPECT_EQ(tracker->get_Spline().get(), path->lanes[2].get());
    EXPECT_EQ(log->heard, (std::vector<std::string>{"LaneChanged 1"}));

    log->heard.clear();
    EXPECT_EQ(machine->Peek()->OnSteerGesture(tracker, path, 1, hero, 0.3f), nullptr);
    EXPECT_EQ(tracker->get_Spline().get(), path->lanes[2].get());
    EXPECT_TRUE(log->heard.empty());
}

TEST_F(CharacterStateTest, AnEarlySecondSteerStartsAtOnceALateOneAfterTheFirstEnds) {
    hero->get_transform()->set_position(tracker->get_Pose().position);
    tracker = OnLane(0);
    machine->Request(machine->Peek()->OnSteerGesture(tracker, path, 1, hero, 0.3f));
    Step(0.05);
    sr::Ref<CharacterMotionState> early = machine->Peek()->OnSteerGesture(tracker, path, 1, hero, 0.3f);
    ASSERT_NE(early, nullptr);  // within the queue time
    machine->Request(early);
    Step(0.05);
    EXPECT_EQ(tracker->get_Spline().get(), path->lanes[2].get());

    // Late: kept for the end of this one.
    tracker = OnLane(0);
    machine = sr::New<CharacterMotionStateMachine>(sr::New<Game::RunState>());
    machine->Update();
    machine->Request(machine->Peek()->OnSteerGesture(tracker, path, 1, hero, 1.f));
    Step(0.05);
    Step(0.1);
    EXPECT_EQ(machine->Peek()->OnSteerGesture(tracker, path, 1, hero, 1.f), nullptr);
    EXPECT_EQ(tracker->get_Spline().get(), path->lanes[1].get());
    for (int i = 0; i < 4; ++i) Step(0.1);
    EXPECT_EQ(tracker->get_Spline().get(), path->lanes[2].get());

    // A side hit during a bump is ignored; during a lane change it bumps.
    sr::Ref<CharacterMotionState> bump = sr::New<Game::SwipeLaneChangeState>(
        path->GetAdjacentLane(tracker->get_Spline(), tracker->get_Pose(), false), tracker, hero, 0, 0.3f);
    sr::Ref<CharacterMotionState> back = bump->OnSideHit(tracker, path, 1, hero, 0.3f);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetClass()->Name(), "SideBumpState");
    EXPECT_EQ(back->OnSideHit(tracker, path, 0, hero, 0.3f), nullptr);
}

TEST_F(CharacterStateTest, ALaneChangeEndingOverAGapTumblesWhateverWasRequested) {
    hero->get_transform()->set_position(tracker->get_Pose().position);
    machine->Request(machine->Peek()->OnSteerGesture(tracker, path, 1, hero, 0.3f));
    Step(0.01);
    machine->Request(sr::New<Game::RollState>(hero));
    machine->Peek()->GetPose(Context(true));  // not yet 0.6
    Frame(0.2);
    machine->Peek()->GetPose(Context(true));
    EXPECT_EQ(machine->GetPending()->GetClass()->Name(), "TumbleState");
    EXPECT_EQ(TopName(), "RunState");  // the lane change popped itself
}

TEST_F(CharacterStateTest, ABoostLastsItsDurationEndsTwiceAndIgnoresAnotherPad) {
    handling->PadBoostDuration = 0.45f;
    machine->Request(machine->Peek()->OnBoostPadHit(hero, handling));
    Step();
    EXPECT_EQ(TopName(), "PadBoostState");
    EXPECT_EQ(machine->Peek()->OnBoostPadHit(hero, handling), nullptr);
    EXPECT_EQ(motion->accelerationOverride, Game::MotionStates::kNoSpeedLimit);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(TopName(), "PadBoostState");
    Step();
    EXPECT_EQ(TopName(), "RunState");
    EXPECT_EQ(log->heard, (std::vector<std::string>{"PadBoostBegin", "PadBoostEnd", "PadBoostEnd"}));
}

TEST_F(CharacterStateTest, TheRunStaysBeneathAndAFallForcesATumble) {
    sr::Ref<CharacterMotionState> run = machine->Peek();
    machine->Request(sr::New<Game::RollState>(hero));
    machine->Update();
    EXPECT_EQ(machine->get_Depth(), 2);
    machine->Pop();
    EXPECT_EQ(machine->Peek().get(), run.get());

    machine->Request(sr::New<Game::RollState>(hero));
    run->GetPose(Context(true));  // no support
    EXPECT_EQ(machine->GetPending()->GetClass()->Name(), "TumbleState");
}

TEST_F(CharacterStateTest, TheRunLoopParameterIsSilencedForSomeCharacters) {
    struct Case {
        int32_t defaultCharacter, currentCharacter;
        float ratio, expected;
    };
    for (const Case& c : {Case{0, 0, 0.99f, 0.99f}, Case{1, 0, 0.99f, 0.f}, Case{4, 0, 0.96f, 0.f},
                          Case{7, 0, 0.9f, 0.9f}, Case{2, 0, 0.99f, 0.99f}, Case{0, 12, 0.2f, 0.f},
                          Case{0, 13, 1.f, 0.f}, Case{2, 14, 0.5f, 0.f}, Case{0, 11, 0.5f, 0.5f}}) {
        Game::CharacterSelection::confirmedCharacter = c.defaultCharacter;
        Game::CharacterSelection::currentCharacter = c.currentCharacter;
        EXPECT_FLOAT_EQ(Game::RunState::RunLoopParameter(c.ratio * 20.f, 20.f), c.expected)
            << c.defaultCharacter << " " << c.currentCharacter << " " << c.ratio;
    }
}

TEST_F(CharacterStateTest, ALateSteerInAJumpRunsAfterLanding) {
    hero->get_transform()->set_position(tracker->get_Pose().position);
    machine->Request(machine->Peek()->OnJumpGesture(motion, hero, handling, 0));
    Step();
    EXPECT_EQ(TopName(), "JumpState");
    for (int i = 0; i < 6; ++i) Step();  // 0.1 s of the 0.8 s jump is left
    EXPECT_EQ(machine->Peek()->OnSteerGesture(tracker, path, 1, hero, 0.3f), nullptr);
    EXPECT_EQ(tracker->get_Spline().get(), path->lanes[1].get());  // not in the air
    Step();
    Step();
    EXPECT_EQ(TopName(), "SwipeLaneChangeState");
    EXPECT_EQ(tracker->get_Spline().get(), path->lanes[2].get());
}

TEST_F(CharacterStateTest, ADropFromTheGroundEndsAtOnceInALandingRoll) {
    machine->Request(sr::New<Game::DropState>(motion, hero, nullptr, nullptr, 0.f));
    Step();
    EXPECT_EQ(TopName(), "RunState");
    ASSERT_NE(machine->GetPending(), nullptr);
    auto* roll = dynamic_cast<Game::RollState*>(machine->GetPending().get());
    ASSERT_NE(roll, nullptr);
    EXPECT_TRUE(roll->Landing);
}

// A jump attack lasts until the roll it lands in runs out; one that lands
// in a queued lane change, or whose roll is left early, ends with no end of
// its own (the cameras' shot is cut instead).
TEST_F(CharacterStateTest, AJumpAttackEndsWhenItsLandingRollRunsOutAndOnlyThen) {
    struct Case {
        const char* name;
        bool steer;      // a steer queued in the air
        bool leaveRoll;  // the landing roll left for a jump
        std::vector<std::string> heard;
        const char* top;
    };
    const Case cases[] = {
        {"plain", false, false, {"started", "ended"}, "RunState"},
        {"steered", true, false, {"started"}, "SwipeLaneChangeState"},
        {"roll left", false, true, {"started"}, "JumpState"},
    };
    for (const Case& c : cases) {
        SetUp();
        auto events = sr::New<JumpAttackLog>();
        Game::EventBus::Listen<Game::Events::JumpAttackStarted>(events);
        Game::EventBus::Listen<Game::Events::JumpAttackEnded>(events);
        hero->get_transform()->set_position(tracker->get_Pose().position);
        motion->actionClock = 1.f;
        machine->Request(sr::New<Game::AttackState>(motion, hero, nullptr, 0.5f));
        machine->Update();
        ASSERT_EQ(TopName(), "AttackState") << c.name;
        if (c.steer) EXPECT_EQ(machine->Peek()->OnSteerGesture(tracker, path, 1, hero, 0.3f), nullptr);
        for (int i = 0; i < 30 && TopName() == "AttackState"; ++i) Step();
        Step();
        if (c.leaveRoll) {
            ASSERT_EQ(TopName(), "RollState") << c.name;
            machine->Request(machine->Peek()->OnJumpGesture(motion, hero, handling, 0));
            Step();
        } else {
            for (int i = 0; i < 40 && TopName() == "RollState"; ++i) Step();
        }
        EXPECT_EQ(TopName(), c.top) << c.name;
        EXPECT_EQ(events->heard, c.heard) << c.name;
        Game::EventBus::RemoveAllListeners(events);
    }
}

TEST_F(CharacterStateTest, TheRollWarnsEarlierForEachExtensionAndNotAfterThree) {
    EXPECT_FLOAT_EQ(Game::RollState::WarningLead(0), 0.3f);
    EXPECT_FLOAT_EQ(Game::RollState::WarningLead(1), 0.6f);
    EXPECT_FLOAT_EQ(Game::RollState::WarningLead(2), 0.9f);
    EXPECT_LT(Game::RollState::WarningLead(3), 0.f);

    // A forced roll taking over keeps the roll from sending its resume.
    auto roll = sr::New<Game::RollState>(hero);
    EXPECT_EQ(roll->OnForcedRollStart()->GetClass()->Name(), "ForcedRollState");
    EXPECT_FALSE(roll->SendsResume);
}

TEST_F(CharacterStateTest, ARollLastsWhileALowObstacleLiesAheadAndWarnsOnce) {
    auto tracking = Add<Game::CharacterSplineTracker>(hero);
    tracking->tracker = tracker;
    tracking->trackDistance = 40.f;
    tracker->set_Speed(10.f);
    Game::PlayerCharacter::set_SplineTracker(tracking);
    auto counter = sr::New<RollWarningCounter>();
    Game::EventBus::Listen<Game::Events::RollEndingWarning>(counter);
    handling->RollLookAhead = 0.5f;
    path->blocked = true;
    motion->actionClock = 0.f;  // just after a roll
    EXPECT_EQ(machine->Peek()->OnRollGesture(hero, motion, handling), nullptr);  // too soon after a roll
    motion->actionClock = 1.f;
    machine->Request(machine->Peek()->OnRollGesture(hero, motion, handling));
    for (int i = 0; i < 20; ++i) Step();  // 2 s: far past the 0.8 s roll
    EXPECT_EQ(TopName(), "RollState");
    EXPECT_EQ(counter->warnings, 1);
    // Mask 96 in the hero's lane, from 2 behind to speed x look-ahead ahead.
    EXPECT_EQ(path->lastRange, (std::vector<float>{96.f, 1.f, 38.f, 45.f}));
    path->blocked = false;
    Step();
    EXPECT_EQ(TopName(), "RunState");
    EXPECT_EQ(counter->warnings, 1);
}

TEST_F(CharacterStateTest, TheHerosParticlesStopOnTheFlowsSettledState) {
    auto particles = Add<Game::CharacterParticles>(Make("Particles"));
    Frame();  // Start subscribes
    // Every system is required: the first empty one stops the walk.
    EXPECT_THROW(Game::EventBus::Send<Game::Events::GameFlowStateSettled>(Game::GameFlowState::Menu),
                 sr::Error<System::NullReferenceException>);
    Game::EventBus::RemoveAllListeners(particles);
}

TEST_F(CharacterStateTest, TheStatesHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(Game::JumpState::StaticClass(), {BusHandler(std::string(Game::EventName(Game::Events::PlayerRestored)))}));
    EXPECT_TRUE(MethodsFoundByName(Game::CharacterParticles::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::RunStarted))), BusHandler(std::string(Game::EventName(Game::Events::RunEnded))),
                                    BusHandler(std::string(Game::EventName(Game::Events::ParticlesSignal))),
                                    BusHandler(std::string(Game::EventName(Game::Events::GameFlowStateSettled))), MessageReceiver("Start"),
                                    MessageReceiver("OnDestroy")}));
}

}  // namespace
}  // namespace gametest
