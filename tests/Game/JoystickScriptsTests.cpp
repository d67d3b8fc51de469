// The screen joystick and its character movers: the dead band, taps, the
// pad's and the thumb's output, fingers passed between joysticks, the
// shared list rebuilt after a disable; the movers' jumps, facing, tilt turn
// and stop; tap-to-move's gestures, steering and twist, and the zoom
// camera's pull in front of a blocker.
#include <cmath>
#include <vector>

#include "Game/Cameras/StandardScripts/FirstPersonMover.h"
#include "Game/Cameras/StandardScripts/JoystickMover.h"
#include "Game/Cameras/StandardScripts/JoystickMovers.h"
#include "Game/Cameras/StandardScripts/LineOfSightZoomCamera.h"
#include "Game/Cameras/StandardScripts/PlayerRelativeMover.h"
#include "Game/Cameras/StandardScripts/ScreenJoystick.h"
#include "Game/Cameras/StandardScripts/TapToMoveControl.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GUITexture.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {
namespace joysticktest {

using Game::ScreenJoystick;
using Game::ScreenTouchPhase::Began;
using Game::ScreenTouchPhase::Ended;
using Game::ScreenTouchPhase::Moved;
using OrvanEngine::Rect;
using OrvanEngine::Touch;
using OrvanEngine::Vector2;
using OrvanEngine::Vector3;

Touch At(int32_t finger, float x, float y, int32_t phase, int32_t tapCount = 1) {
    Touch touch;
    touch.m_FingerId = finger;
    touch.m_Position = Vector2(x, y);
    touch.m_Phase = phase;
    touch.m_TapCount = tapCount;
    return touch;
}

class JoystickFrames : public GameFrameTest {
protected:
    // A joystick whose own frames are off: the tests hand it the touches.
    sr::Ref<ScreenJoystick> Pad(const char* name, Rect area) {
        auto stick = Add<ScreenJoystick>(Make(name));
        stick->isTouchPad = true;
        stick->touchArea = area;  // no image: the area stays as set
        stick->get_gameObject()->get_transform()->set_localScale({0, 0, 0});
        return stick;
    }
    void Started(const std::vector<sr::Ref<ScreenJoystick>>& sticks) {
        Frame();  // Start
        for (const auto& stick : sticks) stick->set_enabled(false);
    }
};

TEST(ScreenJoysticks, TheDeadBandZeroesInsideAndRescalesOutsideWhenAsked) {
    struct Case {
        float raw, band;
        bool rescale;
        float expected;
    };
    for (const Case& c : {Case{0.6f, 0.2f, true, 0.5f}, Case{-0.6f, 0.2f, true, -0.5f}, Case{0.1f, 0.2f, true, 0},
                          Case{0.6f, 0.2f, false, 0.6f}, Case{-0.1f, 0.2f, false, 0}, Case{1, 0, true, 1},
                          Case{1, 1, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.raw << " band " << c.band << " rescale " << c.rescale);
        EXPECT_FLOAT_EQ(ScreenJoystick::ThroughDeadBand(c.raw, c.band, c.rescale), c.expected);
    }
}

TEST_F(JoystickFrames, APadFollowsItsFingerFromWhereItLandedAndCountsADoubleTap) {
    const auto pad = Pad("Pad", Rect(0, 0, 100, 100));
    Started({pad});
    pad->Track({At(3, 50, 50, Began)}, 0.1f, 1.f);
    EXPECT_TRUE(pad->IsHeld());
    EXPECT_EQ(pad->taps, 1);
    EXPECT_NEAR(pad->thumb->get_color().a, ScreenJoystick::kHeldAlpha, 1e-6f);
    pad->Track({At(3, 75, 20, Moved)}, 0.05f, 1.05f);
    EXPECT_FLOAT_EQ(pad->value.x, 0.5f);
    EXPECT_FLOAT_EQ(pad->value.y, -0.6f);
    pad->Track({At(3, 200, 50, Moved)}, 0.05f, 1.1f);  // past the area: clamped, still followed
    EXPECT_FLOAT_EQ(pad->value.x, 1.f);
    pad->Track({At(3, 200, 50, Ended)}, 0.05f, 1.15f);
    EXPECT_FALSE(pad->IsHeld());
    EXPECT_EQ(pad->value.x, 0.f);
    EXPECT_NEAR(pad->thumb->get_color().a, ScreenJoystick::kRestAlpha, 1e-6f);
    // The second touch-down inside the window is the second tap.
    pad->Track({At(4, 10, 10, Began)}, 0.05f, 1.2f);
    EXPECT_EQ(pad->taps, 2);
    pad->Track({}, 0.1f, 1.45f);
    // The window (0.3 s from the first touch-down) closes; the next update
    // after that clears the count.
    for (int i = 0; i < 3; ++i) pad->Track({}, 0.1f, 1.5f + i * 0.1f);
    EXPECT_EQ(pad->taps, 0);
    pad->Track({At(5, 10, 10, Began)}, 0.1f, 2.f);
    EXPECT_EQ(pad->taps, 1) << "a new window";
}

TEST_F(JoystickFrames, AFingerSlidingIntoAnotherPadIsTakenThereAndLetGoHere) {
    const auto left = Pad("Left", Rect(0, 0, 100, 100));
    const auto right = Pad("Right", Rect(200, 0, 100, 100));
    Started({left, right});
    left->Track({At(1, 50, 50, Began)}, 0.1f, 1.f);
    right->Track({At(1, 50, 50, Began)}, 0.1f, 1.f);
    ASSERT_TRUE(left->IsHeld());
    EXPECT_FALSE(right->IsHeld());
    right->Track({At(1, 250, 50, Moved)}, 0.1f, 1.1f);
    EXPECT_TRUE(right->IsHeld());
    EXPECT_FALSE(left->IsHeld()) << "the first pad released the finger";
    EXPECT_EQ(left->value.x, 0.f);
}

TEST_F(JoystickFrames, ADisabledJoystickMakesTheOthersRebuildTheSharedList) {
    const auto left = Pad("Left", Rect(0, 0, 100, 100));
    const auto right = Pad("Right", Rect(200, 0, 100, 100));
    Started({left, right});
    right->Track({}, 0.1f, 1.f);
    ASSERT_NE(ScreenJoystick::allJoysticks, nullptr);
    EXPECT_EQ(ScreenJoystick::allJoysticks->Length(), 2);
    left->Disable();
    EXPECT_FALSE(ScreenJoystick::joysticksCollected);
    EXPECT_FALSE(left->get_gameObject()->get_activeSelf());
    right->Track({}, 0.1f, 1.1f);
    EXPECT_TRUE(ScreenJoystick::joysticksCollected);
    ASSERT_EQ(ScreenJoystick::allJoysticks->Length(), 1);
    EXPECT_EQ((*ScreenJoystick::allJoysticks)[0].get(), right.get());
}

TEST_F(JoystickFrames, TheThumbMovesWithItsFingerWithinHalfItsSizeAndReturnsOnTheLift) {
    auto stick = Add<ScreenJoystick>(Make("Thumb"));
    stick->get_gameObject()->get_transform()->set_localScale({0, 0, 0});
    auto texture = stick->GetComponent<OrvanEngine::GUITexture>();
    texture->set_pixelInset(Rect(100, 100, 40, 40));
    Started({stick});
    EXPECT_EQ(stick->thumbCentre.x, 120.f);
    EXPECT_EQ(stick->thumbLimits->min.x, 80.f);
    EXPECT_EQ(stick->thumbLimits->max.y, 120.f);
    stick->Track({At(2, 130, 125, Began)}, 0.1f, 1.f);  // on the texture
    ASSERT_TRUE(stick->IsHeld());
    EXPECT_FLOAT_EQ(stick->value.x, 0.5f);
    EXPECT_FLOAT_EQ(stick->value.y, 0.25f);
    stick->Track({At(2, 300, 0, Moved)}, 0.1f, 1.1f);  // off the texture, still its finger
    EXPECT_FLOAT_EQ(stick->value.x, 1.f);
    EXPECT_FLOAT_EQ(stick->value.y, -1.f);
    EXPECT_EQ(texture->get_pixelInset().x, 120.f);
    stick->Track({At(2, 300, 0, Ended)}, 0.1f, 1.2f);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->value.x, 0.f);
    EXPECT_EQ(texture->get_pixelInset().x, 100.f);
    stick->Track({At(6, 10, 10, Began)}, 0.1f, 1.3f);  // beside the texture
    EXPECT_FALSE(stick->IsHeld());
}

// A character on a wide floor, its joysticks' own frames off so the tests
// set their output.
class MoverFrames : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        auto floor = Make("Floor");
        floor->AddComponent(sr::Str("BoxCollider"));
        floor->get_transform()->set_localScale({100, 1, 100});
        floor->get_transform()->set_position({0, -0.5f, 0});
        hero = Make("Hero");
        hero->get_transform()->set_position({0, 1.1f, 0});
        Add<OrvanEngine::CharacterController>(hero);
        moveStick = Stick("Move");
        otherStick = Stick("Other");
    }
    sr::Ref<ScreenJoystick> Stick(const char* name) {
        auto stick = Add<ScreenJoystick>(Make(name));
        stick->set_enabled(false);
        return stick;
    }
    // Frames until the character stands on the floor.
    void Land() {
        ASSERT_TRUE(FramesUntil([&] {
            return hero->GetComponent<OrvanEngine::CharacterController>()->get_isGrounded();
        }, 100));
    }
    // Frames while the stick is held (or not) with a tap count, counting the
    // frames that started a jump.
    template<class Mover>
    int Jumps(Mover& mover, const sr::Ref<ScreenJoystick>& stick, bool held, int32_t taps, int frames) {
        stick->activeFingerId = held ? 1 : -1;
        stick->taps = taps;
        int jumps = 0;
        for (int i = 0; i < frames; ++i) {
            const bool grounded = hero->GetComponent<OrvanEngine::CharacterController>()->get_isGrounded();
            Frame();
            if (grounded && mover->velocity.y > 0) ++jumps;
        }
        return jumps;
    }
    sr::Ref<OrvanEngine::GameObject> hero;
    sr::Ref<ScreenJoystick> moveStick, otherStick;
};

