// The pre-run shot: parked where the rendering camera first stood until the
// game's state tells it that camera, then following its seven curves over
// the hero's progress along his spline, clamped at the spline's end, its x
// mirrored with his model.
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/PreRunCamera.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/PresentationServices.h"
#include "tests/Game/CameraTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/SplinePathSupport.h"

namespace gametest {
namespace {

using OrvanEngine::AnimationCurve;
using OrvanEngine::Vector3;

class PreRunShot : public WithSplinePaths<CameraFrameTest> {
protected:
    void SetUp() override {
        WithSplinePaths<CameraFrameTest>::SetUp();
        renderCamera->get_transform()->set_position({0, 4, -6});
        renderCamera->set_nearClipPlane(0.5f);
        Add<Game::CameraManager>(Make("RunDirector"));
        heroObject = Make("Hero");
        hero = Add<Game::CharacterSplineTracker>(heroObject);
        Game::PlayerCharacter::set_SplineTracker(hero);
        Game::PlayerCharacter::TaggedTransform = heroObject->get_transform();
        Game::PlayerCharacter::ModelTransform = heroObject->get_transform();
        auto object = Make("PreRun");
        lens = Add<Game::CameraLens>(object);
        shot = Add<Game::PreRunCamera>(object);
        // Each curve answers 0 at the spline's start and its own scale at
        // the end, so that a place on the shot reads back the progress.
        shot->xOffsetCurve = AnimationCurve::Straight(0, 0, 1, 2);
        shot->zOffsetCurve = AnimationCurve::Straight(0, 0, 1, -10);
        shot->heightCurve = AnimationCurve::Straight(0, 0, 1, 2);
        shot->lookAheadCurve = AnimationCurve::Straight(0, 0, 1, 4);
        shot->lookUpCurve = AnimationCurve::Straight(0, 0, 1, 1);
        shot->fieldOfViewCurve = AnimationCurve::Straight(0, 50, 1, 70);
        shot->nearClipCurve = AnimationCurve::Straight(0, 0, 1, 2);
        Frame();
    }
    void TearDown() override {
        Game::PlayerCharacter::TaggedTransform = nullptr;
        Game::PlayerCharacter::ModelTransform = nullptr;
        Game::PlayerCharacter::set_SplineTracker(nullptr);
        WithSplinePaths<CameraFrameTest>::TearDown();
    }
    void SendState(Game::GameFlowState state) {
        Game::EventBus::Send<Game::Events::GameFlowStateChanged>(state);
    }
    // The hero at z on a straight spline of 10 along z.
    void HeroAt(float z) {
        heroObject->get_transform()->set_position({1, 0, z});
        hero->tracker = On(Path({{1, 0, 0}, {1, 0, 10}}), std::min(z, 10.f), 0);
    }

    sr::Ref<OrvanEngine::GameObject> heroObject;
    sr::Ref<Game::CharacterSplineTracker> hero;
    sr::Ref<Game::CameraLens> lens;
    sr::Ref<Game::PreRunCamera> shot;
};

TEST_F(PreRunShot, ItWaitsForTheRenderCameraThenParksWhereThatCameraFirstStood) {
    HeroAt(5);
    shot->get_transform()->set_position({7, 7, 7});
    LateFrame();
    EXPECT_EQ(shot->get_LookAt(), Vector3::get_zero()) << "no rendering camera yet: no update";
    EXPECT_EQ(shot->get_transform()->get_position(), Vector3(7, 7, 7));
    SendState(Game::GameFlowState::Paused);
    EXPECT_EQ(shot->renderCamera, nullptr) << "a pause tells it nothing";
    SendState(Game::GameFlowState::Playing);
    ASSERT_EQ(shot->renderCamera, renderCamera);
    EXPECT_EQ(shot->get_transform()->get_position(), Vector3(0, 4, -6));
    ExpectNear(shot->get_LookAt(), {0, 4, -1});
    EXPECT_EQ(shot->capturedNearClip, 0.5f);
    // The first capture stays, wherever the rendering camera goes since.
    renderCamera->get_transform()->set_position({3, 9, 0});
    renderCamera->set_nearClipPlane(1.f);
    Game::EventBus::Send<Game::Events::HeroPaceChanged>(sr::New<Game::HeroPace>());
    EXPECT_EQ(shot->get_transform()->get_position(), Vector3(0, 4, -6));
    EXPECT_EQ(shot->capturedNearClip, 0.5f);
    ExpectNear(shot->get_LookAt(), {3, 9, 5});
}

TEST_F(PreRunShot, ItsCurvesFollowTheHerosProgressAlongHisSplineUpToItsEnd) {
    SendState(Game::GameFlowState::Playing);
    struct Case {
        float heroZ, progress;
    };
    for (const Case& c : {Case{0, 0}, Case{5, 0.5f}, Case{10, 1}, Case{14, 1}}) {
        SCOPED_TRACE(c.heroZ);
        HeroAt(c.heroZ);
        LateFrame();
        const float p = c.progress;
        // The height is a scale of the start's, not a rise over the hero.
        ExpectNear(shot->get_transform()->get_position(), {1 + 2 * p, 2 * p * 4, c.heroZ - 10 * p});
        ExpectNear(shot->get_LookAt(), {1, p, c.heroZ + 4 * p});
        EXPECT_NEAR(lens->get_fieldOfView(), 50 + 20 * p, 1e-4f);
        EXPECT_NEAR(lens->get_nearClip(), 2 * p * 0.5f, 1e-5f) << "0 at the start: the camera's own near clip";
    }
    heroObject->get_transform()->set_localScale({-1, 1, 1});
    HeroAt(5);
    LateFrame();
    EXPECT_NEAR(shot->get_transform()->get_position().x, 0.f, 1e-4f) << "a mirrored hero mirrors the side: 1 - 1";
}

TEST_F(PreRunShot, ItsBusHandlersAreFoundAndGoWithIt) {
    EXPECT_TRUE(MethodsFoundByName(Game::PreRunCamera::StaticClass(),
                                   {BusHandler("GameFlowStateChanged"), BusHandler("HeroPaceChanged")}));
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(shot->get_gameObject()));
    ExpectNoListener({Game::Events::GameFlowStateChanged, Game::Events::HeroPaceChanged}, shot.get());
}

}  // namespace
}  // namespace gametest
