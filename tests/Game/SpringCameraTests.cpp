// The spring shots on a hero standing at the origin and facing along z, his
// camera target 1.5 up: the flight's rise, lap and its one announcement, the
// push and the settle's start; the boss's shot's guided orbit, revolution and
// the boss camera rig that makes it current and hands the camera back.
#include <cmath>
#include <string>
#include <vector>

#include "Game/Boss/BossCameraRig.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/SpringBossCamera.h"
#include "Game/Cameras/SpringCamera.h"
#include "Game/Cameras/SpringCameras.h"
#include "Game/Hero/CharacterAttachment.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/SpringFlightStates.h"
#include "Game/Hero/SpringTrickState.h"
#include "Game/Framework/EventBus.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/CameraTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {

// Where and when the spring shot told its lap's point.
class LapProbe : public System::Object {
    SR_CLASS(LapProbe, System::Object);

public:
    std::vector<OrvanEngine::Vector3> points, looks;
    std::vector<double> times;

private:
    SR_METHOD(OnSpawnSpringTargets);
    void OnSpawnSpringTargets(float x, float y, float z, float lookX, float lookY, float lookZ) {
        points.emplace_back(x, y, z);
        looks.emplace_back(lookX, lookY, lookZ);
        times.push_back(OrvanEngine::Time::get_time());
    }
};

namespace {

using Game::SpringBossCamera;
using Game::SpringCamera;
using OrvanEngine::Vector3;

sr::Ref<OrvanEngine::AnimationCurve> Flat(float value) {
    auto keys = OrvanEngine::AnimationCurve::KeyArray::New(2);
    (*keys)[0] = OrvanEngine::Keyframe(0, value, 0, 0);
    (*keys)[1] = OrvanEngine::Keyframe(1, value, 0, 0);
    return sr::New<OrvanEngine::AnimationCurve>(keys);
}

class SpringCameraTest : TestClassesOf<LapProbe>, public CameraFrameTest {
protected:
    void SetUp() override {
        CameraFrameTest::SetUp();
        heroObject = Make("HeroReference");
        auto bone = Make("Head");
        bone->get_transform()->set_parent(heroObject->get_transform());
        bone->get_transform()->set_position({0, 1.5f, 0});
        Game::PlayerCharacter::TaggedTransform = heroObject->get_transform();
        auto parts = Game::PlayerCharacter::TransformMap::New();
        parts->set_Item(sr::Str("Head"), bone->get_transform());
        Game::PlayerCharacter::TransformsByName = parts;
        run = Shot("Run", {0, 3, -3}, false);
        spring = Add<SpringCamera>(Make("Spring"));
        Add<Game::CameraLens>(spring->get_gameObject());
        spring->boneName = sr::Str("Head");
        spring->followSmoothTime = 0.01f;
        boss = Add<SpringBossCamera>(Make("Boss"));
        Add<Game::CameraLens>(boss->get_gameObject());
        boss->boneName = sr::Str("Head");
        manager = Add<Game::CameraManager>(Make("RunDirector"));
        manager->runCamera = run;
        manager->springCamera = spring;
        manager->launchCamera = boss;
        probe = sr::New<LapProbe>();
        Game::EventBus::Listen<Game::Events::SpawnSpringTargets>(probe);
        Frame();  // the shots' and the director's Start
    }
    void TearDown() override {
        Game::PlayerCharacter::TaggedTransform = nullptr;
        Game::PlayerCharacter::TransformsByName = nullptr;
        Game::PlayerCharacter::SplineTracker = nullptr;
        CameraFrameTest::TearDown();
    }
    // Frames with their ends, where the shots' poses are written.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
            clock.EndFrame();
        }
    }
    Vector3 CameraAt(const sr::Ref<Game::GameCamera>& shot) { return shot->get_transform()->get_position(); }

    sr::Ref<OrvanEngine::GameObject> heroObject;
    sr::Ref<TestShot> run;
    sr::Ref<SpringCamera> spring;
    sr::Ref<SpringBossCamera> boss;
    sr::Ref<Game::CameraManager> manager;
    sr::Ref<LapProbe> probe;
};

TEST_F(SpringCameraTest, ALapLastsTwoSecondsAndItsPointIsToldOncePerOrbitWhileLapsRepeat) {
    spring->SetLaunchKind(5);
    const double start = OrvanEngine::Time::get_time();
    Game::EventBus::Send<Game::Events::SpringLaunchStarted>();
    Ticks(80);  // four laps
    ASSERT_EQ(probe->times.size(), 1u);
    // The flight's clock starts with a step on the launch's own frame.
    EXPECT_NEAR(probe->times[0] - start, 1.9, 0.15) << "the first lap ends 2 s into the flight";
    // Behind the hero at a whole lap: 2 out, 3 below, looking at the head.
    ExpectNear(probe->points[0], Vector3(0, -3, -2), 0.7f);
    ExpectNear(probe->looks[0], Vector3(0, 1.5f, 0));
    EXPECT_EQ(spring->get_LookAt(), Vector3(0, 1.5f, 0));
    // A new flight tells its lap again.
    Game::EventBus::Send<Game::Events::SpringLaunchStarted>();
    Ticks(25);
    EXPECT_EQ(probe->times.size(), 2u);
}

