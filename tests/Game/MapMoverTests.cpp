// The post-run map's small movers: the button lock, the spinner's turn and
// rest on real time, the flyer's swing, the zoom scaler's ratio and the
// drag controller.
#include <functional>

#include "Game/Panels/BlockableButton.h"
#include "Game/Framework/EventBus.h"
#include "Game/Map/MapButtonLock.h"
#include "Game/Map/MapCamera.h"
#include "Game/Map/MapDragController.h"
#include "Game/Map/MapMovers.h"
#include "Game/Map/MapFlyer.h"
#include "Game/Map/MapSpinner.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapRewardSlot.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Kits/Panelkit/Controls/PanelkitInput.h"
#include "Kits/Panelkit/Controls/UIButton.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest::mapmovers {
namespace {

using Game::MapCamera;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

class MapMoverTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Add<Game::MapProgressTracker>(Make("Tracker"));
        camera = Add<MapCamera>(Make("MapCamera"));
    }
    sr::Ref<MapCamera> camera;
};

TEST_F(MapMoverTest, TheLockBlocksAndFreesEveryButtonItHasWithoutTheOptionalOne) {
    Game::MapButtonLock::BlockAll();  // no lock yet: nothing to do
    const auto object = Make("Lock");
    object->SetActive(false);
    const auto lock = Add<Game::MapButtonLock>(object);
    std::vector<sr::Ref<Game::BlockableButton>> buttons;
    for (sr::Ref<OrvanEngine::GameObject>* field :
         {&lock->buttonA, &lock->buttonC, &lock->buttonD, &lock->buttonE, &lock->buttonF}) {
        *field = Make("Button");
        buttons.push_back(Add<Game::BlockableButton>(*field));
    }
    lock->buttonE->SetActive(false);
    object->SetActive(true);
    Game::MapButtonLock::BlockAll();
    for (const auto& button : buttons) EXPECT_TRUE(button->get_Blocked());
    Game::MapButtonLock::UnblockAll();
    for (const auto& button : buttons) EXPECT_FALSE(button->get_Blocked());
    Game::MapButtonLock::ShowButtonE();
    EXPECT_TRUE(lock->buttonE->get_activeSelf());
}

// The control goes off when the map turns busy and on when it is free,
// touching its parts only on the frame the state flips.
TEST_F(MapMoverTest, TheScreenLockSwitchesItsControlOnlyWhenTheBusyStateFlips) {
    const auto object = Make("Control");
    const auto lock = Add<Game::ScreenOpenLock>(object);
    lock->button = Add<Panelkit::UIButton>(object);
    lock->blockable = Add<Game::BlockableButton>(object);
    lock->partA = Add<Game::DeactivateOnStart>(Make("Part"));
    Frame();
    lock->partA->set_enabled(true);
    const std::function<void(bool)> busy[] = {
        [](bool on) { Game::MenuScreenManager::set_IsScreenOpen(on); },
        [this](bool on) { camera->transitioning = on; },
    };
    for (const auto& makeBusy : busy) {
        makeBusy(true);
        Frame();
        EXPECT_FALSE(lock->partA->get_enabled());
        EXPECT_EQ(lock->button->get_state(), Panelkit::UIButton::kDisabled);
        EXPECT_TRUE(lock->blockable->get_Blocked());
        lock->blockable->set_Blocked(false);  // left alone while the state holds
        Frame();
        EXPECT_FALSE(lock->blockable->get_Blocked());
        makeBusy(false);
        Frame();
        EXPECT_TRUE(lock->partA->get_enabled());
        EXPECT_EQ(lock->button->get_state(), Panelkit::UIButton::kNormal);
        EXPECT_FALSE(lock->blockable->get_Blocked());
    }
}

