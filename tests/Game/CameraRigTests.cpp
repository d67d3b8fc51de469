// The rig's blends and lens, the run director's requests, the switcher's
// directors, the shake and the small camera parts, on live objects driven
// frame by frame.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Cameras/CameraDirectors.h"
#include "Game/Cameras/CameraDirectorSwitcher.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/CameraParts.h"
#include "Game/Cameras/CameraServices.h"
#include "Game/Cameras/CameraShake.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Cameras/SetPieceCamera.h"
#include "Game/Cameras/SplineCamera.h"
#include "Game/Cameras/Shots.h"
#include "Game/Cameras/GlideBackCamera.h"
#include "Game/Cameras/SpringCamera.h"
#include "Game/Hero/CharacterInputController.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Tutorial/SequenceStep.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Framework/EventBus.h"
#include "Game/Track/TrackServices.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Runtime/Core/Objects/BehaviourManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "ScriptAPI/Object.h"
#include "tests/Game/CameraTestSupport.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::CameraManager;
using Game::CameraPose;
using Game::GameCamera;
using Game::MainCamera;
using OrvanEngine::Vector3;

TEST(CameraPoseMaths, ABlendIsLinearAndACutShowsTheOutgoingPose) {
    const CameraPose incoming{{10, 0, 0}, {10, 0, 5}, {0, 1, 0}, 60};
    const CameraPose outgoing{{0, 0, 0}, {0, 0, 5}, {1, 0, 0}, 80};
    struct Case {
        float elapsed, duration, expectedX, expectedFov;
    };
    for (const Case& c : {Case{0.25f, 1, 2.5f, 75}, Case{0.5f, 1, 5, 70}, Case{1, 1, 10, 60}, Case{3, 1, 10, 60},
                          Case{0.1f, 0, 0, 80}}) {
        SCOPED_TRACE(c.elapsed);
        const CameraPose pose = Game::BlendPoses(incoming, outgoing, c.elapsed, c.duration);
        EXPECT_NEAR(pose.position.x, c.expectedX, 1e-4f);
        EXPECT_NEAR(pose.look.x, c.expectedX, 1e-4f);
        EXPECT_NEAR(pose.fieldOfView, c.expectedFov, 1e-4f);
    }
}

TEST(CameraPoseMaths, TheSpeedWideningNeverNarrowsIsCappedAndNeedsABaseSpeed) {
    struct Case {
        float speed, base, factor;
    };
    for (const Case& c : {Case{12, 12, 1}, Case{18, 12, 1.1f}, Case{30, 12, 1.1f}, Case{15, 12, 1.1f},
                          Case{13.5f, 12, 1.05f}, Case{6, 12, 1}, Case{12, 0, 1}, Case{12, -3, 1}}) {
        SCOPED_TRACE(std::to_string(c.speed) + " / " + std::to_string(c.base));
        const float factor = Game::SpeedWidening(c.speed, c.base, 0.4f);
        EXPECT_FALSE(std::isnan(factor));
        EXPECT_NEAR(factor, c.factor, 1e-5f);
    }
}

TEST(CameraPoseMaths, TheJumpAttackAndDeathShotsSitBehindAndAbove) {
    // Two parts back to one part up, 8 units away.
    ExpectNear(Game::JumpAttackOffset({0, 0, 1}, 2, 1, 8), Vector3(0, 8 / std::sqrt(5.f), -16 / std::sqrt(5.f)));
    ExpectNear(Game::JumpAttackOffset({0, 0, 1}, 0, 1, 8), Vector3(0, 8, 0));  // straight above
    // A hero that stopped dead keeps the focus on its flattened position; one
    // sliding on is followed at half the slide.
    ExpectNear(Game::DeathFocus({0, 1, 0}, {0, 1, 0}, {0, 3, 0}, {0, 0, 1}), Vector3(0, 1, 0));
    ExpectNear(Game::DeathFocus({0, 1, 0}, {0, 1, 0}, {0, 1, 6}, {0, 0, 1}), Vector3(0, 1, 3));
}

TEST(CameraPoseMaths, AGlideBackRunsOnAnArcFromItsStartToItsReturnShot) {
    const Vector3 hero(0, 0, 10), far(100, 0, 100);
    ExpectNear(Game::GlidePosition(hero, {0, 0, -5}, {5, 0, 0}, 0, far, 2), Vector3(0, 0, 5));
    ExpectNear(Game::GlidePosition(hero, {0, 0, -5}, {5, 0, 0}, 1, far, 2), Vector3(5, 0, 10));
    // Halfway the distance stays 5: an arc, not the chord.
    EXPECT_NEAR((Game::GlidePosition(hero, {0, 0, -5}, {5, 0, 0}, 0.5f, far, 2) - hero).get_magnitude(), 5.f, 1e-3f);
    // Yaw 350 to 10 as plain numbers: halfway it looks along 180.
    const Vector3 from = OrvanEngine::Quaternion::Euler(0, 350, 0) * Vector3(0, 0, 4);
    const Vector3 to = OrvanEngine::Quaternion::Euler(0, 10, 0) * Vector3(0, 0, 4);
    ExpectNear(Game::GlidePosition(hero, from, to, 0.5f, far, 2), hero + Vector3(0, 0, -4), 1e-3f);
    // A target closer than 2 on the horizontal pushes the camera out; height does not count.
    ExpectNear(Game::GlidePosition(hero, {0, 3, -1}, {0, 3, -1}, 0, Vector3(0, -7, 10), 2), Vector3(0, 3, 8));
}

