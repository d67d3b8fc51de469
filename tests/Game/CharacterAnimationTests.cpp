// The hero's animation control: side steps, tricks, flourishes and layers,
// the run blend with trails and follow effects, the damage blink, the jump
// variants and the timed sequences, the ball's roll and the excursion.
#include <string>
#include <vector>

#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Track/RunObjectRegistry.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/WrapMode.h"
#include "tests/Game/CharacterTestSupport.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"

namespace gametest {
namespace {

using Game::CharacterAnimationControl;
using Game::PlayerCharacter;
using OrvanEngine::AnimationState;
using OrvanEngine::GameObject;
using OrvanEngine::ParticleSystem;
using OrvanEngine::Renderer;

// Every clip lasts one second.
const char* const kStates[] = {"RunSlowState", "RunFastState", "SideStepStateA", "SideStepStateB", "TrickA", "TrickB",
                               "TrickC", "Curl", "Uncurl", "LandingState", "Launch", "Rise", "Air", "PreLand",
                               "LaunchA", "AirA", "AirFlourishPrefix1", "RunFlourishPrefix", "SlideFlourishPrefix",
                               "BowFlourishPrefix"};

class CharacterAnimationTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        HeroTagNumber("Player");
        sr::Ref<GameObject> hero = Make("Hero");
        sr::Ref<GameObject> body = Child("Body", hero);
        bodyRenderer = Mesh(Child("BodyMesh", body));
        animation = body->AddComponent<OrvanEngine::Animation>();
        for (const char* name : kStates) {
            clips.push_back(AnimationTest::NewNamedClip(name));
            animation->AddClip(sr::Ref<OrvanEngine::AnimationClip>(static_cast<OrvanEngine::AnimationClip*>(
                                   GetOrCreateScriptingWrapper(clips.back().get()))),
                               sr::Str(name));
        }
        ball = Mesh(Child("Ball", hero));
        ball->set_enabled(false);
        hero->AddComponent(sr::Str("SphereCollider"));
        hero->AddComponent(sr::Str("BoxCollider"));
        hero->SetActive(false);  // the settings go in before Awake
        control = Add<CharacterAnimationControl>(hero);
        control->BodyRoot = body;
        control->BallRenderer = ball;
        control->CurlState = sr::Str("Curl");
        control->UncurlState = sr::Str("Uncurl");
        control->TrickStates = sr::Array<sr::Ref<System::String>>::New(3);
        (*control->TrickStates)[0] = sr::Str("TrickA");
        (*control->TrickStates)[1] = sr::Str("TrickB");
        (*control->TrickStates)[2] = sr::Str("TrickC");
        control->JumpLaunch->Default = sr::Str("Launch");
        control->JumpLaunch->VariantA = sr::Str("LaunchA");
        control->JumpRise->Default = control->JumpRise->VariantC = sr::Str("Rise");
        control->JumpAir->Default = control->JumpAir->VariantC = sr::Str("Air");
        control->JumpAir->VariantA = sr::Str("AirA");
        control->JumpPreLand->Default = sr::Str("PreLand");
        hero->SetActive(true);
        handling = Add<Game::CharacterHandling>(Make("Handling"));
        tracking = Add<Game::CharacterSplineTracker>(Make("Tracking"));
        Frame();  // Start
        PlayerCharacter::set_Handling(handling);  // no hero to find in the handling's start
    }
    void TearDown() override {
        Game::EventBus::RemoveAllListeners(control);
        GameFrameTest::TearDown();
    }
    sr::Ref<GameObject> Child(const char* name, const sr::Ref<GameObject>& parent) {
        sr::Ref<GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }
    static sr::Ref<Renderer> Mesh(const sr::Ref<GameObject>& object) {
        return GameObject::As<Renderer>(object->AddComponent(sr::Str("MeshRenderer")));
    }
    sr::Ref<AnimationState> State(const char* name) { return animation->get_Item(sr::Str(name)); }
    // The hero under way: the tracking component in place.
    void Track(float speed) {
        PlayerCharacter::set_SplineTracker(tracking);
        if (tracking->tracker == nullptr) tracking->tracker = sr::New<Game::SplineTracker>();
        tracking->tracker->set_Speed(speed);
    }

