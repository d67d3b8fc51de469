// A spring's flight on a straight spline: the launch's one plan a frame
// after the apex and its successor by the spring's kind, a rebuild during
// the rise, the overlay holding the hero at the apex, the descent's speeds
// covering the rest of the spline, the tricks' prompts and windows, the
// targets' codes and rewards, and the boss's aiming.
#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Game/Cameras/SpringCameras.h"
#include "Game/Cameras/SpringBossCamera.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/CrashState.h"
#include "Game/Hero/TumbleState.h"
#include "Game/Hero/SpringFlightStates.h"
#include "Game/Hero/SpringTrickState.h"
#include "Game/Hero/SpringTargetsState.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Hero/BossAimState.h"
#include "Game/Hero/BossAimEndState.h"
#include "Game/Hero/SpringLaunchStates.h"
#include "Game/Hero/AirborneMotionState.h"
#include "Game/Hero/SpringLaunchState.h"
#include "Game/Hero/BossSpringLaunchState.h"
#include "Game/Hero/SpringDescentState.h"
#include "Game/Track/SpringTV.h"
#include "Game/Track/SpringTarget.h"
#include "Game/Tutorial/TutorialPromptPanel.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Framework/Names.h"
#include "Game/Track/Spring.h"
#include "Game/Track/SpringServices.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/AnimationCurve.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Collider.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/HeroMotionSupport.h"