TEST(CameraPoseMaths, ASpringOrbitCirclesFromBehindAndAWideLaunchEasesThroughHalfALapFurtherOut) {
    const Vector3 hero(0, 0, 0), up(0, 1, 0), forward(0, 0, 1);
    // Behind the hero at the start, beside it a quarter lap on.
    ExpectNear(Game::SpringOrbitPoint(hero, up, forward, 180, 0, 2, -3, false, true).position, Vector3(0, -3, -2));
    const Game::SpringOrbit quarter = Game::SpringOrbitPoint(hero, up, forward, 180, 0.5f, 2, -3, false, true);
    EXPECT_FLOAT_EQ(quarter.angle, 90.f);
    EXPECT_NEAR((quarter.position - Vector3(0, -3, 0)).get_magnitude(), 2.f, 1e-4f);
    // Kind 7: radius 3.0, 1.5 higher, and eased to stop at half a lap.
    for (float t : {1.f, 1.5f, 3.f}) {
        SCOPED_TRACE(t);
        ExpectNear(Game::SpringOrbitPoint(hero, up, forward, 180, t, 2, -3, true, true).position, Vector3(0, -1.5f, 3));
    }
    ExpectNear(Game::SpringOrbitPoint(hero, up, forward, 180, 0, 2, -3, true, true).position, Vector3(0, -1.5f, -3));
}

class CameraRig : public CameraFrameTest {};

TEST_F(CameraRig, ABlendRunsLinearlyAndEachShotHearsOnceWhenItStartsAndEnds) {
    auto a = Shot("A", {0, 0, 0}, false);
    auto b = Shot("B", {10, 0, 0}, false);
    rig->BlendTo(a, 0);
    LateFrame(0.25);
    LateFrame(0.25);
    rig->BlendTo(b, 1.f);
    rig->BlendTo(b, 1.f);  // already current: no second start
    EXPECT_EQ(b->activations, 1);
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        LateFrame(0.25);
        xs.push_back(rig->get_transform()->get_position().x);
    }
    EXPECT_NEAR(xs[0], 2.5f, 1e-3f);
    EXPECT_NEAR(xs[1], 5.f, 1e-3f);
    EXPECT_NEAR(xs[3], 10.f, 1e-3f);
    // The blend ends on the update where its time passes its length.
    EXPECT_EQ(a->deactivations, 1);
    EXPECT_EQ(rig->get_Previous(), nullptr);
    EXPECT_EQ(b->deactivations, 0);
    // Each change of shot is in the run summary, under the shot's name.
    const std::vector<std::string>& shots = RunSummaryStub::Appended()["camera shots"];
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NE(shots[0].find(" A"), std::string::npos);
    EXPECT_NE(shots[1].find(" B"), std::string::npos);
}

TEST_F(CameraRig, ACutShowsTheOutgoingPoseForExactlyOneUpdate) {
    auto a = Shot("A", {0, 0, 0}, false);
    auto b = Shot("B", {10, 0, 0}, false);
    rig->BlendTo(a, 0);
    LateFrame();
    LateFrame();
    rig->BlendTo(b, 0);
    LateFrame();
    EXPECT_NEAR(rig->get_transform()->get_position().x, 0.f, 1e-4f);
    EXPECT_EQ(a->deactivations, 1);
    LateFrame();
    EXPECT_NEAR(rig->get_transform()->get_position().x, 10.f, 1e-4f);
}

// A hard cut to a smoothed shot with another lens: on its first update the
// rig stands exactly at the shot's pose and field of view, and it stays
// there (no speed carried over from the outgoing shot).
TEST_F(CameraRig, AHardCutStandsAtTheShotsPoseAtOnceWithNothingOfTheOutgoingShot) {
    auto a = Shot("A", {0, 0, 0}, false);
    auto b = Shot("B", {10, 2, 0}, true);
    b->GetComponent<Game::CameraLens>()->set_fieldOfView(40);
    rig->BlendTo(a, 0);
    LateFrame();
    LateFrame();
    a->Place({-5, 0, 0});  // the outgoing shot moving fast
    LateFrame();
    rig->CutTo(b);
    rig->CutTo(b);  // already current: no second start
    EXPECT_EQ(b->activations, 1);
    LateFrame();
    EXPECT_EQ(a->deactivations, 1);
    EXPECT_EQ(rig->get_Previous(), nullptr);
    ExpectNear(rig->get_transform()->get_position(), Vector3(10, 2, 0));
    EXPECT_NEAR(renderCamera->get_fieldOfView(), 40.f, 1e-4f);
    LateFrame();
    ExpectNear(rig->get_transform()->get_position(), Vector3(10, 2, 0));
    ExpectNear(rig->get_LookAt(), Vector3(10, 2, 5));
}

