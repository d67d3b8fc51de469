// The follow shots: the hero follow shot's pose maths on a straight
// three-lane track, the simple follow shot's screen height and lanes, and
// on live objects the effect's one shake and the notifications a shot
// drops when destroyed; the builder's checks of the cameras' content.
#include <vector>

#include "Game/Cameras/CameraContentChecks.h"
#include "Game/Cameras/CameraDirectorSwitcher.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/CameraParts.h"
#include "Game/Cameras/HeroFollowCamera.h"
#include "Game/Cameras/Shots.h"
#include "Game/Cameras/SimpleFollowCamera.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/HUD/HudServices.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Object.h"
#include "Game/Framework/EventBus.h"
#include "tests/Game/CameraTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/SplinePathSupport.h"

namespace gametest {
namespace {

namespace follow = Game::HeroFollow;

TEST(HeroFollowMaths, LanesShiftTheShotSidewaysOnAStraightTrack) {
    // lateralCurve(0) = 0 on a straight track (turn 0).
    struct Case {
        int32_t lane;
        float expected;
    };
    for (const Case& c : {Case{0, 0.3f}, Case{1, 0.f}, Case{2, -0.3f}}) {
        SCOPED_TRACE(c.lane);
        EXPECT_NEAR(follow::LateralTarget(c.lane, 0, 0, 0.3f), c.expected, 1e-6f);
    }
    // In a right bend the outer lane 2 takes 1.5 times the curve, pushed left.
    EXPECT_NEAR(follow::LateralTarget(2, 4, 0.2f, 0.3f), -0.2f * 1.5f - 0.3f, 1e-6f);
    EXPECT_NEAR(follow::LateralTarget(0, 4, 0.2f, 0.3f), -0.2f * 0.5f + 0.3f, 1e-6f);
    EXPECT_NEAR(follow::LateralTarget(0, -4, 0.2f, 0.3f), 0.2f * 1.5f + 0.3f, 1e-6f);
}

TEST(HeroFollowMaths, OnlyTheJumpAboveTheThresholdLiftsTheShot) {
    EXPECT_EQ(follow::JumpLift(5, 3, true), 2.f);
    EXPECT_EQ(follow::JumpLift(2, 3, true), 0.f);
    EXPECT_EQ(follow::JumpLift(5, 3, false), 0.f);  // off the track: no lift
}

TEST(HeroFollowMaths, TheDuckGrowsTowardTheNearestEntryAndDecaysWithinTheLeadTime) {
    const float range = 5;
    EXPECT_EQ(follow::DuckProximity({range}, range), 0.f);        // exactly at the range
    EXPECT_EQ(follow::DuckProximity({-1}, range), 1.f);           // one unit behind, none ahead
    EXPECT_NEAR(follow::DuckProximity({4, 1.25f, -1}, range), 0.75f, 1e-6f);  // the nearest ahead wins
    EXPECT_EQ(follow::DuckProximity({}, range), 0.f);
    // Passed: the held duck lets go within the lead time.
    float held = 1;
    const float lead = 0.25f;
    for (int frame = 0; frame < 5; ++frame) held = follow::HoldDuck(held, 0, 0.05f, lead);  // 5 x 0.05 s = lead
    EXPECT_NEAR(held, 0.f, 1e-5f);
    EXPECT_EQ(follow::HoldDuck(0.2f, 0.6f, 0.05f, lead), 0.6f);  // a nearer entry takes over at once
    EXPECT_EQ(follow::HoldDuck(1, 0, 0.05f, 0), 0.f);            // no lead time: no division, let go
}

TEST(HeroFollowMaths, TheBendIsSignedByTheSideOfTheLookAheadPoint) {
    const OrvanEngine::Vector3 forward(0, 0, 1), right(1, 0, 0);
    EXPECT_NEAR(follow::Turn({0, 0, 2}, {0, 0, 0}, forward, right, 2), 0, 1e-4f);
    EXPECT_NEAR(follow::Turn({2, 0, 2}, {0, 0, 0}, forward, right, 2), 22.5f, 1e-3f);
    EXPECT_NEAR(follow::Turn({-2, 0, 2}, {0, 0, 0}, forward, right, 2), -22.5f, 1e-3f);
    EXPECT_EQ(follow::Turn({2, 0, 2}, {0, 0, 0}, forward, right, 0), 0.f);
}

TEST(HeroFollowMaths, TheShakeStartsOnTheFrameTheEffectTimeCrossesItsDelay) {
    struct Case {
        float before, after;
        bool starts;
    };
    for (const Case& c : {Case{0.9f, 1.0f, true}, Case{0.9f, 1.1f, true}, Case{1.0f, 1.1f, false},
                          Case{0.5f, 0.9f, false}}) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(follow::ShakeStarts(c.before, c.after, 1.0f), c.starts);
    }
}

TEST(SimpleFollowMaths, TheHeightDropsAsTheHeroNearsTheBottomEdge) {
    struct Case {
        float screen, expected;
    };
    for (const Case& c : {Case{0.05f, 1.75f}, Case{0, 0.5f}, Case{-0.2f, 0.5f}, Case{0.1f, 3}, Case{0.6f, 3}}) {
        SCOPED_TRACE(c.screen);
        EXPECT_NEAR(Game::SimpleFollowCamera::HeightForScreen(c.screen, 0.1f, 3), c.expected, 1e-5f);
    }
}

class HeroFollowShot : public CameraFrameTest {
protected:
    void SetUp() override {
        CameraFrameTest::SetUp();
        hero = Add<Game::CharacterSplineTracker>(Make("Hero"));
        Game::PlayerCharacter::set_SplineTracker(hero);
        auto parent = Make("RunShot");
        auto object = Make("RunCamera");
        object->get_transform()->set_parent(parent->get_transform());
        auto shakeChild = Make("Shake");
        shakeChild->get_transform()->set_parent(object->get_transform());
        Add<Game::CameraLens>(object);
        shot = Add<Game::HeroFollowCamera>(object);
        shot->effectShakeDelay = 0.3f;
        shot->effectShakeTime = 0.5f;
        shot->effectShakeAmount = {0.2f, 0.2f, 0};
        shot->renderCamera = renderCamera;
        shot->renderTransform = renderCamera->get_transform();
        effect = Add<Game::TimedEffectState>(Make("Powers"));  // disabled: only its flag is read
    }
    sr::Ref<Game::CharacterSplineTracker> hero;
    sr::Ref<Game::TimedEffectState> effect;
    sr::Ref<Game::HeroFollowCamera> shot;
};

TEST_F(HeroFollowShot, TheEffectsShakeStartsExactlyOnceAndTheShotStaysBehindAndAbove) {
    ASSERT_EQ(shot->detachedChildren->Length(), 1);
    EXPECT_EQ((*shot->detachedChildren)[0]->get_parent(), nullptr);  // detached at the origin
    effect->IsActive = true;
    for (int i = 0; i < 8; ++i) LateFrame(0.1);
    EXPECT_EQ(shot->get_ShakeStarts(), 1);
    EXPECT_NEAR(shot->effectTime, 0.8f, 1e-4f);
    EXPECT_EQ(shot->effectBlend, 1.f);
    effect->IsActive = false;
    LateFrame(0.1);
    EXPECT_EQ(shot->effectTime, 0.f);
    // Without a track pose the shot places itself from the hero's own
    // transform: behind it and above it.
    const OrvanEngine::Vector3 offset = shot->get_transform()->get_position() - hero->get_transform()->get_position();
    EXPECT_LT(offset.z, 0.f);
    EXPECT_GT(offset.y, 0.f);
}

// A crash slides the hero back down the track, his tracker reversed and
// facing back: the shot's base pose still faces the run's way, so the shot
// stays behind him instead of swinging through him to his front, and looks
// just ahead of him.
class HeroFollowOnTrack : public WithSplinePaths<HeroFollowShot> {};

TEST_F(HeroFollowOnTrack, SlidingBackTheHeroIsStillFilmedFromBehindOnHisWay) {
    const sr::Ref<Game::Spline> straight = Path({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
    hero->tracker = On(straight, 40, 0);
    ExpectNear(follow::Forward(follow::BasePose(hero, 3)), {0, 0, 1}, 1e-3f);
    LateFrame(0.1);
    hero->tracker->Reset(1, 2, 40);
    ASSERT_LT(follow::Forward(hero->tracker->get_Pose()).z, 0.f);  // the tracker faces back
    ExpectNear(follow::Forward(follow::BasePose(hero, 3)), {0, 0, 1}, 1e-3f);
    for (int frame = 0; frame < 10; ++frame) {
        hero->tracker->AdvanceBySpeed();
        hero->get_transform()->set_position(hero->tracker->get_Pose().position);
        LateFrame(0.1);
        const OrvanEngine::Vector3 at = shot->get_transform()->get_position();
        EXPECT_LT(at.z, hero->tracker->get_Pose().position.z - 1) << "frame " << frame;
        EXPECT_GT(shot->get_transform()->get_forward().z, 0.f) << "frame " << frame;
    }
}

TEST_F(HeroFollowShot, TheSimpleFollowShotShiftsByLaneKeepsItsLookAheadOverAPauseIgnoresAnEarlyRestartAndWaitsWithoutAHero) {
    auto object = Make("Simple");
    Add<Game::CameraLens>(object);
    auto simple = Add<Game::SimpleFollowCamera>(object);
    EXPECT_EQ(simple->LaneOffsetFor(0), 0.5f);
    EXPECT_EQ(simple->LaneOffsetFor(1), 0.f);
    EXPECT_EQ(simple->LaneOffsetFor(2), -0.5f);
    const OrvanEngine::Vector3 at = simple->get_transform()->get_position();
    Game::PlayerCharacter::RaiseTrackerNotifier(sr::New<Game::SplineTracker>());  // no look-ahead yet: nothing
    EXPECT_EQ(simple->lookAheadTracker, nullptr);
    EXPECT_EQ(simple->get_transform()->get_position(), at);
    simple->lookAheadTracker = sr::New<Game::SplineTracker>();
    Game::EventBus::Send<Game::Events::GameFlowStateChanged>(Game::GameFlowState::Paused);
    EXPECT_NE(simple->lookAheadTracker, nullptr);
    Game::EventBus::Send<Game::Events::GameFlowStateChanged>(Game::GameFlowState::Playing);
    EXPECT_EQ(simple->lookAheadTracker, nullptr);
    // While the hero's model is swapped his slot is empty: the shot waits
    // where it is, without an error.
    simple->renderCamera = renderCamera;
    Game::PlayerCharacter::set_SplineTracker(nullptr);
    scriptingtest::LogRecorder log;
    Frame();
    EXPECT_EQ(simple->get_transform()->get_position(), at);
    EXPECT_TRUE(log.With("Exception").empty());
}

TEST_F(HeroFollowShot, ADestroyedShotDropsItsHeroNotificationsAndBusListeners) {
    ASSERT_NE(Game::PlayerCharacter::Notifier, nullptr);
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(shot->get_gameObject()));
    EXPECT_EQ(Game::PlayerCharacter::Notifier, nullptr);
    EXPECT_EQ(Game::PlayerCharacter::TrackerNotifier, nullptr);
    for (std::string_view event : {Game::EventName(Game::Events::GameFlowStateChanged), Game::EventName(Game::Events::GameFlowStateSettled),
                                   Game::EventName(Game::Events::HeroPaceChanged), Game::EventName(Game::Events::HeroRejoinedTrack)}) {
        const auto listeners = Game::EventBus::GetListeners(sr::Str(event), false);
        EXPECT_TRUE(listeners == nullptr || listeners->Count() == 0) << event;
    }
    EXPECT_TRUE(MethodsFoundByName(Game::HeroFollowCamera::StaticClass(),
                                   {BusHandler("GameFlowStateChanged"), BusHandler("GameFlowStateSettled"),
                                    BusHandler("HeroPaceChanged"), BusHandler("HeroRejoinedTrack")}));
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

class CameraContent : public CameraFrameTest {
protected:
    std::vector<std::string> Faults(const std::vector<sr::Ref<OrvanEngine::Object>>& objects) {
        std::vector<Game::BuiltObjectView> views;
        for (const auto& object : objects) views.push_back({"level0", object->get_name()->ToUtf8(), 1, object});
        std::vector<Game::DataBuildFault> faults;
        Game::CheckCameraContent(views, faults);
        std::vector<std::string> messages;
        for (const auto& fault : faults) messages.push_back(fault.message);
        return messages;
    }
};

TEST_F(CameraContent, TheBuilderRefusesAMissingDirectorALenslessShotAndZeroLookAheadOrLeadTime) {
    scriptingtest::LogRecorder log;  // the switcher's own wake fails too
    auto root = Make("Cameras");
    auto run = Make("Run");
    run->get_transform()->set_parent(root->get_transform());
    Add<Game::CameraManager>(run);
    auto switcher = Add<Game::CameraDirectorSwitcher>(root);
    auto lensless = Add<Game::JumpAttackCamera>(Make("Jump"));
    auto parent = Make("Parent");
    auto followObject = Make("Follow");
    followObject->get_transform()->set_parent(parent->get_transform());
    Add<Game::CameraLens>(followObject);
    auto follow = Add<Game::HeroFollowCamera>(followObject);
    follow->lookAheadDistance = 0;
    EXPECT_EQ(Faults({switcher, lensless, follow, rig}),
              (std::vector<std::string>{
                  "the CameraDirectorSwitcher has no DefaultCameraDirector ScriptedShotDirector under it",
                  "the shot JumpAttackCamera has no CameraLens on its object",
                  "the HeroFollowCamera's lookAheadDistance is 0"}));
    follow->lookAheadDistance = 2;
    follow->duckLeadTime = 0;
    EXPECT_EQ(Faults({follow}), (std::vector<std::string>{"the HeroFollowCamera's duckLeadTime is 0"}));
}

}  // namespace
}  // namespace gametest
