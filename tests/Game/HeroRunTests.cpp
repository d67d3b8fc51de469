// The hero's run: the handling's speed schedule and sequence profile, the
// motion model's boost, slowing, recovery and override, the input
// controller's one swipe a frame with its gates, tap mode and relay, the
// game-state control's switching, and the menu animations' placing and
// run reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterGameStateControl.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterInputController.h"
#include "Game/Hero/CharacterMenuAnimationsControl.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterNames.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Quaternion.h"
#include "tests/Game/CharacterTestSupport.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::CharacterNames::OnLaneSwipe;
using OrvanEngine::GameObject;
using OrvanEngine::Vector3;

// Every message of the input controller, as heard by one object.
class CommandLog : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CommandLog, OrvanEngine::ScriptBehaviour);

public:
    std::vector<std::string> heard;

private:
    SR_METHOD(OnLaneSwipe);
    SR_METHOD(OnSwipeUp);
    SR_METHOD(OnSwipeDown);
    SR_METHOD(OnSwipeDownFollowUp);
    SR_METHOD(OnTap);
    void OnLaneSwipe(sr::Ref<System::Object> side) {
        heard.push_back(sr::Unbox<Game::SwipeSide>(side) == Game::SwipeSide::Left ? "Lane Left" : "Lane Right");
    }
    void OnSwipeUp() { heard.push_back("Up"); }
    void OnSwipeDown() { heard.push_back("Down"); }
    void OnSwipeDownFollowUp() { heard.push_back("DownFollowUp"); }
    void OnTap(sr::Ref<System::Object> point) {
        const auto& xy = static_cast<sr::Array<float>&>(*point);
        heard.push_back("Tap " + std::to_string(static_cast<int>(xy[0])) + "," + std::to_string(static_cast<int>(xy[1])));
    }
};

// Counts bus events and the flow-state notices it gets by name.
class EventCounter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EventCounter, OrvanEngine::ScriptBehaviour);

public:
    int tapModeTaps = 0;
    int runResets = 0;
    std::vector<int> notices;
    SR_METHOD(OnFlowStateNotice);
    void OnFlowStateNotice(Game::GameFlowState state) { notices.push_back(static_cast<int>(state)); }

private:
    SR_METHOD(OnTapModeTap);
    SR_METHOD(OnRunReset);
    void OnTapModeTap() { ++tapModeTaps; }
    void OnRunReset() { ++runResets; }
};

class HeroRunTest : TestClassesOf<CommandLog, EventCounter>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Game::EventBus::ResetTables();
        hero = Make("Hero");
        TagHeroObject(made.back(), "Player");
        handling = Add<Game::CharacterHandling>(hero);
        Game::PlayerCharacter::set_Handling(handling);
        counter = Add<EventCounter>(Make("Counter"));
        Game::EventBus::Listen<Game::Events::TapModeTap>(counter);
        Game::EventBus::Listen<Game::Events::RunReset>(counter);
    }
    // Runs the model's frame as the tracking does: ramp, then speed.
    void MotionFrame(const sr::Ref<Game::CharacterMotion>& motion, double seconds) {
        Frame(seconds);
        motion->UpdateRamp();
        motion->UpdateSpeed();
    }
    static std::string Centre() {
        return "Tap " + std::to_string(OrvanEngine::Screen::get_width() / 2) + "," +
               std::to_string(OrvanEngine::Screen::get_height() / 2);
    }

    sr::Ref<GameObject> hero;
    sr::Ref<Game::CharacterHandling> handling;
    sr::Ref<EventCounter> counter;
};