namespace gametest::flight {
namespace {

using Game::AirborneMotionState;
using Game::SpringDescentState;
using Game::SpringLaunchState;
using Game::SpringTrickState;

sr::Ref<OrvanEngine::AnimationCurve> Curve(std::initializer_list<OrvanEngine::Keyframe> keys) {
    auto array = OrvanEngine::AnimationCurve::KeyArray::New(static_cast<int32_t>(keys.size()));
    int32_t i = 0;
    for (const auto& key : keys) (*array)[i++] = key;
    return sr::New<OrvanEngine::AnimationCurve>(array);
}

class SpringFlightTest : public HeroMotionTest {
protected:
    void SetUp() override {
        HeroMotionTest::SetUp();
        HeroTagNumber(std::string(Game::SpringTargetsState::TargetsCameraTag).c_str());
        // Up to 8 in a second and down again in the next.
        handling->arcCurve = Curve({{0, 0}, {1, 8}, {2, 0}});
        handling->baseSpeed = 12.f;
        handling->speedGainPerMinute = 0.f;
        tape->Listen({"SpringLaunched", "RebuildTrackAhead", "MotionPlanStarted", "MotionPlanFinished",
                      "RunStateEntered", "MotionStepReached", "TrickGestureMissed", "TrickSequenceCompleted",
                      "TrickGesturePrompted", "BossAimGesture", "MotionPlanTimed", "TutorialPromptShown"});
    }
    void TearDown() override {
        Game::SpawnSwitch::Flag = false;
        HeroMotionTest::TearDown();
    }
    void Launch(int32_t kind) {
        machine->ForceRequest(AirborneMotionState::Create<SpringLaunchState>(motion, kind, 5, 6));
        Step();
    }
    // Frames while the launch is on top and nothing is pending.
    void RiseToTheHandOver(int maxFrames = 40) {
        for (int i = 0; i < maxFrames && TopName() == "SpringLaunchState" && machine->GetPending() == nullptr; ++i)
            Step();
    }
    template<class T>
    T* Pending() {
        return dynamic_cast<T*>(machine->GetPending().get());
    }
};

TEST_F(SpringFlightTest, AHeroMeetingASpringSwitchesItOffAndLaunchesWithWhatItsScreenTells) {
    for (const auto& [kind, launch] : {std::pair{7, "SpringLaunchState"}, std::pair{6, "BossSpringLaunchState"}}) {
        const auto object = Make("Spring");
        const auto collider = Add<OrvanEngine::BoxCollider>(object);
        auto spring = Add<Game::Spring>(object);
        auto tv = Add<Game::SpringTV>(Make("SpringTV"));
        tv->Kind = kind;
        tv->Reward = 3;
        tv->Extra = 1;
        spring->AttachTV(tv);
        machine->Pending = nullptr;
        tracking->HandleContact(collider);
        EXPECT_FALSE(collider->get_enabled());
        EXPECT_EQ(PendingName(), launch);
        if (auto* ordinary = Pending<SpringLaunchState>(); ordinary != nullptr) {
            EXPECT_EQ(ordinary->springKind, 7);
            EXPECT_EQ(ordinary->springValueA, 3);
            EXPECT_EQ(ordinary->springValueB, 1);
        }
    }
}

TEST_F(SpringFlightTest, ACrashedOrFallingHeroIsNotLaunched) {
    machine->ForceRequest(sr::New<Game::CrashState>(tracker, 1));
    Step();
    ASSERT_EQ(TopName(), "CrashState");
    const auto object = Make("Spring");
    const auto collider = Add<OrvanEngine::BoxCollider>(object);
    Add<Game::Spring>(object)->AttachTV(Add<Game::SpringTV>(Make("SpringTV")));
    tracking->HandleContact(collider);
    EXPECT_EQ(machine->GetPending(), nullptr);
    Step();
    EXPECT_EQ(TopName(), "CrashState");
    EXPECT_EQ(tape->Count("SpringLaunched"), 0);
    // The fall answers no launch either.
    EXPECT_EQ(sr::New<Game::TumbleState>()->OnSpringHit(nullptr, handling, motion, 0, 0, 0), nullptr);
}

TEST_F(SpringFlightTest, TheLaunchSendsOnePlanAFrameAfterTheApexAndLeadsToTheGameOfItsKind) {
    struct Case {
        int32_t kind;
        std::string next;
    };
    for (const Case& c : {Case{0, "SpringTrickState"}, Case{3, "SpringTrickState"}, Case{7, "SpringTargetsState"}}) {
        tape->events.clear();
        tape->plans.clear();
        pose = tracker->get_Pose();
        Launch(c.kind);
        RiseToTheHandOver();
        EXPECT_EQ(PendingName(), c.next) << c.kind;
        ASSERT_EQ(tape->plans.size(), 1u) << c.kind;
        EXPECT_EQ(tape->plans[0].kind, c.kind);
        EXPECT_EQ(tape->plans[0].valueA, 5);
        EXPECT_EQ(tape->plans[0].valueB, 6);
        // The ramp's speed (12) times the curve's time left, which the hang keeps.
        EXPECT_NEAR(tape->plans[0].distance, 12.f * motion->get_Remaining(), 1e-4f);
        EXPECT_NEAR(motion->get_Remaining(), 0.9f, 1e-4f);
        EXPECT_NEAR(pose.position.y, 8.f, 0.2f);
        EXPECT_EQ(tape->Count("SpringLaunched"), 1);
        auto* next = dynamic_cast<AirborneMotionState*>(machine->GetPending().get());
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(c.kind == 7 ? !static_cast<Game::SpringTargetsState*>(next)->aborted
                                : !static_cast<SpringTrickState*>(next)->aborted);
        machine->Pop();  // the launch, for the next case
        machine->Pending = nullptr;
    }
}

TEST_F(SpringFlightTest, ARebuildDuringTheRiseSendsNoPlanAndTheGameStartsAborted) {
    Launch(0);
    Step();
    Game::EventBus::Send<Game::Events::TrackRebuilt>();
    RiseToTheHandOver();
    EXPECT_TRUE(tape->plans.empty());
    ASSERT_NE(Pending<SpringTrickState>(), nullptr);
    EXPECT_TRUE(Pending<SpringTrickState>()->aborted);
}

TEST_F(SpringFlightTest, WhileTheOverlayIsBusyTheHeroHangsAtTheApexAndTheGameComesOnceItIsIdle) {
    auto overlay = Add<Game::SpringOverlay>(Make("Overlay"));
    overlay->SequenceActive = true;
    Launch(0);
    RiseToTheHandOver(14);
    ASSERT_EQ(tape->plans.size(), 1u);
    const float apex = pose.position.y, elapsed = motion->get_Elapsed();
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(PendingName(), "none");
    EXPECT_FLOAT_EQ(pose.position.y, apex);
    EXPECT_FLOAT_EQ(motion->get_Elapsed(), elapsed);
    overlay->SequenceActive = false;
    Step();
    EXPECT_EQ(PendingName(), "SpringTrickState");
}

TEST_F(SpringFlightTest, TheDescentsSpeedsCoverTheRestOfTheSplineAndLandAtTheRampsSpeed) {
    for (const auto& [distance, duration, start] : {std::tuple{30.f, 2.f, 18.f}, std::tuple{30.f, 0.f, 12.f}}) {
        const auto profile = Game::DescentSpeedProfile::Plan(distance, duration, 12.f);
        EXPECT_FLOAT_EQ(profile->startSpeed, start) << duration;
        EXPECT_FLOAT_EQ(profile->Evaluate(0.f), 12.f);
    }
    tracker->Reset(0, 0, 170.f);  // 30 left of the spline
    motion->SetCurve(sr::New<Game::CurveProfile>(Curve({{0, 6}, {2, 0}}), 0.f));
    auto descent = AirborneMotionState::Create<SpringDescentState>(SpringDescentState::kStart, motion);
    machine->ForceRequest(descent);
    Step();
    for (int i = 0; i < 40 && TopName() != "RunState"; ++i) Step();
    EXPECT_EQ(TopName(), "RunState");
    ASSERT_NE(descent->speedProfile, nullptr);
    EXPECT_NEAR(descent->speedProfile->startSpeed, 18.f, 0.1f);
    EXPECT_FLOAT_EQ(descent->speedProfile->endSpeed, 12.f);
    EXPECT_NEAR(tracker->get_Distance(), 200.f, 1.f);
    EXPECT_EQ(tape->Count("MotionPlanStarted"), 1);
    EXPECT_EQ(tape->Count("MotionPlanFinished"), 1);
    EXPECT_EQ(tape->Count("RunStateEntered"), 1) << "the run state beneath is entered again";
    EXPECT_EQ(motion->arc, nullptr);
}

TEST_F(SpringFlightTest, TheFirstDescentFrameMovesTheBossShotAndItsTargetByTheHerosSnapOntoTheSpline) {
    auto shot = Add<Game::SpringBossCamera>(Make("BossShot"));
    shot->get_transform()->set_position({1, 5, 1});
    auto anchor = Make("Anchor");
    anchor->get_transform()->set_position({0, 2, 50});
    shot->SetTarget(anchor->get_transform());
    tracker->Reset(0, 0, 170.f);
    pose.position = Vector3(3, 6, 165);  // in the air beside the spline
    motion->SetCurve(sr::New<Game::CurveProfile>(Curve({{0, 6}, {2, 0}}), 0.f));
    machine->ForceRequest(AirborneMotionState::Create<SpringDescentState>(SpringDescentState::kStart, motion));
    const Vector3 before = pose.position;
    Step();
    const Vector3 snap = pose.position - before;
    EXPECT_GT(snap.get_magnitude(), 3.f);
    EXPECT_LT((shot->get_transform()->get_position() - (Vector3(1, 5, 1) + snap)).get_magnitude(), 1e-3f);
    EXPECT_LT((anchor->get_transform()->get_position() - (Vector3(0, 2, 50) + snap)).get_magnitude(), 1e-3f);
    const Vector3 moved = shot->get_transform()->get_position();
    Step();
    EXPECT_EQ(shot->get_transform()->get_position(), moved) << "only the first frame moves it";
}

TEST_F(SpringFlightTest, ADescentWithNoTimeLeftLandsInItsFirstFrameAtTheRampsSpeed) {
    motion->ClearCurve();
    machine->ForceRequest(AirborneMotionState::Create<SpringDescentState>(SpringDescentState::kStart, motion));
    Step();
    EXPECT_EQ(TopName(), "RunState");
    EXPECT_EQ(tape->Count("MotionPlanFinished"), 1);
    EXPECT_NEAR(tracker->get_Distance(), 10.f + 12.f * kFrame, 1e-3f);
}

TEST_F(SpringFlightTest, TheTricksPromptEveryCodeOnceInOneCycleNeverTheFirstCodeFirst) {
    std::set<std::vector<int32_t>> seen;
    for (int n = 0; n < 25; ++n) {
        auto trick = AirborneMotionState::Create<SpringTrickState>(false, motion);
        const auto shuffled = trick->Shuffle();
        std::vector<int32_t> codes(shuffled->begin(), shuffled->end());
        ASSERT_EQ(codes.size(), 4u);
        EXPECT_NE(codes[0], 0);
        // Following code after code from 0 visits all four before it comes back.
        int32_t at = 0, steps = 0;
        do {
            at = codes[size_t(at)];
            ++steps;
        } while (at != 0 && steps < 5);
        EXPECT_EQ(steps, 4);
        seen.insert(codes);
        Game::EventBus::RemoveAllListeners(trick);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(SpringFlightTest, AGestureCountsOnlyInsideAWindowAndOnlyTheFirstOfIt) {
    handling->TrickWindowCurve = Curve({{0, 1.f}});
    handling->TrickPause = 0.3f;
    auto trick = AirborneMotionState::Create<SpringTrickState>(false, motion);
    machine->ForceRequest(trick);
    machine->Update();  // on top, no window yet
    trick->OnJumpGesture(motion, hero, handling, 0);
    EXPECT_EQ(tape->Count("MotionStepReached") + tape->Count("TrickGestureMissed"), 0);
    Step();  // the first prompt
    ASSERT_TRUE(trick->WindowOpen());
    const int32_t expected = trick->Expected();
    trick->Attempt(expected);
    trick->Attempt(expected);
    EXPECT_EQ(tape->Count("MotionStepReached"), 1);
    EXPECT_FALSE(trick->WindowOpen());
    for (int i = 0; i < 4; ++i) Step();  // the pause, then the next prompt
    ASSERT_TRUE(trick->WindowOpen());
    EXPECT_EQ(trick->stepIndex, 1);
    trick->Attempt(trick->Expected() == 0 ? 1 : 0);  // a miss ends the prompting
    EXPECT_EQ(tape->Count("TrickGestureMissed"), 1);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(tape->Count("TrickGesturePrompted"), 2);
    EXPECT_EQ(PendingName(), "none") << "it waits for the rebuilt track";
    Game::EventBus::Send<Game::Events::TrackRebuilt>();
    Step();
    EXPECT_EQ(PendingName(), "SpringDescentState");
}

TEST_F(SpringFlightTest, TheCamerasFirstPromptRestartsTheFirstWindowOnlyUntilItIsAnswered) {
    handling->TrickWindowCurve = Curve({{0, 1.f}});
    auto trick = AirborneMotionState::Create<SpringTrickState>(false, motion);
    machine->ForceRequest(trick);
    Step();  // the state's own first prompt
    for (int i = 0; i < 20; ++i) Step();
    const float left = trick->windowTimer;
    trick->ShowFirstPrompt();
    EXPECT_GT(trick->windowTimer, left) << "the window whole again";
    EXPECT_EQ(trick->stepIndex, 0);
    EXPECT_EQ(tape->Count("TrickGesturePrompted"), 2);
    trick->Attempt(trick->Expected());
    trick->ShowFirstPrompt();  // too late: the trick is answered
    EXPECT_FALSE(trick->WindowOpen());
    EXPECT_EQ(tape->Count("TrickGesturePrompted"), 2);
}

TEST_F(SpringFlightTest, WithTheSpawnSwitchOnEveryPromptIsAnsweredRightAtHalfItsWindow) {
    Game::SpawnSwitch::Flag = true;
    handling->TrickWindowCurve = Curve({{0, 1.f}});
    auto trick = AirborneMotionState::Create<SpringTrickState>(true, motion);
    machine->ForceRequest(trick);
    for (int i = 0; i < 60 && tape->Count("TrickSequenceCompleted") == 0; ++i) Step();
    EXPECT_EQ(tape->Count("MotionStepReached"), 4);
    EXPECT_EQ(tape->Count("TrickSequenceCompleted"), 1);
    Step();
    EXPECT_EQ(PendingName(), "SpringDescentState");
}

TEST_F(SpringFlightTest, TheTargetsHitCodesGoRoundAndTheRewardFollowsTheHits) {
    for (const auto& [before, code] : {std::pair{0, 2}, std::pair{1, 3}, std::pair{2, 1}, std::pair{3, 0}, std::pair{4, 2}})
        EXPECT_EQ(Game::SpringTargetsState::HitCode(before), code) << before;
    auto targets = AirborneMotionState::Create<Game::SpringTargetsState>(false, motion);
    targets->hitCount = 3;
    EXPECT_EQ(targets->Reward(), 10);
    targets->hitCount = 4;
    std::set<int32_t> rewards;
    for (int i = 0; i < 200; ++i) rewards.insert(targets->Reward());
    EXPECT_EQ(rewards, (std::set<int32_t>{20, 50, 100}));
    Game::EventBus::RemoveAllListeners(targets);

    // No pool to take targets from: the game is over with no hit, and the
    // hero leaves once the track is rebuilt.
    auto empty = AirborneMotionState::Create<Game::SpringTargetsState>(false, motion);
    machine->ForceRequest(empty);
    Step();
    empty->Spawn(Vector3(0, 0, 0), Vector3(0, 0, 1));
    Step();
    EXPECT_TRUE(empty->finished);
    EXPECT_EQ(tape->Count("TrickGestureMissed"), 1);
    EXPECT_EQ(PendingName(), "none");
    Game::EventBus::Send<Game::Events::TrackRebuilt>();
    Step();
    EXPECT_EQ(PendingName(), "SpringDescentState");
}

TEST_F(SpringFlightTest, ATapWhoseFirstRayHitsTheBlockingLayerHitsNoTargetBehindIt) {
    for (const auto& [layer, name] : {std::pair{9, "PieceSource"}, std::pair{10, "TapBlocker"}})
        if (StringToLayer(name) < 0) RegisterDefaultLayer(layer, name);
    const auto eye = Make("TargetsCamera");
    eye->get_transform()->set_position(Vector3(0, 0, -10));
    const auto camera = Add<OrvanEngine::Camera>(eye);
    const auto blocking = Make("BlockCamera");
    TagHeroObject(made.back(), "TargetsCamera");
    blocking->get_transform()->set_position(Vector3(0, 0, -10));
    Add<OrvanEngine::Camera>(blocking);
    const auto object = Make("Target");
    object->set_layer(9);
    Add<OrvanEngine::BoxCollider>(object);
    auto target = Add<Game::SpringTarget>(object);
    target->Launch(0, 12);
    target->Step(0.1f);
    ASSERT_TRUE(target->IsTappable());
    const auto wall = Make("Blocker");
    wall->set_layer(10);
    wall->get_transform()->set_position(Vector3(0, 0, -5));
    const auto blocker = Add<OrvanEngine::BoxCollider>(wall);
    auto targets = AirborneMotionState::Create<Game::SpringTargetsState>(false, motion);
    machine->ForceRequest(targets);
    Step();
    const OrvanEngine::Rect rect = camera->get_pixelRect();
    const Vector3 centre(rect.x + rect.width / 2, rect.y + rect.height / 2, 0);
    targets->Tap(centre);
    EXPECT_TRUE(target->IsTappable());
    EXPECT_EQ(tape->Count("MotionStepReached"), 0);
    blocker->set_enabled(false);
    targets->Tap(centre);
    EXPECT_EQ(target->State, Game::SpringTarget::kHit);
    EXPECT_EQ(tape->Count("MotionStepReached"), 1);
}

TEST_F(SpringFlightTest, AimingTurnsGesturesIntoAimCodesAndTheTutorialsEventsNeedItsSequencer) {
    EXPECT_TRUE(MethodsFoundByName(Game::BossAimState::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::TutorialAimStepDone))),
                                    BusHandler(std::string(Game::EventName(Game::Events::TutorialAimTimeout)))}));
    auto aim = AirborneMotionState::Create<Game::BossAimState>(motion);
    machine->ForceRequest(aim);
    machine->ProcessPending();
    EXPECT_EQ(aim->OnSteerGesture(tracker, nullptr, 1, hero, 1.f), nullptr);
    aim->OnSteerGesture(tracker, nullptr, 0, hero, 1.f);
    aim->OnJumpGesture(motion, hero, handling, 0);
    aim->OnRollGesture(hero, motion, handling);
    aim->OnTapGesture(motion, hero, handling, OrvanEngine::Vector2(0, 0));
    EXPECT_EQ(tape->Count("BossAimGesture"), 5);
    EXPECT_EQ(tracker->get_Spline().get(), lane.get()) << "no lane change";
    Game::EventBus::Send<Game::Events::TutorialAimStepDone>();
    Game::EventBus::Send<Game::Events::TutorialAimTimeout>();
    EXPECT_EQ(PendingName(), "none");
    // No sequencer to end it: the aiming ends by itself.
    Step();
    EXPECT_EQ(PendingName(), "BossAimEndState");