// A blocked button takes no press, through the map going busy and free
// again (its screen lock) until the lock frees it; freed while the map is
// busy, it waits for the screen lock.
TEST_F(MapMoverTest, ALockedButtonTakesNoPressUntilTheLockFreesIt) {
    const auto object = Make("Lock");
    object->SetActive(false);
    const auto lock = Add<Game::MapButtonLock>(object);
    lock->buttonA = Make("Leave");
    Add<Game::BlockableButton>(lock->buttonA);
    const auto press = Add<Panelkit::UIButton>(lock->buttonA);
    const auto screenLock = Add<Game::ScreenOpenLock>(lock->buttonA);
    screenLock->button = press;
    object->SetActive(true);
    Frame();
    ASSERT_TRUE(press->get_isEnabled());
    Game::MapButtonLock::BlockAll();
    EXPECT_FALSE(press->get_isEnabled());
    Game::MenuScreenManager::set_IsScreenOpen(true);
    Frame();
    Game::MenuScreenManager::set_IsScreenOpen(false);
    Frame();
    EXPECT_FALSE(press->get_isEnabled()) << "the screen lock freed a button the map's lock holds";
    Game::MenuScreenManager::set_IsScreenOpen(true);
    Frame();
    Game::MapButtonLock::UnblockAll();
    EXPECT_FALSE(press->get_isEnabled()) << "freed under an open screen";
    Game::MenuScreenManager::set_IsScreenOpen(false);
    Frame();
    EXPECT_TRUE(press->get_isEnabled());
    Game::MapButtonLock::BlockAll();
    Game::MapButtonLock::UnblockAll();
    EXPECT_TRUE(press->get_isEnabled());
}

class SpinnerTest : public MapMoverTest {
protected:
    void SetUp() override {
        MapMoverTest::SetUp();
        EXPECT_TRUE(MethodsFoundByName(Game::MapSpinner::StaticClass(),
                                       {BusHandler("MapShown"), BusHandler("MapHidden")}));
        const auto object = Make("Wheel");
        spinner = Add<Game::MapSpinner>(object);
        spinner->startParticles = Add<OrvanEngine::ParticleSystem>(Make("StartBurst"));
        spinner->midParticles = Add<OrvanEngine::ParticleSystem>(Make("MidBurst"));
        Frame();
        for (const auto& burst : {spinner->startParticles, spinner->midParticles}) {  // they play on waking
            burst->Stop();
            burst->Clear();
        }
        Game::EventBus::Send<Game::Events::MapShown>();
    }
    float Angle() { return Quaternion::Angle(Quaternion::get_identity(), spinner->get_transform()->get_rotation()); }
    sr::Ref<Game::MapSpinner> spinner;
};

// The map runs with the game paused: the turn counts real time, lasts a
// second and is followed by a rest of 10 to 20 s.
TEST_F(SpinnerTest, ATurnLastsASecondOnRealTimeThenRestsTenToTwentySeconds) {
    OrvanEngine::Time::set_timeScale(0.f);
    Frame(0.5);
    EXPECT_GT(Angle(), 1.f);
    EXPECT_FALSE(spinner->resting);
    Frame(0.5);
    ASSERT_TRUE(spinner->resting);
    EXPECT_GE(spinner->pauseLength, 10.f);
    EXPECT_LE(spinner->pauseLength, 20.f);
    const float pause = spinner->pauseLength;
    double rested = 0;
    while (spinner->resting && rested < 30) {
        Frame(0.5);
        rested += 0.5;
    }
    EXPECT_GE(rested, pause);
    EXPECT_LT(rested, pause + 0.5);
    OrvanEngine::Time::set_timeScale(1.f);
}

TEST_F(SpinnerTest, OneLongFrameFiresBothMomentsOfTheTurn) {
    Frame(0.03);
    EXPECT_FALSE(spinner->startParticles->get_isPlaying());
    Frame(0.6);
    EXPECT_TRUE(spinner->startParticles->get_isPlaying());
    EXPECT_TRUE(spinner->midParticles->get_isPlaying());
}

// Hiding the map, a menu screen or the camera's glide between stages holds
// the object at its angle; the turn then goes on from there.
TEST_F(SpinnerTest, TheTurnHoldsWhileTheMapIsHiddenCoveredOrGliding) {
    Frame(0.3);
    const float angle = Angle();
    const float time = spinner->time;
    const std::function<void(bool)> holds[] = {
        [](bool on) { Game::EventBus::Send(on ? Game::EventName(Game::Events::MapHidden) : Game::EventName(Game::Events::MapShown)); },
        [](bool on) { Game::MenuScreenManager::set_IsScreenOpen(on); },
        [this](bool on) { camera->transitioning = on; },
    };
    for (const auto& hold : holds) {
        hold(true);
        Frames(3);
        EXPECT_FLOAT_EQ(Angle(), angle);
        EXPECT_FLOAT_EQ(spinner->time, time);
        hold(false);
    }
    Frame(0.3);
    EXPECT_GT(Angle(), angle);
    EXPECT_FALSE(spinner->resting);
}