    std::vector<AnimationTest::ClipPtr> clips;
    sr::Ref<OrvanEngine::Animation> animation;
    sr::Ref<Renderer> bodyRenderer, ball;
    sr::Ref<CharacterAnimationControl> control;
    sr::Ref<Game::CharacterHandling> handling;
    sr::Ref<Game::CharacterSplineTracker> tracking;
};

TEST_F(CharacterAnimationTest, ASideStepLastsMostOfTheSideStepTimeAndAReversalCarriesTheOthersProgress) {
    control->PlaySideStep(true);
    sr::Ref<AnimationState> b = State("SideStepStateB"), a = State("SideStepStateA");
    EXPECT_TRUE(animation->IsPlaying(sr::Str("SideStepStateB")));
    EXPECT_NEAR(b->get_speed(), 1.f / (0.3f * 0.9f), 1e-4f);  // 0.9 of the 0.3 s side step
    EXPECT_FLOAT_EQ(b->get_normalizedTime(), 0.f);
    b->set_normalizedTime(0.5f);
    control->PlaySideStep(true);  // the same side plays: nothing
    EXPECT_FLOAT_EQ(b->get_normalizedTime(), 0.5f);
    b->set_normalizedTime(0.4f);
    control->PlaySideStep(false);
    EXPECT_NEAR(a->get_normalizedTime(), 0.275f, 1e-5f);
}

// A clip's speed set outright or as a ratio b / a, which is 0 for an a of
// 0: a handling without a side-step time holds the side step still rather
// than playing it infinitely fast.
TEST_F(CharacterAnimationTest, AClipSpeedRatioOfNothingStopsTheClip) {
    struct Case {
        float a, b, speed;
    };
    for (const Case& c : {Case{2.f, 1.f, 0.5f}, Case{0.5f, 1.f, 2.f}, Case{0.f, 1.f, 0.f}}) {
        control->SetClipSpeedRatio(sr::Str("TrickA"), c.a, c.b);
        EXPECT_FLOAT_EQ(State("TrickA")->get_speed(), c.speed) << c.a << " " << c.b;
    }
    control->SetClipSpeed(sr::Str("TrickA"), 3.f);
    EXPECT_FLOAT_EQ(State("TrickA")->get_speed(), 3.f);
    handling->SideStepTime = 0.f;
    control->PlaySideStep(false);
    EXPECT_FLOAT_EQ(State("SideStepStateA")->get_speed(), 0.f);
    EXPECT_THROW(control->SetClipSpeed(sr::Str("NoSuchClip"), 1.f), sr::Error<System::NullReferenceException>);
}

TEST_F(CharacterAnimationTest, ATrickLeavesTheBallPlaysItsStateWithItsEffectAndAnUnknownIndexFailsFirst) {
    sr::Ref<GameObject> effects = Make("Effects");
    sr::Ref<ParticleSystem> sparkle =
        GameObject::As<ParticleSystem>(Child("Sparkle", effects)->AddComponent(sr::Str("ParticleSystem")));
    Add<Game::EffectRegistry>(effects);
    control->TrickEffect = sparkle;
    Frame();
    control->SetBallForm(true);
    control->FadeWeight(sr::Str("Air"), 10.f, 0.f);  // a running sequence
    EXPECT_THROW(control->PlayTrick(3), sr::Error<System::NullReferenceException>);
    EXPECT_FALSE(control->get_IsBall());
    EXPECT_TRUE(bodyRenderer->get_enabled());
    EXPECT_EQ(Game::EffectRegistry::PlayingCount(true), 0);
    const float weight = State("Air")->get_weight();
    Frames(3);
    EXPECT_FLOAT_EQ(State("Air")->get_weight(), weight);  // the fade was stopped

    struct Case {
        int index;
        const char* state;
    };
    for (const Case& c : {Case{0, "TrickB"}, Case{1, "TrickA"}, Case{2, "TrickC"}}) {
        EXPECT_FLOAT_EQ(control->PlayTrick(c.index), 1.f) << c.index;
        EXPECT_EQ(State(c.state)->get_wrapMode(), OrvanEngine::WrapMode::ClampForever) << c.index;
    }
    EXPECT_EQ(Game::EffectRegistry::PlayingCount(true), 3);
    EXPECT_TRUE(Game::RunObjectRegistry::Registered().Contains(sparkle->get_gameObject()));
    Game::EventBus::RemoveAllListeners(effects->GetComponent<Game::EffectRegistry>());
}