    machine->Pending = nullptr;
    Add<Game::TutorialSequencer>(Make("Tutorial"));
    auto tutorialAim = AirborneMotionState::Create<Game::BossAimState>(motion);
    machine->ForceRequest(tutorialAim);
    Step();
    EXPECT_EQ(PendingName(), "none") << "the tutorial's step ends it";
    Game::EventBus::Send<Game::Events::TutorialAimTimeout>();
    EXPECT_EQ(tape->Count("MotionPlanTimed"), 1);
    EXPECT_EQ(PendingName(), "BossAimEndState");
}

TEST_F(SpringFlightTest, ABossLaunchShowsTheTutorialsPromptsOneAfterTheOtherFromTheFirst) {
    auto panel = Add<Game::TutorialPromptPanel>(Make("PromptPanel"));
    panel->promptSeconds = 0.25f;
    for (const char* name : {"Aim", "Shot"}) panel->prompts->Add(Make(name));
    const auto shown = [&] {
        std::string active;
        for (const auto& prompt : *panel->prompts) active += prompt->get_activeSelf() ? '1' : '0';
        return active;
    };
    // Without a tutorial nothing asks for the panel.
    machine->ForceRequest(AirborneMotionState::Create<Game::BossSpringLaunchState>(motion));
    Step();
    EXPECT_EQ(tape->Count("TutorialPromptShown"), 0);
    EXPECT_EQ(shown(), "00") << "the panel starts hidden";

    auto tutorial = Add<Game::TutorialSequencer>(Make("Tutorial"));
    tutorial->promptPanel = panel;
    panel->stepIndex = 1;  // left over from an earlier flight
    machine->ForceRequest(AirborneMotionState::Create<Game::BossSpringLaunchState>(motion));
    Step();
    EXPECT_EQ(panel->get_StepIndex(), 0);
    EXPECT_EQ(shown(), "10");
    for (int i = 0; i < 20 && panel->get_StepIndex() == 0; ++i) Step();
    EXPECT_EQ(shown(), "01");
    for (int i = 0; i < 20 && panel->get_IsShowing(); ++i) Step();
    EXPECT_EQ(shown(), "00");
    EXPECT_EQ(tape->Count("TutorialPromptShown"), 2);
}