TEST_F(MoverFrames, TheCameraRelativeMoverJumpsOnADoubleTapOnlyOncePerPressAndNotOnAThird) {
    auto mover = Add<Game::CameraRelativeMover>(hero);
    mover->moveJoystick = moveStick;
    mover->rotateJoystick = otherStick;
    mover->jumpSpeed = 20;  // beats gravity in the first frame
    Land();
    EXPECT_EQ(Jumps(mover, otherStick, true, 3, 3), 0) << "a third tap";
    EXPECT_EQ(Jumps(mover, otherStick, true, 2, 60), 1) << "held through the landing";
    EXPECT_FALSE(mover->canJump);
    Land();
    EXPECT_EQ(Jumps(mover, otherStick, false, 2, 1), 1) << "released: armed again";
}

TEST_F(MoverFrames, TheCameraRelativeMoverFacesItsMovementAndKeepsItsFacingStandingStill) {
    auto mover = Add<Game::CameraRelativeMover>(hero);
    mover->moveJoystick = moveStick;
    mover->rotateJoystick = otherStick;
    auto pivot = Make("Pivot");
    mover->cameraPivot = pivot->get_transform();
    mover->cameraTransform = pivot->get_transform();
    Land();
    const Vector3 facing = hero->get_transform()->get_forward();
    Frames(3);
    EXPECT_NEAR((hero->get_transform()->get_forward() - facing).get_magnitude(), 0, 1e-4f) << "still";
    moveStick->value = Vector2(1, 0);
    const float x = hero->get_transform()->get_position().x;
    Frames(3);
    EXPECT_NEAR(hero->get_transform()->get_position().x - x, 3 * 0.5f, 0.05f) << "speed 5 at full deflection";
    EXPECT_NEAR(hero->get_transform()->get_forward().x, 1, 1e-3f);
    // The second stick turns the pivot: yaw about world up.
    moveStick->value = Vector2(0, 0);
    otherStick->value = Vector2(1, 0);
    Frame();
    EXPECT_NEAR(pivot->get_transform()->get_eulerAngles().y, 5, 1e-3f) << "50 degrees a second";
}