TEST_F(CharacterAnimationTest, FlourishesAreGroupedByPrefixAndTheActionStatesGoOnTheirLayers) {
    // A play stops only the states of its own layer: the run cycles on 0,
    // the actions on 1, the flourishes on 2.
    auto playing = [&](const char* name) { return animation->IsPlaying(sr::Str(name)); };
    animation->Play(sr::Str("RunSlowState"));
    animation->Play(sr::Str("SideStepStateA"));
    EXPECT_TRUE(playing("RunSlowState"));
    animation->Play(sr::Str("TrickC"));
    EXPECT_FALSE(playing("SideStepStateA"));
    animation->Play(sr::Str("BowFlourishPrefix"));
    EXPECT_TRUE(playing("TrickC"));
    EXPECT_TRUE(playing("RunSlowState"));
    struct Group {
        int group;
        const char* state;
    };
    for (const Group& g : {Group{3, "AirFlourishPrefix1"}, Group{1, "SlideFlourishPrefix"}, Group{0, "RunFlourishPrefix"},
                           Group{2, "BowFlourishPrefix"}}) {
        ASSERT_EQ((*control->FlourishLists)[g.group]->get_Count(), 1) << g.group;
        control->CrossFadeRandom(g.group);  // a list of one: always its clip
        EXPECT_TRUE(animation->IsPlaying(sr::Str(g.state))) << g.group;
    }
}

TEST_F(CharacterAnimationTest, TheRunBlendFollowsTheTrackerSpeedAndTheBallHoldsTheCycles) {
    struct Case {
        float speed, slow, fast;
    };
    Track(0);
    for (const Case& c : {Case{13, 0.5f, 0.5f}, Case{11, 1, 0}, Case{15, 0, 1}}) {
        Track(c.speed);
        Frame();
        EXPECT_FLOAT_EQ(State("RunSlowState")->get_weight(), c.slow) << c.speed;
        EXPECT_FLOAT_EQ(State("RunFastState")->get_weight(), c.fast) << c.speed;
        EXPECT_FLOAT_EQ(State("RunSlowState")->get_speed(), c.speed / 10.f) << c.speed;
        EXPECT_FLOAT_EQ(State("RunFastState")->get_speed(), c.speed / 15.f) << c.speed;
        EXPECT_FLOAT_EQ(State("Curl")->get_speed(), c.speed / 10.f) << c.speed;
    }
    control->SetBallForm(true);
    Frame();
    EXPECT_FLOAT_EQ(State("RunSlowState")->get_speed(), 0.f);
    EXPECT_FLOAT_EQ(State("RunFastState")->get_speed(), 0.f);
}

TEST_F(CharacterAnimationTest, TheDamageBlinkHidesTheBodyForTheFirstEighthOfEveryQuarterSecond) {
    Track(12);
    tracking->blinkTimer = 1.f;
    // Frames of 0.05 s: the blink time after each frame and the body shown.
    const bool shown[] = {false, false, true, true, true, false, false, false, true, true};
    for (int i = 0; i < 10; ++i) {
        Frame(0.05);
        EXPECT_EQ(bodyRenderer->get_enabled(), shown[i]) << i;
    }
    tracking->blinkTimer = 0;
    Frame(0.05);
    EXPECT_TRUE(bodyRenderer->get_enabled());
}

