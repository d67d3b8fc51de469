// The camera-facing markers: the offset goes with its object where the
// device's feature is off and stands half a unit from its parent toward
// the camera where it is on; the hero's marker touches its renderers only
// when its answer changes, and hides while the hero's motion holds him or
// his special mode is on (but in control mode 1).
#include "Game/Hero/CameraFacingMarkers.h"
#include "Game/Hero/HeroCameraMarker.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest::markers {
namespace {

using Game::HeroCameraMarker;
using Game::TowardCameraOffset;
using OrvanEngine::Vector3;

// A motion state that moves the hero's transform itself.
class HoldingState : public Game::CharacterMotionState {
    SR_CLASS(HoldingState, Game::CharacterMotionState);

public:
    bool HoldsTransform() override { return true; }
};

class CameraFacingMarkerTest : TestClassesOf<HoldingState>, public GameFrameTest {
protected:
    void TearDown() override {
        Game::PlayerCharacter::SplineTracker = nullptr;
        Game::DeviceFeatureTable::switched = nullptr;
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    sr::Ref<OrvanEngine::Renderer> Drawn(const sr::Ref<OrvanEngine::GameObject>& parent) {
        Orvan::GameObject* native = CreateGameObjectWithComponents("Drawn", {"Transform", "MeshRenderer"});
        made.push_back(native->GetInstanceID());
        const sr::Ref<OrvanEngine::GameObject> object(
            static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
        object->get_transform()->set_parent(parent->get_transform());
        return object->GetComponent<OrvanEngine::Renderer>();
    }
};

TEST_F(CameraFacingMarkerTest, TheOffsetGoesWithItsObjectWhereTheFeatureIsOffAndFacesTheCameraWhereItIsOn) {
    Game::DeviceFeatureTable::SetFeatureEnabled(TowardCameraOffset::TowardCameraFeature, false);
    const auto parent = Make("Parent");
    const auto gone = Make("Marker");
    gone->get_transform()->set_parent(parent->get_transform());
    Add<TowardCameraOffset>(gone);
    Frame();
    Frame();
    EXPECT_EQ(gone, nullptr);

    Game::DeviceFeatureTable::SetFeatureEnabled(TowardCameraOffset::TowardCameraFeature, true);
    const auto kept = Make("Marker");
    kept->get_transform()->set_parent(parent->get_transform());
    auto offset = Add<TowardCameraOffset>(kept);
    Frame();
    offset->CameraTransform = Make("Camera")->get_transform();
    offset->CameraTransform->set_position(Vector3(0, 0, -10));
    Frame();
    EXPECT_EQ(kept->get_transform()->get_localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(kept->get_transform()->get_position().z, -0.5f, 1e-4f);
}

TEST_F(CameraFacingMarkerTest, TheHerosMarkerTouchesItsRenderersOnlyWhenItsAnswerChanges) {
    const auto object = Make("HeroMarker");
    const auto renderer = Drawn(object);
    auto marker = Add<HeroCameraMarker>(object);
    Frame();  // Start collects the renderer
    renderer->set_enabled(false);  // drawn off by someone else
    marker->SetVisible(true);
    EXPECT_FALSE(renderer->get_enabled()) << "no change: nothing touched";
    marker->SetVisible(false);
    marker->SetVisible(true);
    EXPECT_TRUE(renderer->get_enabled());
}

TEST_F(CameraFacingMarkerTest, TheHerosMarkerHidesWhileHisMotionHoldsHimOrHisSpecialModeIsOn) {
    const auto camera = Make("Camera");
    static_cast<Orvan::GameObject*>(camera->GetCachedPtr())->SetTag(5);  // the engine's main camera tag
    camera->AddComponent<OrvanEngine::Camera>();
    const auto object = Make("HeroMarker");
    const auto renderer = Drawn(object);
    auto marker = Add<HeroCameraMarker>(object);
    Frame();  // Start collects the renderer
    ASSERT_NE(OrvanEngine::Camera::get_main(), nullptr);
    auto hero = Add<Game::CharacterSplineTracker>(Make("Hero"));
    Game::PlayerCharacter::SplineTracker = hero;
    auto machine = sr::New<Game::CharacterMotionStateMachine>();
    hero->set_StateMachine(machine);
    struct Case {
        bool special;
        int32_t controlMode;
        bool holding;
        bool shown;
    };
    for (const Case& c : {Case{false, 0, false, true}, Case{false, 0, true, false}, Case{true, 0, false, false},
                          Case{true, 1, false, true}, Case{true, 1, true, false}}) {
        hero->SetSpecialMode(c.special);
        hero->SetControlMode(c.controlMode);
        machine->Clear();
        machine->States->Clear();
        if (c.holding) machine->States->Push(sr::New<HoldingState>());
        marker->Step();
        EXPECT_EQ(renderer->get_enabled(), c.shown)
            << "special " << c.special << ", mode " << c.controlMode << ", holding " << c.holding;
    }
}

}  // namespace
}  // namespace gametest::markers