TEST_F(MoverFrames, TheFirstPersonMoverWithoutASecondStickJumpsOnTheMovePadsDoubleTap) {
    auto mover = Add<Game::FirstPersonMover>(hero);
    mover->moveJoystick = moveStick;
    mover->jumpSpeed = 20;
    Land();
    EXPECT_EQ(Jumps(mover, moveStick, true, 1, 2), 0);
    EXPECT_EQ(Jumps(mover, moveStick, true, 2, 1), 1);
}

TEST(JoystickMovers, TheFirstPersonTiltPitchesPastItsThresholdsAndYawsPastItsMinimum) {
    auto mover = sr::New<Game::FirstPersonMover>();
    struct Case {
        Vector3 acceleration;
        float yaw, pitch;
    };
    for (const Case& c : {Case{{-0.8f, 0, -0.5f}, 0, 0.5f}, Case{{-0.2f, 0, -0.5f}, 0, -0.5f},
                          Case{{-0.5f, 0, -0.5f}, 0, 0}, Case{{-0.8f, 0, 0.5f}, 0, 0},
                          Case{{0, 0.05f, 0}, 0, 0}, Case{{0, 0.55f, 0}, -0.5f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.acceleration.x << " " << c.acceleration.y << " " << c.acceleration.z);
        const Vector2 turn = mover->TiltTurn(c.acceleration);
        EXPECT_NEAR(turn.x, c.yaw, 1e-6f);
        EXPECT_NEAR(turn.y, c.pitch, 1e-6f);
    }
}

TEST_F(MoverFrames, TheSideScrollerJumpsOnceWhileHeldAndAgainAfterARelease) {
    auto mover = Add<Game::SideScrollMover>(hero);
    mover->moveJoystick = moveStick;
    mover->jumpJoystick = otherStick;
    Land();
    EXPECT_EQ(Jumps(mover, otherStick, true, 0, 60), 1);
    Land();
    EXPECT_EQ(Jumps(mover, otherStick, false, 0, 1), 0);
    EXPECT_EQ(Jumps(mover, otherStick, true, 0, 1), 1);
    // It moves along x only.
    Land();
    otherStick->activeFingerId = -1;
    moveStick->value = Vector2(-1, 1);
    const Vector3 before = hero->get_transform()->get_position();
    Frames(2);
    const Vector3 after = hero->get_transform()->get_position();
    EXPECT_NEAR(after.x - before.x, -0.8f, 0.05f);
    EXPECT_NEAR(after.z, before.z, 1e-4f);
}

TEST_F(MoverFrames, StopControlStopsTheSticksAndTheMover) {
    auto mover = Add<Game::PlayerRelativeMover>(hero);
    mover->moveJoystick = moveStick;
    mover->rotateJoystick = otherStick;
    Frame();
    mover->SendMessage(sr::Str(Game::JoystickMover::StopControlMessage));
    EXPECT_FALSE(mover->get_enabled());
    EXPECT_FALSE(moveStick->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(otherStick->get_gameObject()->get_activeSelf());
    for (const sr::Class* klass : {Game::CameraRelativeMover::StaticClass(), Game::FirstPersonMover::StaticClass(),
                                   Game::PlayerRelativeMover::StaticClass(), Game::SideScrollMover::StaticClass()})
        EXPECT_TRUE(MethodsFoundByName(klass, {MessageReceiver("StopControl")}));
}

TEST_F(MoverFrames, AMoverStartsOnTheSpawnPoint) {
    Make("SpawnPoint")->get_transform()->set_position({4, 1.1f, -3});
    Add<Game::SideScrollMover>(hero);
    Frame();
    EXPECT_NEAR(hero->get_transform()->get_position().x, 4, 1e-4f);
    EXPECT_NEAR(hero->get_transform()->get_position().z, -3, 1e-4f);
}

// --- tap to move

using Game::TapGestureState;

Touch Moving(int32_t finger, Vector2 at, Vector2 delta) {
    Touch touch = At(finger, at.x, at.y, Moved);
    touch.m_PositionDelta = delta;
    return touch;
}

class TapFrames : public MoverFrames {
protected:
    // The control without a controller reads gestures only.
    sr::Ref<Game::TapToMoveControl> GestureOnly() {
        auto control = Add<Game::TapToMoveControl>(Make("Gestures"));
        control->allowZoom = true;
        control->allowRotate = true;
        control->zoomThreshold = 10;
        control->zoomRate = 0.01f;
        control->zoomCamera = Add<Game::LineOfSightZoomCamera>(Make("Zoom"));
        Frame();
        control->set_enabled(false);
        return control;
    }
    // Two fingers down, 100 pixels apart across the screen.
    void TwoDown(const sr::Ref<Game::TapToMoveControl>& control) {
        control->Track({At(1, 100, 100, Began)}, 1.f, 1, 0.1f);
        control->Track({At(1, 100, 100, Moved), At(2, 200, 100, Began)}, 1.05f, 2, 0.1f);
        ASSERT_EQ(control->state, TapGestureState::TwoFingers);
    }
};

TEST_F(TapFrames, TwoFingersPinchWhenTheirDistanceChangesAndTwistFirstWhenTheirAngleDoes) {
    struct Case {
        Vector2 second;
        TapGestureState expected;
    };
    for (const Case& c : {Case{{260, 100}, TapGestureState::Pinching}, Case{{205, 100}, TapGestureState::TwoFingers},
                          Case{{200, 110}, TapGestureState::Twisting}, Case{{250, 150}, TapGestureState::Twisting}}) {
        SCOPED_TRACE(testing::Message() << c.second.x << ", " << c.second.y);
        const auto control = GestureOnly();
        TwoDown(control);
        const Vector2 moved = c.second - Vector2(200, 100);
        control->Track({At(1, 100, 100, Moved), Moving(2, c.second, moved)}, 1.1f, 3, 0.1f);
        EXPECT_EQ(control->state, c.expected);
        if (c.expected == TapGestureState::Pinching) {
            EXPECT_NEAR(control->zoomCamera->zoom, 60 * 0.01f * 0.1f, 1e-5f) << "zoomed in the same frame";
        }
    }
}

TEST_F(TapFrames, AFirstFingerLostDrainsTheGestureUntilTheScreenIsEmpty) {
    const auto control = GestureOnly();
    TwoDown(control);
    control->Track({At(2, 200, 100, Moved)}, 1.1f, 3, 0.1f);
    EXPECT_EQ(control->state, TapGestureState::Draining);
    control->Track({At(2, 200, 100, Moved)}, 1.5f, 4, 0.1f);
    EXPECT_EQ(control->state, TapGestureState::Draining);
    control->Track({}, 1.6f, 5, 0.1f);
    EXPECT_EQ(control->state, TapGestureState::Idle);
    EXPECT_EQ(control->firstFingerId, -1);
    // One finger held past the hold time steers.
    control->Track({At(3, 10, 10, Began)}, 2.f, 6, 0.1f);
    control->Track({At(3, 10, 10, Moved)}, 2.2f, 7, 0.1f);
    EXPECT_EQ(control->state, TapGestureState::OneFinger);
    control->Track({At(3, 10, 10, Moved)}, 2.3f, 8, 0.1f);
    EXPECT_EQ(control->state, TapGestureState::Steering);
}

TEST_F(TapFrames, ATwistTurnsTheTargetYawByItsAngleWrappedIntoOneTurn) {
    const auto control = GestureOnly();
    control->state = TapGestureState::Twisting;
    control->targetYaw = 355;
    const float rad = 10 / 57.29578f;
    const Vector2 second(100 * std::cos(rad), -100 * std::sin(rad));  // turned clockwise from (100, 0)
    control->HandleTwoFingers(At(1, 0, 0, Moved), Moving(2, second, second - Vector2(100, 0)), 0.1f);
    EXPECT_NEAR(control->targetYaw, 5, 1e-3f);
    control->HandleTwoFingers(At(1, 0, 0, Moved), Moving(2, Vector2(100, 0), Vector2(100, 0) - second), 0.1f);
    EXPECT_NEAR(control->targetYaw, 355, 1e-3f) << "back the other way";
}

TEST_F(TapFrames, AQuickTapSteersTowardsTheTappedGroundAndATargetWithinOneUnitStops) {
    auto eye = Make("Eye");
    eye->get_transform()->set_position({0, 10, 5});
    eye->get_transform()->set_eulerAngles({90, 0, 0});  // straight down
    auto camera = Add<OrvanEngine::Camera>(eye);
    auto control = Add<Game::TapToMoveControl>(hero);
    control->cameraObject = eye;
    control->speed = 4;
    Land();
    control->set_enabled(false);
    const Vector2 centre(camera->get_pixelWidth() / 2.f, camera->get_pixelHeight() / 2.f);
    control->Track({At(1, centre.x, centre.y, Began)}, 1.f, 1, 0.1f);
    EXPECT_FALSE(control->moving) << "a touch just begun takes no point";
    control->Track({At(1, centre.x, centre.y, Ended)}, 1.1f, 2, 0.1f);
    EXPECT_EQ(control->state, TapGestureState::Steering);
    EXPECT_TRUE(control->moving);
    EXPECT_NEAR(control->targetLocation.z, 5, 1e-3f);
    EXPECT_NEAR(hero->get_transform()->get_position().z, 0.4f, 0.05f) << "moved in the same frame";
    EXPECT_NEAR(hero->get_transform()->get_forward().z, 1, 1e-3f);
    control->targetLocation = hero->get_transform()->get_position() + Vector3(0.5f, 0, 0);
    control->Track({}, 1.2f, 3, 0.1f);
    EXPECT_FALSE(control->moving);
}

TEST_F(MoverFrames, TheZoomCameraSitsOneUnitInFrontOfABlockerAndEasesBackWhenItGoes) {
    auto pivot = Make("Pivot");
    pivot->get_transform()->set_position({0, 5, 0});  // clear of the floor and the hero
    auto eye = Make("Eye");
    eye->get_transform()->SetParent(pivot->get_transform());
    eye->get_transform()->set_localPosition({0, 0, -10});  // facing the pivot along +z
    auto zoom = Add<Game::LineOfSightZoomCamera>(eye);
    zoom->lineOrigin = pivot->get_transform();
    zoom->zoomHighest = 20;
    zoom->zoom = 3;
    Frame();
    EXPECT_NEAR(eye->get_transform()->get_localPosition().z, -7, 1e-4f) << "a growing zoom is taken at once";
    auto wall = Make("Wall");
    wall->AddComponent(sr::Str("BoxCollider"));
    wall->get_transform()->set_position({0, 5, -3});  // faces the pivot at z = -2.5
    Frame();
    EXPECT_NEAR(eye->get_transform()->get_localPosition().z, -1.5f, 1e-3f);
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(wall));
    Frame();
    const float z = eye->get_transform()->get_localPosition().z;
    EXPECT_LT(z, -1.5f);
    EXPECT_GT(z, -7.f) << "eased, not cut";
    zoom->zoom = 40;
    Frames(30);
    EXPECT_NEAR(eye->get_transform()->get_localPosition().z, 10, 1e-3f) << "held to zoomHighest";
}

}  // namespace joysticktest
}  // namespace
}  // namespace gametest