TEST_F(HeroRunTest, TheScheduleRampsFromTheBaseSpeedAndTheSequenceArrivesWhereTheScheduleWould) {
    EXPECT_FLOAT_EQ(handling->SpeedAtTime(0), 30.f);
    EXPECT_FLOAT_EQ(handling->SpeedAtTime(60), 33.f);
    EXPECT_FLOAT_EQ(handling->DistanceAtTime(60), 1890.f);
    EXPECT_FLOAT_EQ(handling->DistanceBetween(12.f, 0), 0.f);
    const Game::SequenceProfile profile = handling->GetSequenceProfile(60);
    EXPECT_FLOAT_EQ(profile.distance, 132.4f);
    EXPECT_NEAR(profile.tailSpeed, 33.1667f, 1e-3f);
    EXPECT_FLOAT_EQ(profile.leadTime * profile.leadSpeed + (profile.duration - profile.leadTime) * profile.tailSpeed,
                    profile.distance);
    EXPECT_TRUE(handling->get_IsValid());
    handling->sequenceLeadFraction = 1.f;  // no time left for the tail
    EXPECT_FALSE(handling->get_IsValid());

    // The alternative speeds hold from the HUD's timer to the next run.
    Frame();  // Start subscribes
    Game::EventBus::Send<Game::Events::HudTimerElapsed>();
    EXPECT_FLOAT_EQ(handling->SpeedAtTime(0), 15.f);
    EXPECT_FLOAT_EQ(handling->Acceleration(), 5.f);
    Game::EventBus::Send<Game::Events::RunStarted>();
    EXPECT_FLOAT_EQ(handling->SpeedAtTime(0), 30.f);
}

TEST_F(HeroRunTest, ABoostRisesToTwiceTheRampInItsRiseTimeAndFallsAwayAfterThePowerState) {
    auto motion = sr::New<Game::CharacterMotion>();
    auto marker = Add<Game::MarkerEventState>(Make("Powers"));  // disabled: only its flag is read
    MotionFrame(motion, 0.05);
    marker->IsActive = true;
    MotionFrame(motion, 0.05);  // the boost's first frame: its clock starts at 0
    EXPECT_FLOAT_EQ(motion->boostSpeed, 0.f);
    for (int i = 0; i < 3; ++i) MotionFrame(motion, 0.05);
    EXPECT_NEAR(motion->boostSpeed, motion->RampedSpeed(), 0.01f);  // half of 2x at 0.15 s
    for (int i = 0; i < 3; ++i) MotionFrame(motion, 0.05);
    EXPECT_NEAR(motion->boostSpeed, 2.f * motion->RampedSpeed(), 0.01f);
    const float peak = motion->boostPeak;
    marker->IsActive = false;
    MotionFrame(motion, 0.05);
    EXPECT_FLOAT_EQ(motion->boostSpeed, peak);
    for (int i = 0; i < 3; ++i) MotionFrame(motion, 0.05);
    EXPECT_NEAR(motion->boostSpeed, peak / 2, 0.01f);
    for (int i = 0; i < 3; ++i) MotionFrame(motion, 0.05);
    EXPECT_FLOAT_EQ(motion->boostSpeed, 0.f);
    EXPECT_NEAR(motion->TargetSpeed(), motion->RampedSpeed(), 1e-4f);
}

TEST_F(HeroRunTest, SlowingIsTwelveTimesTheAccelerationAndARestoredHeroGainsTwiceItUntilNearlyThere) {
    auto motion = sr::New<Game::CharacterMotion>();
    motion->currentSpeed = 40.f;
    MotionFrame(motion, 0.1);
    EXPECT_NEAR(motion->CurrentSpeed(), 40.f - 3.6f, 1e-4f);  // 36 units/s²

    motion->currentSpeed = 0;
    Game::EventBus::Send<Game::Events::HeroRestored>();
    MotionFrame(motion, 0.1);
    EXPECT_NEAR(motion->CurrentSpeed(), 0.6f, 1e-4f);  // 6 units/s²
    motion->currentSpeed = motion->RampedSpeed() * 0.995f;
    MotionFrame(motion, 0.1);
    EXPECT_FLOAT_EQ(motion->accelerationScale, 1.f);  // within 1 %: back to the plain rate

    // An override lasts one update.
    motion->OverrideTargetSpeed(5.f);
    MotionFrame(motion, 0.1);
    EXPECT_FLOAT_EQ(motion->TargetSpeed(), 5.f);
    MotionFrame(motion, 0.1);
    EXPECT_NEAR(motion->TargetSpeed(), motion->RampedSpeed(), 1e-4f);
}

TEST_F(HeroRunTest, AnArcHeldAtItsApexNeverFinishes) {
    auto motion = sr::New<Game::CharacterMotion>();
    motion->StartStandardArc();  // 10 s
    for (int i = 0; i < 60; ++i) {
        Frame(0.1);
        EXPECT_FALSE(motion->UpdateArc(true));
    }
    EXPECT_FLOAT_EQ(motion->arcTime, 5.f);
    EXPECT_FLOAT_EQ(motion->ArcHeight(), 10.f);
}