TEST_F(CameraRig, ABlendToAThirdShotDropsTheAbandonedSourceWithoutItsEnd) {
    auto a = Shot("A", {0, 0, 0}, false);
    auto b = Shot("B", {10, 0, 0}, false);
    auto c = Shot("C", {20, 0, 0}, false);
    rig->BlendTo(a, 0);
    LateFrame();
    LateFrame();
    rig->BlendTo(b, 1);
    LateFrame(0.5);
    rig->BlendTo(c, 1);
    EXPECT_EQ(rig->get_Previous().get(), b.get());
    for (int i = 0; i < 5; ++i) LateFrame(0.25);
    EXPECT_EQ(a->deactivations, 0);
    EXPECT_EQ(b->deactivations, 1);
    // The second blend started where the rig stood, halfway to B.
    EXPECT_EQ(c->lookOffsets.size(), 1u);
}

TEST_F(CameraRig, AnUnsmoothedShotIsCopiedExactlyAndASmoothedOneIsFollowed) {
    auto exact = Shot("Exact", {3, 4, 5}, false);
    rig->BlendTo(exact, 0);
    LateFrame();
    LateFrame();
    ExpectNear(rig->get_transform()->get_position(), Vector3(3, 4, 5));
    auto smooth = Shot("Smooth", {13, 4, 5}, true);
    rig->BlendTo(smooth, 0);
    LateFrame();
    LateFrame();
    const float x = rig->get_transform()->get_position().x;
    EXPECT_GT(x, 3.f);
    EXPECT_LT(x, 13.f);
}

TEST_F(CameraRig, AOneTimeShiftMovesOnlyTheNextUpdatesTarget) {
    auto a = Shot("A", {0, 0, 0}, false);
    rig->BlendTo(a, 0);
    LateFrame();
    LateFrame();
    rig->Shift({0, 0, -4});
    LateFrame();
    EXPECT_NEAR(rig->get_transform()->get_position().z, -4.f, 1e-4f);
    LateFrame();
    EXPECT_NEAR(rig->get_transform()->get_position().z, 0.f, 1e-4f);
}

TEST_F(CameraRig, TheDeathShotOnlyMovesTheRigHalfwayEachFrame) {
    auto a = Shot("A", {0, 0, 0}, false);
    rig->BlendTo(a, 0);
    LateFrame();
    LateFrame();
    auto death = Make("Death");
    auto shot = Add<Game::DeathCamera>(death);
    Add<Game::CameraLens>(death);
    death->get_transform()->set_position({8, 0, 0});
    rig->BlendTo(shot, 1);
    GetBehaviourManager().Update();  // its Awake named it; the rig recognises the name
    GetLateBehaviourManager().Update();
    EXPECT_NEAR(rig->get_transform()->get_position().x, 4.f, 1e-3f);
}

// The death shot keeps the rig's view, which frames the crash when it comes
// from the run's shot behind the hero. Cut to from the fly-through, whose
// view passes him sideways, the rig turns to him every frame instead, so
// the crash is in the picture and not the empty deck.
TEST_F(CameraRig, TheDeathShotKeepsTheRunsViewButTurnsTheRigToTheHeroAfterTheFlyThrough) {
    auto hero = Make("HeroReference");
    hero->get_transform()->set_position({6, 0, 10});
    Game::PlayerCharacter::TaggedTransform = hero->get_transform();
    for (const bool fromFlight : {false, true}) {
        SCOPED_TRACE(fromFlight ? "from the fly-through" : "from the run shot");
        auto run = Shot("Run", {0, 0, 0}, false);  // looking along +z
        rig->BlendTo(run, 0);
        LateFrame();
        LateFrame();
        if (fromFlight) rig->BlendTo(Add<Game::SplineCamera>(Make("Flight")), 0);
        auto death = Make("Death");
        auto shot = Add<Game::DeathCamera>(death);
        Add<Game::CameraLens>(death);
        rig->BlendTo(shot, 0);
        GetBehaviourManager().Update();  // its Awake names it
        for (int i = 0; i < 8; ++i) LateFrame();
        const sr::Ref<OrvanEngine::Transform> at = rig->get_transform();
        // Either way the rig has come to the death shot, behind and above him.
        ExpectNear(at->get_position(), death->get_transform()->get_position(), 0.05f);
        EXPECT_LT(at->get_position().z, 10.f);
        const Vector3 toHero = (Vector3(6, 1, 10) - at->get_position()).get_normalized();
        if (fromFlight)
            EXPECT_GT(Vector3::Dot(at->get_forward(), toHero), 0.999f);
        else
            ExpectNear(at->get_forward(), Vector3(0, 0, 1));
    }
    Game::PlayerCharacter::TaggedTransform = nullptr;
}