TEST_F(SpringCameraTest, AWideLaunchGoesFurtherOutHigherAndStopsHalfALapRound) {
    spring->startForward = Vector3(0, 0, 1);
    struct Case {
        int32_t kind;
        float time;
        Vector3 expected;
    };
    for (const Case& c : {Case{7, 0, {0, -1.5f, -3}}, Case{7, 1, {0, -1.5f, 3}}, Case{7, 3, {0, -1.5f, 3}},
                          Case{5, 0, {0, -3, -2}}, Case{5, 0.5f, {-2, -3, 0}}, Case{5, 1.5f, {2, -3, 0}}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.time));
        spring->SetLaunchKind(c.kind);
        EXPECT_EQ(spring->get_OrbitDistance(), c.kind == 7 ? 3.f : 2.f);
        ExpectNear(spring->OrbitPosition(c.time), c.expected);
    }
}

TEST_F(SpringCameraTest, ARiseWhoseGoalIsFarSidewaysCutsToItAndANearOneSlides) {
    spring->followSmoothTime = 20.f;
    spring->SetLaunchKind(5);
    for (const float away : {100.f, 10.f}) {
        SCOPED_TRACE(away);
        rigObject->get_transform()->set_position({away, 0, 0});  // the rendering camera's place
        Ticks(1);                                                // shadowed
        Game::EventBus::Send<Game::Events::SpringLaunchStarted>();
        Ticks(1);
        const float fromGoal = (CameraAt(spring) - Vector3(0, 0, -2)).get_magnitude();
        if (away > SpringCamera::kCutDistance)
            EXPECT_LT(fromGoal, 0.5f);
        else
            EXPECT_GT(fromGoal, 9.f);
    }
}

TEST_F(SpringCameraTest, APushNeedsATurnedHeroAndGrowsToItsAmplitudeThenFallsBack) {
    spring->Push(3);
    EXPECT_FALSE(spring->nudgeRising) << "the hero has not turned";
    spring->nudgeRising = true;
    spring->nudgeDirection = 3;
    for (int i = 0; i < 10; ++i) spring->StepNudge(0.1f);
    EXPECT_NEAR(spring->nudgeAmount, 0.2f, 1e-5f);
    EXPECT_FALSE(spring->nudgeRising);
    for (int i = 0; i < 5; ++i) spring->StepNudge(0.1f);
    EXPECT_NEAR(spring->nudgeAmount, 0.f, 1e-5f);
    ExpectNear(Game::NudgeOffset(3, 0.2f, {0, 1, 0}, {1, 0, 0}), Vector3(-0.2f, 0, 0));
    ExpectNear(Game::NudgeOffset(0, 0.2f, {0, 1, 0}, {1, 0, 0}), Vector3(0, 0.2f, 0));
    ExpectNear(Game::NudgeOffset(4, 0.2f, {0, 1, 0}, {1, 0, 0}), Vector3(0, 0, 0));
}

TEST_F(SpringCameraTest, AMissedTrickSwaysTheLookOnceAlongItsCurve) {
    auto keys = OrvanEngine::AnimationCurve::KeyArray::New(3);
    (*keys)[0] = OrvanEngine::Keyframe(0, 0, 0, 0);
    (*keys)[1] = OrvanEngine::Keyframe(0.25f, 1, 0, 0);
    (*keys)[2] = OrvanEngine::Keyframe(0.5f, 0, 0, 0);
    spring->swayCurve = sr::New<OrvanEngine::AnimationCurve>(keys);
    Game::EventBus::Send<Game::Events::TrickGestureMissed>();
    Ticks(2);
    EXPECT_TRUE(spring->swayPlaying);
    EXPECT_GT(spring->sway, 0.15f) << "near the curve's peak times the scale";
    EXPECT_LE(spring->sway, 0.2f);
    Game::EventBus::Send<Game::Events::TrickGestureMissed>();  // while it plays: no second sway
    Ticks(3);
    EXPECT_FALSE(spring->swayPlaying);
    EXPECT_EQ(spring->sway, 0.f);
}