TEST_F(HeroRunTest, OneSwipeAFrameInTheOrderLeftRightDownUpAndAClosedGateDropsTheFrame) {
    auto input = Add<Game::CharacterInputController>(hero);
    auto own = Add<CommandLog>(hero);
    auto relay = Add<CommandLog>(Make("Relay"));
    input->relayTarget = relay->get_gameObject();
    struct Case {
        const char* name;
        bool left, right, down, up;
        std::vector<std::string> own, relay;
    };
    const std::vector<Case> cases = {
        {"left and up", true, false, false, true, {"Lane Left"}, {"Lane Left"}},
        {"right", false, true, false, false, {"Lane Right"}, {"Lane Right"}},
        {"down and up", false, false, true, true, {"Down", "DownFollowUp"}, {"Down"}},
        {"up", false, false, false, true, {"Up"}, {"Up"}},
    };
    for (const Case& c : cases) {
        own->heard.clear();
        relay->heard.clear();
        input->ClearInput();
        input->swipeLeft = c.left;
        input->swipeRight = c.right;
        input->swipeDown = c.down;
        input->swipeUp = c.up;
        input->Dispatch();
        EXPECT_EQ(own->heard, c.own) << c.name;
        EXPECT_EQ(relay->heard, c.relay) << c.name;
    }

    // A closed left gate drops the frame's swipe; up is not tried.
    own->heard.clear();
    input->DisableLaneLeft();
    input->swipeLeft = input->swipeUp = true;
    input->swipeDown = false;
    input->Dispatch();
    EXPECT_TRUE(own->heard.empty());

    // A destroyed relay is skipped.
    OrvanEngine::Object::DestroyImmediate(relay->get_gameObject());
    input->EnableLaneLeft();
    input->Dispatch();
    EXPECT_EQ(own->heard, std::vector<std::string>{"Lane Left"});
}

TEST_F(HeroRunTest, InTapModeADownSwipeGivesTheHeroOnlyTheCentreTapAndTheRelayTheSwipe) {
    auto input = Add<Game::CharacterInputController>(hero);
    auto own = Add<CommandLog>(hero);
    auto relay = Add<CommandLog>(Make("Relay"));
    input->relayTarget = relay->get_gameObject();
    Game::EventBus::Send<Game::Events::TapModeChanged>(true);
    ASSERT_TRUE(input->tapMode);
    input->swipeDown = true;
    input->Dispatch();
    EXPECT_EQ(own->heard, std::vector<std::string>{Centre()});
    EXPECT_EQ(relay->heard, std::vector<std::string>{"Down"});
    EXPECT_EQ(counter->tapModeTaps, 1);

    own->heard.clear();
    relay->heard.clear();
    input->ClearInput();
    input->swipeUp = true;
    input->Dispatch();
    EXPECT_EQ(own->heard, (std::vector<std::string>{"Up", Centre()}));
    EXPECT_EQ(relay->heard, std::vector<std::string>{"Up"});

    // A new flow state resets the gestures and leaves tap mode.
    Game::EventBus::Send<Game::Events::GameFlowStateChanged>(Game::GameFlowState::Playing);
    EXPECT_FALSE(input->tapMode);
}

TEST_F(HeroRunTest, TheGameStateSwitchesTheMenuAnimationsInTheFrontEndAndTheRunComponentsInARun) {
    auto tracking = Add<Game::CharacterSplineTracker>(hero);
    auto animation = Add<Game::CharacterAnimationControl>(hero);
    auto input = Add<Game::CharacterInputController>(hero);
    auto menu = Add<Game::CharacterMenuAnimationsControl>(hero);
    Add<Game::CharacterGameStateControl>(hero);
    const auto enabled = [&] {
        return std::vector<bool>{menu->get_enabled(), tracking->get_enabled(), animation->get_enabled(),
                                 input->get_enabled()};
    };
    EXPECT_EQ(enabled(), std::vector<bool>(4, false));
    Game::EventBus::Send<Game::Events::SceneReady>();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false}));
    for (Game::GameFlowState state : {Game::GameFlowState::Playing, Game::GameFlowState::Paused,
                                      Game::GameFlowState::Menu, Game::GameFlowState::None}) {
        Game::EventBus::Send<Game::Events::GameFlowStateChanged>(state);
        const bool run = state == Game::GameFlowState::Playing;
        EXPECT_EQ(enabled(), (std::vector<bool>{state == Game::GameFlowState::Menu, run, run, run}))
            << static_cast<int>(state);
    }

    // The notice goes by name to components that have it, and no others.
    auto notified = Game::CharacterGameStateControl::BehaviourArray::New(2);
    (*notified)[0] = sr::Ref<OrvanEngine::Behaviour>(input);
    (*notified)[1] = sr::Ref<OrvanEngine::Behaviour>(counter);
    Game::CharacterGameStateControl::NotifyState(notified, 1);
    EXPECT_EQ(counter->notices, std::vector<int>{1});
}