TEST_F(CameraRig, AShotWithoutALensIsNamedInTheError) {
    auto object = Make("Lensless");
    auto shot = Add<TestShot>(object);
    rig->BlendTo(shot, 0);
    scriptingtest::LogRecorder log;
    LateFrame();
    EXPECT_FALSE(log.With("the shot Lensless has no CameraLens").empty()) << log.console;
}

// The rig asks a shot's name each frame (the death shot's own path) in
// place: the same answers as the name's text, a shot without one reading as "".
TEST_F(CameraRig, AShotIsNamedExactlyAsItsTextReads) {
    auto shot = Shot("DeathCamera", {0, 0, 0}, false);
    struct Case {
        const char* name;  // null: no name
        std::string_view asked;
    };
    for (const Case& c : {Case{"DeathCamera", "DeathCamera"}, Case{"DeathCamera", "DeathCam"},
                          Case{"DeathCamera", "DeathCameraX"}, Case{"DeathCamera", ""}, Case{nullptr, ""},
                          Case{nullptr, "DeathCamera"}, Case{"", ""}, Case{"Cam\xC3\xA9ra", "Cam\xC3\xA9ra"},
                          Case{"Cam\xC3\xA9ra", "Camera"}}) {
        shot->cameraName = c.name != nullptr ? sr::Str(c.name) : nullptr;
        EXPECT_EQ(shot->IsNamed(c.asked), shot->Name() == c.asked)
            << (c.name != nullptr ? c.name : "(none)") << " / " << c.asked;
    }
    shot->cameraName = sr::Str("DeathCamera");
    EXPECT_TRUE(shot->IsNamed("DeathCamera"));
}

TEST_F(CameraRig, AnOverlayOfWeightOnePullsTheRigOntoItsOwnPose) {
    auto a = Shot("A", {0, 0, 0}, false);
    rig->BlendTo(a, 0);
    LateFrame();
    LateFrame();
    auto overlay = Add<Game::OverlayCamera>(Make("Overlay"));
    overlay->get_transform()->set_position({0, 5, 0});
    rig->SetOverrideCamera(overlay);
    overlay->weight = 1;
    LateFrame();
    ExpectNear(rig->get_transform()->get_position(), Vector3(0, 5, 0));
}

class CameraDirection : public CameraFrameTest {
protected:
    void SetUp() override {
        CameraFrameTest::SetUp();
        run = Shot("Run", {0, 3, -3}, false);
        intro = Shot("Intro", {2, 2.5f, 0}, false);
        jump = Add<Game::JumpAttackCamera>(Make("Jump"));
        Add<Game::CameraLens>(jump->get_gameObject());
        spring = Add<Game::SpringCamera>(Make("Spring"));
        Add<Game::CameraLens>(spring->get_gameObject());
        launch = Shot("Launch", {0, 9, 0}, false);
        setPiece = Add<Game::SetPieceCamera>(Make("SetPiece"));
        Add<Game::CameraLens>(setPiece->get_gameObject());
        manager = Add<CameraManager>(Make("RunDirector"));
        manager->runCamera = run;
        manager->introCamera = intro;
        manager->jumpAttackCamera = jump;
        manager->springCamera = spring;
        manager->launchCamera = launch;
        manager->setPieceCamera = setPiece;
        Frame();  // Start: the events
    }
    void Send(std::string_view event) { Game::EventBus::Send(event); }
    void SendState(std::string_view event, int32_t state) {
        Game::EventBus::SendWithArgument(event, sr::Box(Game::GameFlowState(state)));
    }
    sr::Ref<TestShot> run, intro, launch;
    sr::Ref<Game::JumpAttackCamera> jump;
    sr::Ref<Game::SpringCamera> spring;
    sr::Ref<Game::SetPieceCamera> setPiece;
    sr::Ref<CameraManager> manager;
};

