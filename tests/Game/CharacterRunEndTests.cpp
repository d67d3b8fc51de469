// The crash and the end of the run's life: the crash's mode and slide on
// straight and bent splines, no second crash, and one run end and one save
// for a death although the crash ends the run every frame.
#include <string>

#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/RunState.h"
#include "Game/Hero/CrashState.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Track/Spline.h"
#include "Game/Track/SplineTracker.h"
#include "ScriptAPI/GameObject.h"
#include "tests/Game/GameFlowTestSupport.h"
#include "tests/Game/SplinePathSupport.h"

namespace gametest {
namespace {

using Game::CharacterMotionContext;
using Game::CharacterMotionStateMachine;
using Game::CrashState;
using OrvanEngine::Vector3;

class CharacterRunEndTest : public WithSplinePaths<GameFlowTest> {};

TEST_F(CharacterRunEndTest, ACrashOnAStraightSlidesBackAndOnASharpBendBarelyMoves) {
    auto handling = Add<Game::CharacterHandling>(Make("Handling"));
    handling->CrashSlideFactor = 0.1f;
    Game::PlayerCharacter::set_Handling(handling);
    struct Case {
        bool bent;
        int32_t cause, mode;
        float slide;
    };
    for (const Case& c : {Case{false, 0, 1, 0.01f + 20.f * 0.1f}, Case{true, 0, 0, 0.01f},
                          Case{false, 2, 2, 0.01f + 20.f * 0.1f}}) {
        sr::Ref<Game::Spline> spline = c.bent ? Path({Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(10, 0, 10)})
                                              : Path({Vector3(0, 0, 0), Vector3(0, 0, 20)});
        auto crash = sr::New<CrashState>(On(spline, 10.f, 20.f), c.cause);
        EXPECT_EQ(crash->get_Mode(), c.mode) << c.bent << c.cause;
        EXPECT_FLOAT_EQ(crash->get_SlideSpeed(), c.slide) << c.bent << c.cause;
        EXPECT_EQ(crash->OnFatalHit(handling, nullptr, 1, nullptr), nullptr);  // no second crash
    }
}

TEST_F(CharacterRunEndTest, OneDeathEndsTheRunOnceAlthoughTheCrashEndsItEveryFrame) {
    Start();
    AllowPaidRevive(false);  // no revive to offer
    Manager::SetState(State::Playing);
    Flow() = {};
    const int writes = saveFile->writes;
    auto tracker = On(Path({Vector3(0, 0, 0), Vector3(0, 0, 50)}), 10.f, 5.f);
    auto machine = sr::New<CharacterMotionStateMachine>(sr::New<Game::RunState>());
    machine->Update();
    machine->Request(machine->Peek()->OnFatalHit(nullptr, tracker, 1, nullptr));
    ASSERT_NE(machine->GetPending(), nullptr);
    EXPECT_EQ(machine->GetPending()->GetClass()->Name(), "CrashState");
    auto logged = Game::GameAnalytics::logged;
    EXPECT_EQ((*logged)[logged->get_Count() - 1]->ToUtf8(), "HeroFatalHit:NoObstacle");

    CharacterMotionContext context;
    context.Machine = machine;
    context.Motion = sr::New<Game::CharacterMotion>();
    context.Tracker = tracker;
    context.Pose = tracker->get_Pose();
    for (int i = 0; i < 10; ++i) {
        Frame();
        machine->Update();
        context.Pose = machine->Peek()->GetPose(context);
    }
    EXPECT_EQ(Count("RunEnded"), 1);
    EXPECT_EQ(saveFile->writes, writes + 1);
}

TEST_F(CharacterRunEndTest, InPlayTheRunsEndRewindsToTheLastCheckpointAndFinishesThere) {
    Start();
    Manager::SetState(State::Playing);
    // The last marker passed lay at 25: the checkpoint is 5 before it.
    const auto tutorial = SetTutorialInPlay(true);
    tutorial->AddMarker(sr::Str("tut01"), 25.f);
    tutorial->UpdateDistance(26.f);
    ASSERT_EQ(Game::TrackTutorial::GetPreviousMarkerDistance(), 20.f);
    auto tracking = Add<Game::CharacterSplineTracker>(Make("Tracking"));
    tracking->tracker = On(Path({Vector3(0, 0, 0), Vector3(0, 0, 50)}), 40.f, 10.f);
    auto machine = sr::New<CharacterMotionStateMachine>(sr::New<Game::RunState>());
    machine->Update();
    tracking->stateMachine = machine;
    Game::PlayerCharacter::set_SplineTracker(tracking);

    Game::MotionStateUtil::EndRun(true, machine);
    machine->Update();
    ASSERT_EQ(machine->Peek()->GetClass()->Name(), "RewindState");
    EXPECT_TRUE(tracking->tracker->get_Reversed());
    EXPECT_TRUE(tracking->tracker->get_KeepFacing());
    EXPECT_EQ(tracking->reseats, 1);
    EXPECT_EQ(tutorial->nextMarker, 0);  // the marker is to be passed again

    CharacterMotionContext context;
    context.Machine = machine;
    context.Motion = sr::New<Game::CharacterMotion>();
    context.Tracker = tracking->tracker;
    context.Pose = tracking->tracker->get_Pose();
    struct Case {
        float distance;
        const char* top;
    };
    // The rewind lasts until the hero's distance falls below the checkpoint's.
    for (const Case& c : {Case{30.f, "RewindState"}, Case{20.f, "RewindState"}, Case{19.f, "RunState"}}) {
        tracking->trackDistance = c.distance;
        Frame();
        machine->Peek()->GetPose(context);
        EXPECT_EQ(machine->Peek()->GetClass()->Name(), c.top) << c.distance;
    }
    EXPECT_FALSE(tracking->tracker->get_Reversed());
    EXPECT_FALSE(tracking->tracker->get_KeepFacing());
    EXPECT_EQ(tutorial->pendingKind, Game::TrackTutorial::kRewindKind);  // the rewind's hint comes next
}

}  // namespace
}  // namespace gametest