TEST_F(SpringCameraTest, TheSettleStartsALapEarlierWhenTooLittleOfTheLapIsLeft) {
    struct Case {
        int32_t kind;
        float phase, start;
    };
    for (const Case& c : {Case{5, 1.7f, -0.3f}, Case{5, 1.0f, 1.0f}, Case{7, 1.7f, 1.0f}}) {
        SCOPED_TRACE(c.phase);
        spring->SetLaunchKind(c.kind);
        EXPECT_NEAR(spring->SettleStart(c.phase, 2.f), c.start, 1e-5f);
    }
}

TEST_F(SpringCameraTest, TheLandingHandsTheRigBackToTheRunShotAndShadowingResumes) {
    Game::EventBus::Send<Game::Events::SpringLaunchStarted>();
    Ticks(3);
    Game::EventBus::Send<Game::Events::TrickSequenceCompleted>();  // the orbit settles
    Ticks(3);
    EXPECT_TRUE(spring->endRequested);
    // Landed before the settle turned the hero's body back: it is set straight.
    const sr::Ref<OrvanEngine::Transform> body = Make("Body")->get_transform();
    body->set_localEulerAngles({0, 120, 0});
    spring->heroPartA = body;
    Game::EventBus::Send<Game::Events::MotionPlanFinished>();
    ExpectNear(body->get_localEulerAngles(), {0, 0, 0});
    EXPECT_EQ(manager->get_requestedCamera().get(), run.get());
    EXPECT_EQ(manager->get_requestedBlendTime(), SpringCamera::kBackToRunTime);
    rigObject->get_transform()->set_position({4, 4, 4});
    Ticks(2);
    ExpectNear(CameraAt(spring), renderCamera->get_transform()->get_position());
}

TEST_F(SpringCameraTest, TheTricksFirstPromptIsShownAgainOnceTheOrbitHasTurnedTheHero) {
    // The hero hangs in a trick sequence of one prompt, shown by the state.
    auto hero = Add<Game::CharacterSplineTracker>(Make("Hero"));
    Game::PlayerCharacter::SplineTracker = hero;
    auto trick = sr::New<Game::SpringTrickState>();
    trick->count = 1;
    trick->codes = trick->sequence = sr::NewArray<int32_t>(1);
    trick->windowDuration = 2.f;
    trick->firstWindowPending = true;
    auto machine = sr::New<Game::CharacterMotionStateMachine>();
    machine->States->Push(trick);
    hero->set_StateMachine(machine);
    Game::EventBus::Send<Game::Events::SpringLaunchStarted>();
    Game::EventBus::Send<Game::Events::TrickSequenceStarted>();
    Ticks(1);
    EXPECT_EQ(trick->windowTimer, 0.f) << "not before the hero has turned";
    for (int i = 0; i < 400 && !spring->heroTurned; ++i) Ticks(1);
    ASSERT_TRUE(spring->heroTurned);
    for (int i = 0; i < 3 && trick->windowTimer == 0.f; ++i) Ticks(1);
    EXPECT_EQ(trick->windowTimer, 2.f);
    EXPECT_FALSE(trick->lastRight);
}

TEST_F(SpringCameraTest, TheGuidedOrbitStaysAboveTheHerosHeadAndARevolutionLastsOnePeriodOfWeightedTime) {
    boss->positionSmoothTime = 0.01f;
    Game::EventBus::Send<Game::Events::SpringLaunched>(int32_t(SpringBossCamera::kBossLaunchKind));
    Ticks(20);
    EXPECT_FLOAT_EQ(boss->orbitTime, 1.f) << "the clock stops at its limit";
    const Vector3 at = CameraAt(boss);
    EXPECT_NEAR(at.y, 1.5f, 1e-3f) << "the orbit, 3 below, is lifted to the head";
    EXPECT_NEAR(std::sqrt(at.x * at.x + at.z * at.z), 5.f, 0.05f);
    // 360 / 90 = 4 units: 40 steps of 0.1, or 80 with the speed curve at half.
    for (const auto& [factor, steps] : {std::pair{1.f, 40}, std::pair{0.5f, 80}}) {
        boss->circleSpeedCurve = Flat(factor);
        float t = 0;
        int taken = 0;
        while (t < 4.f && taken < 1000) {
            t = boss->RevolutionStep(t, 0, boss->get_Period(), 0.1f);
            ++taken;
        }
        EXPECT_NEAR(taken, steps, 1) << factor;
        EXPECT_EQ(t, 4.f) << "it stays at its end";
    }
}