TEST_F(CharacterAnimationTest, AJumpPlaysTheLaunchOfItsModeAndLoopsItsAirState) {
    struct Case {
        int kind;
        const char* launch;
        const char* air;
    };
    for (const Case& c : {Case{2, "LaunchA", "AirA"}, Case{0, "Launch", "Air"}}) {
        control->StartJump(c.kind);
        EXPECT_TRUE(animation->IsPlaying(sr::Str(c.launch))) << c.kind;
        EXPECT_EQ(State(c.air)->get_wrapMode(), OrvanEngine::WrapMode::Loop) << c.kind;
    }
    control->ResetForState(3);
    EXPECT_TRUE(animation->IsPlaying(sr::Str("Launch")));
    control->ResetForState(0);
    EXPECT_FALSE(animation->get_isPlaying());
}

// The frames here do not advance the clips: each test ends a clip by hand,
// as the animation would.
TEST_F(CharacterAnimationTest, ATimedJumpShorterThanItsClipsPlaysThePreLandingAsSoonAsItGetsThere) {
    auto playing = [&](const char* name) { return animation->IsPlaying(sr::Str(name)); };
    control->StartJump(0);
    control->StartTimedJump(0.5f);  // shorter than the launch and the rise
    Frame();
    EXPECT_TRUE(playing("Launch"));
    State("Launch")->set_normalizedTime(1.f);
    Frame();
    EXPECT_TRUE(playing("Rise"));
    EXPECT_EQ(State("Rise")->get_wrapMode(), OrvanEngine::WrapMode::Once);
    State("Rise")->set_enabled(false);
    Frame();
    EXPECT_TRUE(playing("PreLand"));  // the deadline is past: no airborne loop in between
    EXPECT_FALSE(playing("Air"));
    State("PreLand")->set_enabled(false);
    Frame();
    EXPECT_TRUE(playing("LandingState"));
}

TEST_F(CharacterAnimationTest, ALongTimedJumpEndsItsPreLandingAtTheDeadline) {
    auto playing = [&](const char* name) { return animation->IsPlaying(sr::Str(name)); };
    control->StartJump(0);
    State("Launch")->set_wrapMode(OrvanEngine::WrapMode::Loop);  // no wait for the launch
    control->StartTimedJump(2.f);
    Frame();
    State("Rise")->set_enabled(false);
    Frame();  // 0.2 s in
    EXPECT_TRUE(playing("Air"));
    Frames(7);  // 0.9 s: the one-second pre-landing starts at 1.0 s
    EXPECT_FALSE(playing("PreLand"));
    Frames(2);
    EXPECT_TRUE(playing("PreLand"));
}

TEST_F(CharacterAnimationTest, AHighJumpRestartsItsAirLoopOnceWhenItIsDisabled) {
    auto playing = [&](const char* name) { return animation->IsPlaying(sr::Str(name)); };
    control->StartHighJump();  // mode C
    Frame();
    EXPECT_TRUE(playing("Rise"));
    State("Rise")->set_enabled(false);
    Frame();
    EXPECT_TRUE(playing("Air"));
    EXPECT_EQ(State("Air")->get_wrapMode(), OrvanEngine::WrapMode::Loop);
    State("Air")->set_enabled(false);
    Frame();
    EXPECT_TRUE(playing("Air"));
    State("Air")->set_enabled(false);
    Frames(2);
    EXPECT_FALSE(playing("Air"));  // the sequence has ended
}

