// The spline orbit shot's place round the hero and its rest while inactive;
// the spline shot's fly-through: its carriers placed on the paths' first
// nodes (the position path from its end when reversed), both carried along
// by the tween engine over the duration, the shot standing on the one and
// looking at the other, and playing until the position tween's end; the
// HUD's flight that asks for it as a cut and gives the rig back after,
// and what holds its run-start flight back.
#include <string>

#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/SplineCamera.h"
#include "Game/Cameras/SplineOrbitCamera.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/HUD/SplineFlight.h"
#include "Game/Tutorial/SequenceStep.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Framework/Names.h"
#include "Game/Tween/TweenPath.h"
#include "tests/Game/CameraTestSupport.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace gametest {
namespace {

using OrvanEngine::Vector3;

class SplineCameraTest : public CameraFrameTest {
protected:
    void SetUp() override {
        CameraFrameTest::SetUp();
        path = Add<Game::TweenPath>(Make("FlightPath"));
        path->nodes = Game::TweenPath::NodeList::New();
        for (const Vector3& node : {Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(10, 0, 10)}) path->nodes->Add(node);
        shot = Add<Game::SplineCamera>(Make("Flight"));
        Add<Game::CameraLens>(shot->get_gameObject());
        // One path for both: the reversed position path and the look path
        // in its own order start at its two ends.
        shot->set_PositionPath(path);
        shot->set_LookPath(path);
        shot->set_Duration(0.5f);
        Frame();
    }
    Vector3 At(const sr::Ref<OrvanEngine::GameObject>& carrier) { return carrier->get_transform()->get_position(); }

    sr::Ref<Game::TweenPath> path;
    sr::Ref<Game::SplineCamera> shot;
};

TEST_F(SplineCameraTest, AReversedFlightStartsAtThePositionPathsEndAndTheLookPathsStart) {
    EXPECT_EQ(shot->mover->get_name()->ToUtf8(), "SplineCameraMover_Flight");
    shot->Place(1);
    EXPECT_EQ(At(shot->mover), Vector3(10, 0, 10));
    EXPECT_EQ(At(shot->lookTarget), Vector3(0, 0, 0));
    shot->Place(0);
    EXPECT_EQ(At(shot->mover), Vector3(0, 0, 0));
    EXPECT_EQ((*path->nodes)[2], Vector3(10, 0, 10)) << "the path itself is never reversed";
}

TEST_F(SplineCameraTest, AFlightPlaysUntilThePositionTweenEndsWithTheShotOnItsCarrier) {
    shot->Place(1);
    shot->Play(1, Game::EasingKind::Linear, Game::EasingKind::Linear);
    EXPECT_TRUE(shot->get_IsPlaying());
    Frame();
    EXPECT_TRUE(shot->get_IsPlaying());
    Frames(8);
    EXPECT_FALSE(shot->get_IsPlaying());
    EXPECT_LT((At(shot->mover) - Vector3(0, 0, 0)).get_magnitude(), 1e-3f);
    EXPECT_LT((At(shot->lookTarget) - Vector3(10, 0, 10)).get_magnitude(), 1e-3f);
    LateFrame();
    EXPECT_EQ(shot->get_transform()->get_position(), At(shot->mover));
    EXPECT_EQ(shot->get_LookAt(), At(shot->lookTarget));
}

TEST_F(SplineCameraTest, AFlightWithoutAPathMovesNothing) {
    shot->set_LookPath(nullptr);
    EXPECT_THROW(shot->Place(0), sr::Error<System::NullReferenceException>);
    EXPECT_THROW(shot->Play(0, Game::EasingKind::Linear, Game::EasingKind::Linear),
                 sr::Error<System::NullReferenceException>);
    EXPECT_FALSE(shot->get_IsPlaying());
    EXPECT_EQ(At(shot->mover), Vector3(0, 0, 0));
}

TEST(SplineOrbitMaths, TheOrbitAngleTurnsTheShotFromTheHerosFrontToBehindHim) {
    struct Case {
        float angle;
        Vector3 expected;
    };
    for (const Case& c : {Case{0, {0, 3, 10}}, Case{90, {10, 3, 0}}, Case{180, {0, 3, -10}}}) {
        SCOPED_TRACE(c.angle);
        ExpectNear(Game::OrbitOffset(c.angle, 10, 3), c.expected);
    }
}

TEST_F(SplineCameraTest, TheSplineOrbitShotRestsUntilItIsShown) {
    auto orbit = Add<Game::SplineOrbitCamera>(Make("Orbit"));
    orbit->get_transform()->set_position({1, 2, 3});
    Frame();
    LateFrame();
    orbit->OnHeroStep(Game::TrackingSample{});
    EXPECT_EQ(orbit->tracker, nullptr);
    EXPECT_EQ(orbit->get_transform()->get_position(), Vector3(1, 2, 3));
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(orbit->get_gameObject()));
    EXPECT_EQ(Game::PlayerCharacter::Notifier, nullptr) << "its step subscription goes with it";
}