TEST_F(CameraDirection, TheRunOpensOnTheIntroCutAndHandsOverToTheRunShot) {
    EXPECT_EQ(CameraManager::get_Instance().get(), manager.get());
    EXPECT_EQ(CameraManager::get_Rig().get(), rig.get());
    SendState(Game::EventName(Game::Events::GameFlowStateChanged), 1);  // other states: nothing
    EXPECT_EQ(manager->get_requestedCamera(), nullptr);
    SendState(Game::EventName(Game::Events::GameFlowStateChanged), 2);
    EXPECT_EQ(manager->get_requestedCamera().get(), intro.get());
    EXPECT_EQ(manager->get_requestedBlendTime(), 0.f);
    SendState(Game::EventName(Game::Events::GameFlowStateSettled), 2);
    // The hero's input, its own frames off: only its gates are read.
    const auto input = Add<Game::CharacterInputController>(Make("HeroInput"));
    input->set_enabled(false);
    Game::PlayerCharacter::InputController = input;
    const auto gates = [&] {
        return std::vector<bool>{input->upEnabled, input->downEnabled, input->leftEnabled, input->rightEnabled};
    };
    Send(Game::EventName(Game::Events::RunStarted));  // the gate opens: the input locks
    Frames(2);
    EXPECT_EQ(gates(), std::vector<bool>(4, false));
    Send(Game::EventName(Game::Events::RunStateEntered));
    EXPECT_EQ(manager->get_requestedCamera().get(), run.get());
    EXPECT_EQ(manager->get_requestedBlendTime(), 1.5f);
    EXPECT_EQ(gates(), std::vector<bool>(4, true));
    Game::PlayerCharacter::InputController = nullptr;
    Frame();
    EXPECT_EQ(rig->get_Current().get(), run.get());
    // Later entries (after a jump, a landing) hand over nothing: the
    // spring's return keeps its own blend.
    manager->Request(launch, 0.5f);
    Send(Game::EventName(Game::Events::RunStateEntered));
    EXPECT_EQ(manager->get_requestedCamera().get(), launch.get());
    EXPECT_EQ(manager->get_requestedBlendTime(), 0.5f);
    EXPECT_TRUE(MethodsFoundByName(
        CameraManager::StaticClass(),
        {BusHandler("GameFlowStateSettled"), BusHandler("RunStarted"), BusHandler("GameFlowStateChanged"),
         BusHandler("GesturePromptElapsed"), BusHandler("JumpAttackStarted"), BusHandler("JumpAttackEnded"),
         BusHandler("SpecialMoveEnded"), BusHandler("SpringLaunched"), BusHandler("HeroTransferStarted"),
         BusHandler("RunStateEntered"), BusHandler("HeroRejoinedTrack"), BusHandler("GameplayResumed")}));
}

TEST_F(CameraDirection, TheHerosReviveBringsTheRunShotBackOverTwoSeconds) {
    manager->Request(launch, 0.5f);
    Frame();
    Send(Game::EventName(Game::Events::HeroRevived));
    EXPECT_EQ(manager->get_requestedCamera().get(), run.get());
    EXPECT_EQ(manager->get_requestedBlendTime(), 2.f);
    EXPECT_TRUE(MethodsFoundByName(CameraManager::StaticClass(), {BusHandler("HeroRevived")}));
}

TEST_F(CameraDirection, EveryCrashCutsToTheDeathShotAndARevivesRunShotFollowsIt) {
    const auto death = Add<Game::DeathCamera>(Make("Death"));
    Add<Game::CameraLens>(death->get_gameObject());
    manager->deathCamera = death;
    for (int crash = 0; crash < 2; ++crash) {
        Send(Game::EventName(Game::Events::CrashStarted));
        EXPECT_EQ(manager->get_requestedCamera().get(), death.get()) << crash;
        EXPECT_EQ(manager->get_requestedBlendTime(), 0.f);
        Frame();
        EXPECT_EQ(rig->get_Current().get(), death.get()) << crash;
        Send(Game::EventName(Game::Events::HeroRevived));
        EXPECT_EQ(manager->get_requestedCamera().get(), run.get()) << crash;
        Frame();
    }
    EXPECT_TRUE(MethodsFoundByName(CameraManager::StaticClass(), {BusHandler("CrashStarted")}));
}

TEST_F(CameraDirection, TheRewindIsFilmedByTheSpecialShotUntilTheHeroIsBackOnTheTrack) {
    // Without a special shot the rewind keeps the request, and a landing
    // brings nothing back.
    manager->Request(intro, 0.7f);
    sr::New<Game::RewindState>(10.f)->Enter();
    CameraManager::TellHeroLanded();
    EXPECT_EQ(manager->get_requestedCamera().get(), intro.get());
    EXPECT_EQ(manager->get_requestedBlendTime(), 0.7f);

    const auto special = Shot("Special", {0, 5, -5}, true);
    manager->specialCamera = special;
    sr::New<Game::RewindState>(10.f)->Enter();
    EXPECT_EQ(manager->get_requestedCamera().get(), special.get());
    EXPECT_EQ(manager->get_requestedBlendTime(), 2.f);
    Frame();
    EXPECT_EQ(rig->get_Current().get(), special.get());
    // The tracking finishes the rewind: back on the track, the run shot.
    Add<Game::CharacterSplineTracker>(Make("Tracking"))->FinishRewind(true);
    EXPECT_EQ(manager->get_requestedCamera().get(), run.get());
    EXPECT_EQ(manager->get_requestedBlendTime(), 1.5f);
    // Once: a later landing leaves another shot's request alone.
    manager->Request(launch, 0.5f);
    CameraManager::TellHeroLanded();
    EXPECT_EQ(manager->get_requestedCamera().get(), launch.get());
}