class FlyerTest : public MapMoverTest {
protected:
    sr::Ref<Game::MapFlyer> Flyer() {
        const auto parent = Make("Perch");
        const auto object = Make("Bird");
        object->get_transform()->set_parent(parent->get_transform());
        const auto flyer = Add<Game::MapFlyer>(object);
        flyer->depthCurve = Flat();
        flyer->turnCurve = Flat();
        flyer->puff = Add<OrvanEngine::ParticleSystem>(Make("Puff"));
        flyer->companion = Make("Companion");
        return flyer;
    }
    static sr::Ref<OrvanEngine::AnimationCurve> Flat() {
        auto keys = sr::NewArray<OrvanEngine::Keyframe>(2);
        (*keys)[0] = OrvanEngine::Keyframe(-1.f, 0.f);
        (*keys)[1] = OrvanEngine::Keyframe(1.f, 0.f);
        return sr::New<OrvanEngine::AnimationCurve>(keys);
    }
    static bool Puffed(const sr::Ref<Game::MapFlyer>& flyer) {
        const bool playing = flyer->puff->get_isPlaying();
        flyer->puff->Stop();
        flyer->puff->Clear();
        return playing;
    }
};

// Random phases and speeds keep two flyers apart; one whole swing flaps
// four times and hides and shows the companion twice; while a menu screen
// is open the flyer stands still.
TEST_F(FlyerTest, OneSwingFlapsFourTimesAndHidesTheCompanionTwice) {
    EXPECT_TRUE(MethodsFoundByName(Game::MapFlyer::StaticClass(), {BusHandler("MapShown"), BusHandler("MapHidden")}));
    const auto other = Flyer();
    const auto flyer = Flyer();
    Frame();
    EXPECT_NE(flyer->swingAngle, other->swingAngle);
    Puffed(flyer);
    flyer->swingAngle = 0.f;
    flyer->lastSwing = 0.f;
    flyer->swingSpeed = 2.f * 3.14159265f / 10.f;  // a swing in ten seconds
    Game::EventBus::Send<Game::Events::MapShown>();
    int flaps = 0, hides = 0, shows = 0;
    bool visible = flyer->companion->get_activeSelf();
    for (int frame = 0; frame < 100; ++frame) {
        Frame(0.1);
        flaps += Puffed(flyer) ? 1 : 0;
        const bool now = flyer->companion->get_activeSelf();
        hides += visible && !now ? 1 : 0;
        shows += !visible && now ? 1 : 0;
        visible = now;
    }
    EXPECT_EQ(flaps, 4);
    EXPECT_EQ(hides, 2);
    EXPECT_EQ(shows, 2);
    EXPECT_NEAR(flyer->get_transform()->get_position().x, flyer->companion->get_transform()->get_position().x, 1e-4f);
    Game::MenuScreenManager::set_IsScreenOpen(true);
    const Vector3 at = flyer->get_transform()->get_position();
    Frames(5);
    EXPECT_EQ(flyer->get_transform()->get_position(), at);
    Game::MenuScreenManager::set_IsScreenOpen(false);
}