// He meets the boss's spring at the run's ramp speed and, held at its top
// (aiming, then waiting for the encounter's last steps), counts as running
// on at it: the sequence's distance steps end and the boss times its
// shots by it, while the track under him stays where it was.
TEST_F(SpringFlightTest, HeldAtTheBossSpringsTopTheHeroCountsAsRunningAtTheSpeedHeMetItWith) {
    auto sequencer = Add<Game::TutorialSequencer>(Make("Tutorial"));
    for (float distance : {3.f, 30.f}) {
        auto step = sr::New<Game::SequenceStep>();
        step->kind = Game::StepKind::Exit;
        step->distance = distance;
        sequencer->steps->Add(step);
    }
    machine->ForceRequest(AirborneMotionState::Create<Game::BossSpringLaunchState>(motion));
    for (int i = 0; i < 60 && PendingName() != "BossAimState"; ++i) Step();
    ASSERT_EQ(PendingName(), "BossAimState");
    machine->ProcessPending();
    ASSERT_EQ(TopName(), "BossAimState");
    EXPECT_FLOAT_EQ(machine->Peek()->HoverSpeed(), 12.f);
    EXPECT_FLOAT_EQ(tracking->get_EncounterSpeed(), 12.f);
    EXPECT_FLOAT_EQ(Game::BossEncounterQueries::HeroRunSpeed(), 12.f);

    tracking->set_TrackDistance(100);
    sequencer->Begin();
    sequencer->EnableCounting();
    for (int i = 0; i < 3; ++i) tracking->CountEncounterRun(0.1f);  // the start, then 2.4 of 3
    EXPECT_EQ(sequencer->CurrentIndex, 0);
    tracking->CountEncounterRun(0.1f);
    EXPECT_EQ(sequencer->CurrentIndex, 1);
    EXPECT_FLOAT_EQ(tracking->get_TrackDistance(), 100.f);
    EXPECT_NEAR(Game::BossEncounterQueries::HeroRunDistance(), 104.8f, 1e-3f);

    dynamic_cast<Game::BossAimState*>(machine->Peek().get())->EndAiming();
    ASSERT_EQ(PendingName(), "BossAimEndState");
    EXPECT_FLOAT_EQ(machine->GetPending()->HoverSpeed(), 12.f) << "held on until the last steps are over";
    machine->Pending = nullptr;
    machine->ForceRequest(sr::New<Game::RunState>());
    machine->ProcessPending();
    EXPECT_FLOAT_EQ(tracking->get_EncounterSpeed(), tracker->get_Speed()) << "on the track, his own speed";
    tracking->CountEncounterRun(0.1f);
    EXPECT_NEAR(Game::BossEncounterQueries::HeroRunDistance(), 104.8f, 1e-3f);
}

TEST_F(SpringFlightTest, TheAimsEndSendsOnePlanOnceNoTutorialStepRunsAndDescendsOnTheRebuiltTrack) {
    motion->SetCurve(sr::New<Game::CurveProfile>(Curve({{0, 6}, {2, 0}}), 0.f));
    machine->ForceRequest(AirborneMotionState::Create<Game::BossAimEndState>(motion));
    for (int i = 0; i < 4; ++i) Step();
    ASSERT_EQ(tape->plans.size(), 1u);
    EXPECT_NEAR(tape->plans[0].distance, 12.f * 2.f, 1e-4f);
    EXPECT_EQ(PendingName(), "none");
    Game::EventBus::Send<Game::Events::TrackRebuilt>();
    Step();
    EXPECT_EQ(PendingName(), "SpringDescentState");
    EXPECT_EQ(tape->plans.size(), 1u);
}

}  // namespace
}  // namespace gametest::flight