TEST_F(CameraDirection, AnEmptyOrDestroyedSlotKeepsTheRequestAndTheLastOfTwoRequestsWins) {
    manager->Request(run, 0.5f);
    manager->Request(intro, 0.7f);
    Frame();
    EXPECT_EQ(rig->get_Current().get(), intro.get());
    manager->secondaryCamera = nullptr;
    Send(Game::EventName(Game::Events::HeroTransferStarted));
    EXPECT_EQ(manager->get_requestedCamera().get(), intro.get());
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(launch->get_gameObject()));
    Game::EventBus::Send<Game::Events::SpringLaunched>(int32_t(6));
    EXPECT_EQ(manager->get_requestedCamera().get(), intro.get());
    EXPECT_EQ(manager->get_requestedBlendTime(), 0.7f);
    // The current shot asked again starts nothing.
    const int activations = intro->activations;
    manager->Request(intro, 2);
    Frame();
    EXPECT_EQ(intro->activations, activations);
}

TEST_F(CameraDirection, SpringLaunchesPickTheirShotAndSetTheOrbitFlagByKind) {
    EXPECT_FLOAT_EQ(spring->get_LapPeriod(), 2.f);  // orbitSpeed 180
    struct Case {
        int32_t kind;
        bool flagBefore, flagAfter;
        bool launchShot;
    };
    for (const Case& c : {Case{7, false, true, false}, Case{5, true, false, false}, Case{6, true, true, true},
                          Case{6, false, false, true}}) {
        SCOPED_TRACE(c.kind);
        spring->kind7Launch = c.flagBefore;
        manager->Request(run, 1);
        Game::EventBus::Send<Game::Events::SpringLaunched>(c.kind);
        EXPECT_EQ(spring->kind7Launch, c.flagAfter);
        EXPECT_FLOAT_EQ(spring->get_OrbitDistance(), c.flagAfter ? 3.f : 2.f);
        EXPECT_EQ(manager->get_requestedCamera().get(),
                  c.launchShot ? static_cast<GameCamera*>(launch.get()) : static_cast<GameCamera*>(spring.get()));
        EXPECT_EQ(manager->get_requestedBlendTime(), 0.25f);
    }
}

TEST_F(CameraDirection, TheJumpAttackShotEndsOnceWhicheverEndComesFirst) {
    Send(Game::EventName(Game::Events::JumpAttackStarted));
    EXPECT_EQ(manager->get_requestedCamera().get(), jump.get());
    EXPECT_FLOAT_EQ(manager->get_requestedBlendTime(), 0.33f);
    Send(Game::EventName(Game::Events::JumpAttackEnded));
    EXPECT_EQ(manager->get_requestedCamera().get(), run.get());
    manager->Request(intro, 0.9f);
    manager->EndJumpAttackShot();  // already ended: nothing
    EXPECT_EQ(manager->get_requestedCamera().get(), intro.get());
    Send(Game::EventName(Game::Events::JumpAttackStarted));
    manager->EndJumpAttackShot();
    EXPECT_EQ(manager->get_requestedCamera().get(), run.get());
    EXPECT_FALSE(manager->jumpAttackActive);
    // A crash during the shot: the death shot takes over, and the attack's
    // end cut short by the crash takes nothing back.
    manager->deathCamera = intro;
    Send(Game::EventName(Game::Events::JumpAttackStarted));
    Send(Game::EventName(Game::Events::CrashStarted));
    CameraManager::CutJumpAttackShot();
    EXPECT_EQ(manager->get_requestedCamera().get(), intro.get());
}

TEST_F(CameraDirection, TheQuickReturnNeedsAShowingGuideAndNoSetPieceShot) {
    Game::GestureGuide::Register(sr::Ref<System::Object>(manager));
    Game::GestureGuide::SetShowing(true);
    SendState(Game::EventName(Game::Events::GameFlowStateChanged), 2);
    EXPECT_TRUE(manager->get_GuidePending());
    manager->Request(setPiece, 1);
    Frame();
    Send(Game::EventName(Game::Events::GesturePromptElapsed));
    EXPECT_EQ(manager->get_requestedCamera().get(), setPiece.get());  // the set piece holds
    manager->Request(run, 1);
    Frame();
    Send(Game::EventName(Game::Events::GesturePromptElapsed));
    EXPECT_EQ(manager->get_requestedCamera().get(), intro.get());
    EXPECT_EQ(manager->get_requestedBlendTime(), 0.25f);
    // The hand-over clears the pending guide: a later prompt returns nothing.
    Send(Game::EventName(Game::Events::RunStateEntered));
    Send(Game::EventName(Game::Events::GesturePromptElapsed));
    EXPECT_EQ(manager->get_requestedCamera().get(), run.get());
}

