// The camera-facing markers: the offset goes with its object where the
// device's feature is off and stands half a unit from its parent toward
// the camera where it is on; the hero's marker touches its renderers only
// when its answer changes.
#include "Game/Character/CameraFacingMarkers.h"
#include "Game/Framework/EventBus.h"
#include "Game/Store/Settings/DeviceSettings.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"

namespace gametest::markers {
namespace {

using Game::HeroCameraMarker;
using Game::TowardCameraOffset;
using OrvanEngine::Vector3;

class CameraFacingMarkerTest : public GameFrameTest {
protected:
    void TearDown() override {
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

}  // namespace
}  // namespace gametest::markers