TEST_F(CharacterAnimationTest, TheBallTurnsOnlyWhileTheTrackerMoves) {
    ball->get_transform()->set_localPosition(OrvanEngine::Vector3(0, 0.5f, 0));  // its radius
    Track(0);
    control->StartCurl();
    Frame();
    State("Curl")->set_normalizedTime(1.f);
    Frames(3);
    ASSERT_TRUE(control->get_IsBall());
    const OrvanEngine::Quaternion still = ball->get_transform()->get_rotation();
    EXPECT_FLOAT_EQ(OrvanEngine::Quaternion::Angle(still, OrvanEngine::Quaternion::get_identity()), 0.f);
    Track(10);
    Frame();
    EXPECT_GT(OrvanEngine::Quaternion::Angle(ball->get_transform()->get_rotation(), still), 1.f);
}

TEST_F(CharacterAnimationTest, AnExcursionWithNoTimeBackJumpsHomeAndStillWaitsForItsExitClip) {
    auto playing = [&](const char* name) { return animation->IsPlaying(sr::Str(name)); };
    control->ExcursionClips->ClipB = sr::Str("TrickB");
    control->ExcursionClips->ClipC = sr::Str("TrickC");
    auto step = sr::New<Game::ScriptedStep>();
    step->outTime = 0.2f;
    step->backTime = 0.f;
    step->target = Make("Out")->get_transform();
    step->target->set_position(OrvanEngine::Vector3(0, 0, 5));
    Game::ScriptedSequence::currentStep = step;
    const OrvanEngine::Vector3 home = control->get_transform()->get_position();
    control->StartExcursion();
    Frame();
    State("Curl")->set_normalizedTime(1.f);
    Frames(3);  // out and at once home again
    EXPECT_EQ(control->get_transform()->get_position(), home);
    EXPECT_TRUE(playing("TrickC"));
    EXPECT_FALSE(playing("TrickB"));
    Frames(2);
    EXPECT_FALSE(playing("TrickB")) << "the exit clip has not reached its end";
    State("TrickC")->set_normalizedTime(1.f);
    Frame();
    EXPECT_TRUE(playing("TrickB"));
    Game::ScriptedSequence::currentStep = nullptr;
}

TEST_F(CharacterAnimationTest, TheCommandsAndHandlersAreFoundByName) {
    std::vector<NamedMethod> methods;
    for (const char* name : {"ResetAll", "StartCurl", "StopCurl", "EndBallForm", "ShowBody", "PlayActionA", "PlayActionB",
                             "PlayActionC", "EndActionB", "PlayLoopAction", "PlayRest", "PlayRestNow", "RewindRun",
                             "StartExcursion", "StartHighJump", "PlayHoldClip", "PlayEnterAndLoop", "PlayBurst",
                             "RestoreBody", "PlaySideStep", "StartJump", "StartTimedJump", "LaneChangeStarted",
                             "JumpStarted", "JumpLanded", "RollBegun", "RunResumed", "CrossFadeRandom",
                             "PlayBodyParticles", "PlayFlourish"})
        methods.push_back(MessageReceiver(name));
    for (std::string_view event :
         {Game::EventName(Game::Events::GameFlowStateSettled), Game::EventName(Game::Events::SpawnableSignal), Game::EventName(Game::Events::FellOutOfWorld),
          Game::EventName(Game::Events::SpringLaunched), Game::EventName(Game::Events::TutorialSignalC), Game::EventName(Game::Events::TutorialMotionSignal),
          Game::EventName(Game::Events::MotionPlanTimed), Game::EventName(Game::Events::MotionPlanStarted), Game::EventName(Game::Events::MotionPlanFinished),
          Game::EventName(Game::Events::CharacterLoaded), Game::EventName(Game::Events::PlayerDown), Game::EventName(Game::Events::MotionStepReached)})
        methods.push_back(BusHandler(std::string(event)));
    for (const NamedMethod& method : methods)
        EXPECT_TRUE(MethodsFoundByName(CharacterAnimationControl::StaticClass(), {method}));
}

}  // namespace
}  // namespace gametest