// The scale follows the camera's size ratio; in a glide between stages a
// mirroring scaler turns 0.6 into 1.4, recomputed every frame of it; an
// unchanged ratio leaves the scale alone.
TEST_F(MapMoverTest, TheZoomScalerFollowsOrMirrorsTheCamerasRatio) {
    const auto object = Make("Slot");
    object->get_transform()->set_localScale(Vector3(2.f, 2.f, 2.f));
    const auto scaler = Add<Game::MapZoomScaler>(object);
    scaler->mirrorInTransition = true;
    scaler->SetBaseScale(3.f);
    Frames(2);
    EXPECT_FLOAT_EQ(object->get_transform()->get_localScale().x, 2.f);  // no zoom: untouched
    struct Case {
        float cameraRatio;
        bool gliding;
        float scale;
    };
    for (const Case& c : {Case{0.6f, true, 1.4f * 3.f}, Case{0.6f, true, 1.4f * 3.f}, Case{0.6f, false, 0.6f * 3.f},
                          Case{0.5f, false, 0.5f * 3.f}, Case{0.5f, false, 9.f}}) {
        camera->sizeRatio = c.cameraRatio;
        camera->transitioning = c.gliding;
        object->get_transform()->set_localScale(Vector3(9.f, 9.f, 9.f));
        Frame();
        EXPECT_NEAR(object->get_transform()->get_localScale().x, c.scale, 1e-5f) << c.cameraRatio << " " << c.gliding;
    }
}

// The map's rectangle spans 2 x 2 units around the controller under an
// orthographic HUD camera; the finger is the test's.
class MapDragTest : public MapMoverTest {
protected:
    void SetUp() override {
        MapMoverTest::SetUp();
        const auto eye = Make("HudCamera");
        eye->get_transform()->set_position(Vector3(0.f, 0.f, -10.f));
        const auto hudCamera = Add<OrvanEngine::Camera>(eye);
        hudCamera->set_orthographic(true);
        hudCamera->set_orthographicSize(4.f);
        drag = Add<Game::MapDragController>(Make("MapView"));
        drag->mapCamera = camera;
        drag->uiCamera = hudCamera;
        drag->topLeft = Make("TopLeft")->get_transform();
        drag->topLeft->set_position(Vector3(-1.f, 1.f, 0.f));
        drag->bottomRight = Make("BottomRight")->get_transform();
        drag->bottomRight->set_position(Vector3(1.f, -1.f, 0.f));
        const Vector3 top = hudCamera->WorldToScreenPoint(drag->topLeft->get_position());
        const Vector3 bottom = hudCamera->WorldToScreenPoint(drag->bottomRight->get_position());
        halfHeight = (top.y - bottom.y) * 0.5f;
        halfWidth = (bottom.x - top.x) * 0.5f;
        finger = hudCamera->WorldToScreenPoint(Vector3(0.f, 0.f, 0.f));
        Game::MapDragController::pointerPosition = [this] { return finger; };
        Frame();
    }
    void TearDown() override {
        Game::MapDragController::pointerPosition = &Game::MapDragController::PointerScreenPosition;
        MapMoverTest::TearDown();
    }
    // The camera's offset for a finger moved by these pixels.
    Vector3 Step(float dx, float dy) {
        finger = Vector3(finger.x + dx, finger.y + dy, 0.f);
        camera->pendingOffset = Vector3(0.f, 0.f, 0.f);
        drag->Drag(OrvanEngine::Vector2(dx, dy));
        return camera->pendingOffset;
    }
    sr::Ref<Game::MapDragController> drag;
    Vector3 finger;
    float halfHeight = 0.f;
    float halfWidth = 0.f;
};

// Half the rectangle's height of finger moves the map by one unit of the
// rectangle times its height, against the finger; sideways moves nothing;
// past the window the finger stops counting; the camera is the player's
// from the drag's start to its end.
TEST_F(MapDragTest, OnlyVerticalMovesInsideTheWindowMoveTheMap) {
    ASSERT_GT(halfHeight, 1.f);
    EXPECT_TRUE(MethodsFoundByName(Game::MapDragController::StaticClass(),
                                   {MessageReceiver("BeginDrag"), MessageReceiver("Drag"), MessageReceiver("EndDrag")}));
    drag->BeginDrag();
    EXPECT_TRUE(camera->manualControl);
    EXPECT_NEAR(Step(0.f, halfHeight * 0.5f).y, -1.f, 1e-3f);
    EXPECT_NEAR(Step(halfWidth * 0.5f, 0.f).x, 0.f, 1e-6f);
    EXPECT_NEAR(Step(halfWidth * 0.5f, 0.f).y, 0.f, 1e-6f);
    EXPECT_NEAR(Step(0.f, halfHeight).y, -1.f, 1e-3f);  // only the half left to the window's edge
    EXPECT_NEAR(Step(0.f, halfHeight).y, 0.f, 1e-6f);
    EXPECT_NEAR(Step(0.f, -halfHeight * 0.5f).y, 0.f, 1e-6f);  // still beyond the edge
    EXPECT_NEAR(Step(0.f, -2.f * halfHeight).y, 2.f, 1e-3f);  // back to where it began
    drag->EndDrag();
    EXPECT_FALSE(camera->manualControl);
    EXPECT_NEAR(Step(0.f, halfHeight * 0.5f).y, 0.f, 1e-6f);
}