TEST_F(CameraDirection, ADestroyedManagerLeavesNoListenerBehind) {
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(manager->get_gameObject()));
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(spring->get_gameObject()));
    std::vector<Game::EventId> events(std::begin(CameraManager::kEvents), std::end(CameraManager::kEvents));
    events.insert(events.end(), std::begin(Game::SpringCamera::kEvents), std::end(Game::SpringCamera::kEvents));
    events.push_back(Game::Events::HeroRevived);
    for (Game::EventId event : events) {
        const auto listeners = Game::EventBus::GetListeners(sr::Str(Game::EventName(event)), false);
        EXPECT_TRUE(listeners == nullptr || listeners->Count() == 0) << Game::EventName(event);
    }
}

class CameraSwitching : public CameraFrameTest {
protected:
    // The switcher above its three directors; a mode left out has none.
    void Build(bool withScripted = true) {
        root = Make("Cameras");
        shot = Shot("Default", {1, 1, 1}, false);
        auto runObject = Make("Run");
        runObject->get_transform()->set_parent(root->get_transform());
        manager = Add<CameraManager>(runObject);
        manager->runCamera = Shot("Run", {0, 3, -3}, false);
        auto defaultObject = Make("Default Director");
        defaultObject->get_transform()->set_parent(root->get_transform());
        defaults = Add<Game::DefaultCameraDirector>(defaultObject);
        defaults->defaultCamera = shot;
        defaults->RequestDefaultCamera();
        if (withScripted) {
            auto scriptedObject = Make("Scripted Director");
            scriptedObject->get_transform()->set_parent(root->get_transform());
            scripted = Add<Game::ScriptedShotDirector>(scriptedObject);
        }
        switcher = Add<Game::CameraDirectorSwitcher>(root);
    }
    sr::Ref<OrvanEngine::GameObject> root;
    sr::Ref<TestShot> shot;
    sr::Ref<CameraManager> manager;
    sr::Ref<Game::DefaultCameraDirector> defaults;
    sr::Ref<Game::ScriptedShotDirector> scripted;
    sr::Ref<Game::CameraDirectorSwitcher> switcher;
};

TEST_F(CameraSwitching, AfterWakingOnlyTheRunDirectorIsEnabled) {
    Build();
    EXPECT_TRUE(manager->get_enabled());
    EXPECT_FALSE(defaults->get_enabled());
    EXPECT_FALSE(scripted->get_enabled());
    EXPECT_EQ(switcher->get_rig().get(), rig.get());
    // The run director's render camera stays off until the transition's
    // last page leaves.
    Frame();
    EXPECT_FALSE(renderCamera->get_enabled());
    Game::EventBus::Send<Game::Events::TransitionLeaving>();
    Frame();
    EXPECT_TRUE(renderCamera->get_enabled());
    EXPECT_TRUE(MethodsFoundByName(Game::CameraDirectorSwitcher::StaticClass(),
                                   {BusHandler("TutorialStepStarted"), BusHandler("TutorialSequenceFinished"),
                                    BusHandler("GameFlowStateSettled"), BusHandler("TransitionLeaving")}));
}

TEST_F(CameraSwitching, ATutorialStepEnablesItsDirectorAloneWithAOneSecondBlend) {
    Build();
    // The tutorial's sequencer: two steps filmed by the default director.
    auto sequencer = Add<Game::TutorialSequencer>(Make("Tutorial"));
    for (int i = 0; i < 2; ++i) {
        auto step = sr::New<Game::SequenceStep>();
        step->cameraMode = int32_t(Game::DirectorMode::Default);
        sequencer->steps->Add(step);
    }
    Game::EventBus::Send<Game::Events::TutorialStepStarted>(int32_t(0));
    EXPECT_FALSE(manager->get_enabled());
    EXPECT_TRUE(defaults->get_enabled());
    EXPECT_FALSE(scripted->get_enabled());
    EXPECT_EQ(defaults->get_requestedBlendTime(), 1.f);
    // The same mode again changes nothing enabled but still sets the time.
    defaults->set_requestedBlendTime(4);
    Game::EventBus::Send<Game::Events::TutorialStepStarted>(int32_t(1));
    EXPECT_TRUE(defaults->get_enabled());
    EXPECT_EQ(defaults->get_requestedBlendTime(), 1.f);
    Frame();
    EXPECT_EQ(rig->get_Current().get(), shot.get());
    Game::EventBus::Send<Game::Events::TutorialSequenceFinished>();
    EXPECT_TRUE(manager->get_enabled());
    EXPECT_FALSE(defaults->get_enabled());
}

TEST_F(CameraSwitching, TheSettledStateShowsTheRunDirectorsRequestAsACut) {
    Build();
    switcher->SetMode(Game::DirectorMode::Default);
    Frame();
    LateFrame();
    EXPECT_EQ(rig->get_Current().get(), shot.get());
    manager->Request(manager->runCamera, 3);
    Game::EventBus::Send<Game::Events::GameFlowStateSettled>(Game::GameFlowState(2));
    EXPECT_FALSE(switcher->runCameraEnabled);
    // The re-enabled run director hands its request over with no blend.
    ASSERT_TRUE(FramesUntil([&] { return rig->get_Current().get() == manager->runCamera.get(); }, 3));
    EXPECT_EQ(rig->blendDuration, 0.f);
    LateFrame();  // the cut: the outgoing pose for this one update
    LateFrame();
    ExpectNear(rig->get_transform()->get_position(), Vector3(0, 3, -3));
}