TEST_F(HeroRunTest, TheModelStandsOutOfSightInTheFrontEndAndTheResetPutsItAtTheOriginUnrotated) {
    auto model = Make("CharacterModel");
    Game::PlayerCharacter::ModelTransform = model->get_transform();
    model->get_transform()->set_rotation(OrvanEngine::Quaternion::Euler(0, 90, 0));
    auto menu = Add<Game::CharacterMenuAnimationsControl>(hero);
    Game::EventBus::Send<Game::Events::SceneReady>();
    EXPECT_EQ(model->get_transform()->get_position(), Vector3(0, 10000, 0));
    model->get_transform()->set_position(Vector3(1, 2, 3));
    Game::EventBus::Send<Game::Events::GameFlowStateSettled>(Game::GameFlowState::Menu);
    EXPECT_EQ(model->get_transform()->get_position(), Vector3(0, 10000, 0));

    menu->StartCoroutine(menu->ResetForRun());
    EXPECT_EQ(counter->runResets, 1);
    for (int i = 0; i < 2; ++i) {
        Frame();
        clock.EndFrame();
    }
    EXPECT_EQ(model->get_transform()->get_position(), Vector3::get_zero());
    EXPECT_EQ(model->get_transform()->get_rotation(), OrvanEngine::Quaternion::get_identity());
}

TEST_F(HeroRunTest, TheHerosHandlersAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(Game::CharacterHandling::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::RunStarted))),
                                    BusHandler(std::string(Game::EventName(Game::Events::HudTimerElapsed)))}));
    EXPECT_TRUE(MethodsFoundByName(Game::CharacterMotion::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::HeroRestored))),
                                    BusHandler(std::string(Game::EventName(Game::Events::HeroRevived)))}));
    EXPECT_TRUE(MethodsFoundByName(
        Game::CharacterInputController::StaticClass(),
        {BusHandler(std::string(Game::EventName(Game::Events::GameFlowStateSettled))), BusHandler(std::string(Game::EventName(Game::Events::GameFlowStateChanged))),
         BusHandler(std::string(Game::EventName(Game::Events::GamePaused))), BusHandler(std::string(Game::EventName(Game::Events::GameResumed))),
         BusHandler(std::string(Game::EventName(Game::Events::TapModeChanged)))}));
    EXPECT_TRUE(MethodsFoundByName(Game::CharacterGameStateControl::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::GameFlowStateSettled))),
                                    BusHandler(std::string(Game::EventName(Game::Events::GameFlowStateChanged))),
                                    BusHandler(std::string(Game::EventName(Game::Events::SceneReady)))}));
    EXPECT_TRUE(MethodsFoundByName(Game::CharacterMenuAnimationsControl::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::SceneReady))),
                                    BusHandler(std::string(Game::EventName(Game::Events::GameFlowStateSettled)))}));
    EXPECT_TRUE(MethodsFoundByName(
        Game::CharacterSplineTracker::StaticClass(),
        {BusHandler(std::string(Game::EventName(Game::Events::RunStarted))), MessageReceiver(std::string(OnLaneSwipe)),
         MessageReceiver(std::string(Game::CharacterNames::OnSwipeUp)),
         MessageReceiver(std::string(Game::CharacterNames::OnSwipeDown)),
         MessageReceiver(std::string(Game::CharacterNames::OnSwipeDownFollowUp)),
         MessageReceiver(std::string(Game::CharacterNames::OnTap))}));
}

}  // namespace
}  // namespace gametest