// The HUD's flight over the fixture's shot: the run director holds the
// spline shot and a run shot; the flight's object holds both paths.
class SplineFlightTest : public SplineCameraTest {
protected:
    void SetUp() override {
        SplineCameraTest::SetUp();
        run = Shot("Run", {0, 3, -3}, false);
        manager = Add<Game::CameraManager>(Make("RunDirector"));
        manager->runCamera = run;
        manager->splineCamera = shot;
        flow = Add<Game::GameFlowManager>(Make("Flow"));
        // Named before they wake (and register their names).
        auto hud = Make("Flight HUD");
        hud->SetActive(false);
        flight = Add<Game::SplineFlight>(hud);
        for (const char* name : {"Along", "Ahead"}) {
            auto path = Add<Game::TweenPath>(hud);
            path->lookupName = sr::Str(name);
            path->nodes = Game::TweenPath::NodeList::New();
            path->nodes->Add(Vector3(0, 5, 0));
            path->nodes->Add(Vector3(0, 5, 20));
        }
        flight->positionPathName = sr::Str("Along");
        flight->lookPathName = sr::Str("Ahead");
        flight->duration = 0.5f;
        flight->returnBlendTime = 0.75f;
        hud->SetActive(true);
        Frame();
        flow->currentState = Game::GameFlowState::Playing;
        manager->RequestRunCamera(0);
        Frame();
    }
    sr::Ref<Game::GameCamera> Requested() const { return manager->get_requestedCamera(); }

    sr::Ref<TestShot> run;
    sr::Ref<Game::CameraManager> manager;
    sr::Ref<Game::GameFlowManager> flow;
    sr::Ref<Game::SplineFlight> flight;
};

TEST_F(SplineFlightTest, ARunStartsTheFlightAsACutAndItsEndBlendsOrCutsBackToTheRunShot) {
    flight->runStartDelay = 0.2f;
    Game::EventBus::Send<Game::Events::RunStarted>();
    Frame();
    EXPECT_EQ(Requested().get(), run.get()) << "not before the delay";
    Frames(2);
    ASSERT_EQ(Requested().get(), shot.get());
    EXPECT_EQ(manager->get_requestedBlendTime(), 0.f);
    EXPECT_TRUE(flight->get_IsFlying());
    EXPECT_TRUE(shot->get_IsPlaying());
    Frame();
    EXPECT_EQ(rig->get_Current().get(), shot.get());
    const std::string change = RunSummaryStub::Appended()["camera shots"].back();
    EXPECT_EQ(change.substr(change.find(' ') + 1), "SplineCamera") << change;
    flight->Fly();  // one flight at a time: the first goes on
    Frames(8);
    EXPECT_FALSE(flight->get_IsFlying());
    EXPECT_EQ(Requested().get(), run.get());
    EXPECT_EQ(manager->get_requestedBlendTime(), 0.75f);
    // With no return blend time the end is a hard cut: the rig takes the
    // run shot at once, and its next update stands exactly at its pose (a
    // blend of no time would show the spline shot's once more).
    flight->returnBlendTime = 0;
    flight->Fly();
    Frame();
    EXPECT_EQ(rig->get_Current().get(), shot.get()) << "the flight is cut to at once too";
    for (int i = 0; i < 20 && flight->get_IsFlying(); ++i) Frame();
    ASSERT_FALSE(flight->get_IsFlying());
    EXPECT_EQ(Requested().get(), run.get());
    EXPECT_EQ(rig->get_Current().get(), run.get());
    LateFrame();
    EXPECT_EQ(rig->get_Previous(), nullptr);
    ExpectNear(rig->get_transform()->get_position(), Vector3(0, 3, -3));
    // A flight cut short by its object's deactivation lets the next one go.
    flight->Fly();
    flight->get_gameObject()->SetActive(false);
    flight->get_gameObject()->SetActive(true);
    manager->RequestRunCamera(0);
    flight->Fly();
    EXPECT_EQ(Requested().get(), shot.get());
}