TEST_F(CameraSwitching, AGlideBackOnTheCurrentGlideShotSetsItUpAgainWithoutANewBlend) {
    Build();
    auto glideObject = Make("Glide");
    Add<Game::CameraLens>(glideObject);
    auto glide = Add<Game::GlideBackCamera>(glideObject);
    scripted->glideBackCamera = glide;
    auto target = Make("Target");
    Game::PlayerCharacter::ModelTransform = Make("Hero")->get_transform();
    manager->Request(manager->runCamera, 0);
    Frame();
    switcher->SetMode(Game::DirectorMode::ScriptedShot);
    scripted->PlayGlideBack(target->get_transform(), 2);
    EXPECT_EQ(scripted->get_requestedCamera().get(), glide.get());
    EXPECT_FLOAT_EQ(scripted->get_requestedBlendTime(), 0.1f);
    Frame();
    ASSERT_EQ(rig->get_Current().get(), glide.get());
    const size_t shots = RunSummaryStub::Appended()["camera shots"].size();
    glide->glideElapsed = 1;
    scripted->PlayGlideBack(target->get_transform(), 2);
    Frame();
    EXPECT_EQ(glide->glideElapsed, 0.f);  // set up again from its own pose
    EXPECT_EQ(glide->returnCamera.get(), manager->get_requestedCamera().get());
    EXPECT_EQ(RunSummaryStub::Appended()["camera shots"].size(), shots);  // no new blend
}

TEST_F(CameraSwitching, AMissingDirectorFailsTheWakeAndIsNamed) {
    scriptingtest::LogRecorder log;
    Build(false);
    EXPECT_FALSE(log.With("no ScriptedShot director").empty()) << log.console;
}

TEST_F(CameraRig, ADirectorWithoutARigNamesItsObject) {
    scriptingtest::LogRecorder log;
    rigObject->SetActive(false);
    Add<Game::DefaultCameraDirector>(Make("Lonely Director"));
    EXPECT_FALSE(log.With("DefaultCameraDirector on Lonely Director: no MainCamera rig").empty()) << log.console;
}

class CameraParts : public GameFrameTest {};

TEST_F(CameraParts, ANewShakeRestartsTheWavesAndKeepsTheDecaysVelocity) {
    Game::CameraShake::Shake(1);  // no instance: nothing, no error
    auto object = Make("Shake");
    auto shake = Add<Game::CameraShake>(object);
    shake->frequency = {1, 2};
    shake->amplitude = {0.5f, 0.25f};
    Frame();  // Start: the instance
    ASSERT_EQ(Game::CameraShake::get_Instance().get(), shake.get());
    Game::CameraShake::Shake(2);
    Frames(3);
    const float velocity = shake->strengthVelocity;
    EXPECT_LT(velocity, 0.f);
    EXPECT_NE(object->get_transform()->get_localPosition().x, 0.f);
    Game::CameraShake::Shake(1);
    EXPECT_EQ(shake->elapsed, 0.f);
    EXPECT_EQ(shake->strength, 1.f);
    EXPECT_EQ(shake->strengthVelocity, velocity);
    // Strength 0: the next frame stops it at the rest position.
    Game::CameraShake::Shake(0);
    Frame();
    EXPECT_FALSE(shake->get_enabled());
    ExpectNear(object->get_transform()->get_localPosition(), Vector3(0, 0, 0));
}

TEST_F(CameraParts, TheFarClipOverrideNeedsItsFeatureAndACamera) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        Game::DeviceFeatureTable::SetFeatureEnabled(Game::FarClipOverride::FarClipFeatureName, enabled);
        auto object = Make("Far");
        auto camera = Add<OrvanEngine::Camera>(object);
        camera->set_farClipPlane(300);
        Add<Game::FarClipOverride>(object);
        Add<Game::FarClipOverride>(Make("No Camera"));  // nothing to change, no error
        Frame();
        EXPECT_EQ(camera->get_farClipPlane(), enabled ? 70.f : 300.f);
    }
}

TEST_F(CameraParts, AFollowerOfADestroyedTargetStaysWhereItIs) {
    auto target = Make("Target");
    target->get_transform()->set_position({1, 2, 3});
    auto follower = Add<Game::FollowTargetPosition>(Make("Follower"));
    follower->target = target->get_transform();
    Frame();
    ExpectNear(follower->get_transform()->get_position(), Vector3(1, 2, 3));
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(target));
    Frame();
    ExpectNear(follower->get_transform()->get_position(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace gametest