TEST_F(MapDragTest, NoDragWhileAScreenIsOpenOrTheProgressIsRevealed) {
    const std::function<void(bool)> busy[] = {
        [](bool on) { Game::MenuScreenManager::set_IsScreenOpen(on); },
        [](bool on) { Game::MapProgressTracker::get_Instance()->isAdvancing = on; },
    };
    for (const auto& makeBusy : busy) {
        makeBusy(true);
        drag->BeginDrag();
        EXPECT_FALSE(camera->manualControl);
        EXPECT_NEAR(Step(0.f, halfHeight * 0.5f).y, 0.f, 1e-6f);
        makeBusy(false);
    }
}

// A reward slot over the map's picture (nearer the HUD camera), as the
// HUD's touch input meets it: a touch lifted where it came down is the
// slot's tap and leaves the map alone; one that moves past the input's drag
// threshold drags the map from where it crossed it, and the slot gets no tap.
TEST_F(MapDragTest, ATouchOnASlotTapsItAndOneThatMovesDragsTheMap) {
    using Panelkit::PanelkitInput;
    EXPECT_TRUE(MethodsFoundByName(Game::MapDragRelay::StaticClass(),
                                   {MessageReceiver("BeginDrag"), MessageReceiver("Drag"), MessageReceiver("EndDrag")}));
    const auto input = Add<PanelkitInput>(drag->uiCamera->get_gameObject());
    Add<OrvanEngine::BoxCollider>(drag->get_gameObject())->set_size(Vector3(2.f, 2.f, 0.1f));
    const auto slotObject = Make("Slot");
    slotObject->get_transform()->SetParent(drag->get_transform(), false);
    slotObject->get_transform()->set_localPosition(Vector3(0.f, 0.f, -1.f));
    Add<OrvanEngine::BoxCollider>(slotObject)->set_size(Vector3(1.5f, 1.5f, 0.1f));
    const auto slot = Add<Game::MapRewardSlot>(slotObject);
    Add<Game::MapDragRelay>(slotObject);
    Frame();
    ASSERT_EQ(input->Raycast(OrvanEngine::Vector2(finger.x, finger.y)), slotObject);
    const auto touch = [&](float dy, int32_t phase) {
        finger = Vector3(finger.x, finger.y + dy, 0.f);
        input->ProcessTouch(1, OrvanEngine::Vector2(finger.x, finger.y), phase);
    };
    touch(0.f, PanelkitInput::kBegan);
    touch(input->dragThreshold * 0.5f, PanelkitInput::kMoved);  // within the threshold
    touch(0.f, PanelkitInput::kEnded);
    EXPECT_TRUE(slot->noticeRequested);
    EXPECT_FALSE(camera->manualControl);
    EXPECT_NEAR(camera->pendingOffset.y, 0.f, 1e-6f);

    slot->noticeRequested = slot->noticeBlocked = false;
    touch(0.f, PanelkitInput::kBegan);
    touch(input->dragThreshold * 1.5f, PanelkitInput::kMoved);  // past it: the drag begins here
    EXPECT_TRUE(camera->manualControl);
    camera->pendingOffset = Vector3(0.f, 0.f, 0.f);
    touch(halfHeight * 0.5f, PanelkitInput::kMoved);
    EXPECT_NEAR(camera->pendingOffset.y, -1.f, 1e-3f);
    touch(0.f, PanelkitInput::kEnded);
    EXPECT_FALSE(camera->manualControl);
    EXPECT_FALSE(slot->noticeRequested);
}

}  // namespace
}  // namespace gametest::mapmovers