TEST_F(SplineFlightTest, AFlightsEndKeepsAShotAskedForMeanwhileAndTheRigOfAnEndedRun) {
    for (const bool runEnded : {false, true}) {
        SCOPED_TRACE(runEnded);
        manager->RequestRunCamera(0);
        flow->currentState = Game::GameFlowState::Playing;
        flight->Fly();
        Frame();
        ASSERT_EQ(Requested().get(), shot.get());
        auto other = Shot("Other", {0, 9, 0}, false);
        if (runEnded)
            flow->currentState = Game::GameFlowState::Paused;
        else
            manager->Request(other, 0.3f);
        Frames(8);
        EXPECT_FALSE(flight->get_IsFlying());
        EXPECT_EQ(Requested().get(), runEnded ? static_cast<Game::GameCamera*>(shot.get()) : other.get());
    }
}

// The run-start flight, once the delay is over, and what holds it back:
// the tutorial guiding the run (when the flight says so), a crash, or
// another shot than the run shot on the rig.
TEST_F(SplineFlightTest, TheRunStartFlightWaitsForAPlayerPastTheTutorialAndARigLeftToTheRunShot) {
    flight->runStartDelay = 0.2f;
    auto tutorial = Add<Game::TrackTutorial>(Make("Tutorial"));
    auto sequencer = Add<Game::TutorialSequencer>(Make("Sequence"));
    sequencer->steps->Add(sr::New<Game::SequenceStep>());
    Frame();
    auto other = Shot("Other", {0, 9, 0}, false);
    struct Case {
        const char* what;
        bool firstRunTutorial, guidedRun, afterTutorialOnly, crash, otherShot, flies;
    };
    for (const Case& c : {Case{"a player past the tutorial", false, false, true, false, false, true},
                          Case{"the first run's tutorial", true, false, true, false, false, false},
                          Case{"the boss's guided run", false, true, true, false, false, false},
                          Case{"a guided run, the flight not told", true, true, false, false, false, true},
                          Case{"a crash before the delay", false, false, true, true, false, false},
                          Case{"another shot on the rig", false, false, true, false, true, false}}) {
        SCOPED_TRACE(c.what);
        if (c.firstRunTutorial)
            tutorial->Enable();
        else
            tutorial->Disable();
        ASSERT_EQ(Game::TrackTutorial::get_IsInPlay(), c.firstRunTutorial);
        sequencer->Running = c.guidedRun;
        ASSERT_EQ(Game::TutorialSequencer::get_GuidedRunUnderWay(), c.guidedRun);
        flight->afterTutorialOnly = c.afterTutorialOnly;
        manager->RequestRunCamera(0);
        Game::EventBus::Send<Game::Events::RunStarted>();
        Frame();
        if (c.crash) Game::EventBus::Send<Game::Events::CrashStarted>();
        if (c.otherShot) manager->Request(other, 0.3f);
        Frames(2);
        EXPECT_EQ(Requested().get() == shot.get(), c.flies);
        EXPECT_EQ(flight->get_IsFlying(), c.flies);
        Frames(8);
        EXPECT_FALSE(flight->get_IsFlying());
    }
}

TEST_F(SplineFlightTest, WithoutItsPathOrASplineShotTheFlightAsksForNothingAndSaysWhy) {
    struct Case {
        const char* lookPath;
        bool spline;
        const char* warning;
    };
    for (const Case& c : {Case{"Nowhere", true, "SplineFlight on Flight HUD: no path named Nowhere"},
                          Case{"Ahead", false, "SplineFlight on Flight HUD: no run director with a spline shot"}}) {
        SCOPED_TRACE(c.warning);
        flight->lookPathName = sr::Str(c.lookPath);
        manager->splineCamera = c.spline ? shot : nullptr;
        scriptingtest::LogRecorder log;
        flight->Fly();
        Frame();
        EXPECT_FALSE(log.With(c.warning).empty()) << log.console;
        EXPECT_EQ(Requested().get(), run.get());
        EXPECT_FALSE(flight->get_IsFlying());
        EXPECT_FALSE(shot->get_IsPlaying());
    }
}

}  // namespace
}  // namespace gametest