TEST_F(SpringCameraTest, TheBossRigMakesTheBossShotCurrentAndHandsTheCameraBackAfterItsTime) {
    auto rigHelper = Add<Game::BossCameraRig>(Make("BossCameraRig"));
    auto anchor = Make("Anchor");
    ASSERT_EQ(Game::BossCameraRig::FindShot().get(), boss.get());
    rigHelper->FocusOn(anchor->get_transform(), 0.5f);
    EXPECT_EQ(boss->get_Target().get(), anchor->get_transform().get());
    EXPECT_EQ(manager->get_requestedCamera().get(), boss.get());
    Ticks(1);
    EXPECT_EQ(rig->get_Current().get(), boss.get());
    Ticks(7);
    EXPECT_EQ(manager->get_requestedCamera().get(), run.get()) << "released after its half second";
    EXPECT_EQ(manager->get_requestedBlendTime(), SpringBossCamera::kBackToRunTime);
    // A snap of the hero moves the target and the camera alike.
    const Vector3 before = CameraAt(boss);
    boss->ShiftBy({1, 0, 2});
    ExpectNear(CameraAt(boss), before + Vector3(1, 0, 2));
    ExpectNear(anchor->get_transform()->get_position(), Vector3(1, 0, 2));
}

// The hero's two attachments under his body (the parent of his tagged
// transform) are taken when his character loads, the first of each kind,
// the ball's though it rests hidden; the settle's smooth turn back eases
// each part by its own smoothing, so parts standing alike stay alike, and
// the shot's reset turns them and the tagged transform back square. A body
// without both keeps none.
TEST_F(SpringCameraTest, TheHerosAttachmentsAreTakenFromHisBodyAndTurnWithHim) {
    const auto body = Make("HeroBody");
    heroObject->get_transform()->set_parent(body->get_transform());
    spring->Rebind();
    EXPECT_EQ(spring->heroPartA, nullptr);
    const auto model = Make("Model"), ball = Make("Ball"), spare = Make("Spare");
    for (const auto& part : {model, ball, spare}) part->get_transform()->set_parent(body->get_transform());
    Add<Game::CharacterAttachmentA>(model);
    Game::EventBus::Send<Game::Events::CharacterLoaded>();
    EXPECT_EQ(spring->heroPartA, nullptr) << "without the second kind";
    Add<Game::CharacterAttachmentB>(ball);
    Add<Game::CharacterAttachmentA>(spare);
    ball->SetActive(false);
    Game::EventBus::Send<Game::Events::CharacterLoaded>();
    EXPECT_EQ(spring->heroPartA.get(), model->get_transform().get());
    EXPECT_EQ(spring->heroPartB.get(), ball->get_transform().get());
    const sr::Ref<OrvanEngine::Transform> parts[] = {model->get_transform(), ball->get_transform(),
                                                     heroObject->get_transform()};
    for (const auto& part : parts) part->set_localEulerAngles({0, 90, 0});
    float last = 90;
    for (int frame = 0; frame < 5; ++frame) {
        Ticks(1);
        spring->TurnParts(true, Vector3::get_zero());
        const float yaw = heroObject->get_transform()->get_localEulerAngles().y;
        EXPECT_LT(yaw, last) << frame;
        for (const auto& part : parts) EXPECT_NEAR(part->get_localEulerAngles().y, yaw, 1e-3f) << frame;
        last = yaw;
    }
    spring->Reset();
    for (const auto& part : parts)
        EXPECT_LT(Vector3::Distance(part->get_localEulerAngles(), Vector3::get_zero()), 1e-3f) << part->get_name()->ToUtf8();
}

TEST_F(SpringCameraTest, DestroyedSpringShotsLeaveNoListenerBehind) {
    EXPECT_TRUE(MethodsFoundByName(SpringCamera::StaticClass(),
                                   {BusHandler("SpringLaunchStarted"), BusHandler("TrickSequenceCompleted"),
                                    BusHandler("TargetsGameEnded"), BusHandler("TrickGestureMissed"),
                                    BusHandler("MotionStepReached"), BusHandler("TrickGesturePrompted"),
                                    BusHandler("RunStarted"), BusHandler("CharacterLoaded"),
                                    BusHandler("MotionPlanFinished")}));
    EXPECT_TRUE(MethodsFoundByName(SpringBossCamera::StaticClass(),
                                   {BusHandler("SpringLaunched"), BusHandler("BossAimGesture"),
                                    BusHandler("TutorialAimStepDone"), BusHandler("TutorialAimTimeout"),
                                    BusHandler("BossCameraFocused"), BusHandler("BossCameraReleased")}));
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(spring->get_gameObject()));
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(boss->get_gameObject()));
    ExpectNoListener({std::begin(SpringCamera::kEvents), std::end(SpringCamera::kEvents)}, spring.get());
    ExpectNoListener({std::begin(SpringBossCamera::kEvents), std::end(SpringBossCamera::kEvents)}, boss.get());
}

}  // namespace
}  // namespace gametest
