// The raycaster registry and the physics raycasters over small Bullet and
// Box2D scenes.
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Transform.h"
#include "UI/EventSystem/Raycasters.h"
#include "tests/UI/EventSystem/EventTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;

namespace uievent {
namespace {

class Raycasters : public EventTest {
protected:
    // A camera at z = -10 looking along +z, with a physics raycaster of the kind.
    template <class R>
    sr::Ref<R> CameraWith(float depth = 0) {
        sr::Ref<GameObject> go = MakeAt("camera", Vector3f(0, 0, -10), {"Camera"});
        go->GetComponent<Camera>()->set_depth(depth);
        return Add<R>(go);
    }
    // A point of the camera's view, as fractions of its pixel rect.
    static Vector2 At(RaycasterBase& raycaster, float fx, float fy) {
        const Rect r = raycaster.GetComponent<Camera>()->get_pixelRect();
        return Vector2(r.x + r.width * fx, r.y + r.height * fy);
    }
    sr::Ref<RaycastHitList> Cast(RaycasterBase& raycaster, Vector2 at) {
        sr::Ref<UIPointerEventData> record = UIPointerEventData::New(nullptr);
        record->position = at;
        sr::Ref<RaycastHitList> hits = RaycastHitList::New();
        raycaster.Raycast(record, hits);
        return hits;
    }
};

TEST_F(Raycasters, ThreeDHitsComeNearestFirstWithTheirIndices) {
    sr::Ref<PhysicsRaycaster> raycaster = CameraWith<PhysicsRaycaster>();
    sr::Ref<GameObject> at5 = MakeAt("at5", Vector3f(0, 0, -5), {"BoxCollider"});
    sr::Ref<GameObject> at2 = MakeAt("at2", Vector3f(0, 0, -8), {"BoxCollider"});
    sr::Ref<GameObject> at9 = MakeAt("at9", Vector3f(0, 0, -1), {"BoxCollider"});
    sr::Ref<RaycastHitList> hits = Cast(*raycaster, At(*raycaster, 0.5f, 0.5f));
    ASSERT_EQ(hits->Count(), 3);
    const sr::Ref<GameObject> expected[] = {at2, at5, at9};
    for (int32_t i = 0; i < 3; ++i) {
        const UIRaycastHit& hit = (*hits)[i];
        EXPECT_EQ(hit.get_hitObject(), expected[i]) << i;
        EXPECT_EQ(hit.index, float(i));
        EXPECT_EQ(hit.raycaster.get(), raycaster.get());
        EXPECT_EQ(hit.depth, 0);
        EXPECT_EQ(hit.screenPosition, At(*raycaster, 0.5f, 0.5f));
    }
    // The ray starts on the near plane.
    EXPECT_NEAR((*hits)[0].distance, 1.5f - raycaster->GetComponent<Camera>()->get_nearClipPlane(), 1e-3f);
    EXPECT_NEAR((*hits)[0].worldPosition.z, -8.5f, 1e-3f);
}

TEST_F(Raycasters, TheCamerasCullingMaskLimitsWhatIsHit) {
    sr::Ref<PhysicsRaycaster> raycaster = CameraWith<PhysicsRaycaster>();
    MakeAt("hidden", Vector3f(0, 0, 0), {"BoxCollider"}, 8);
    sr::Ref<Camera> camera = raycaster->GetComponent<Camera>();
    camera->set_cullingMask(~(1 << 8));
    EXPECT_EQ(raycaster->get_raycastMask(), -1);
    EXPECT_EQ(raycaster->finalMask(), ~(1 << 8));
    EXPECT_EQ(Cast(*raycaster, At(*raycaster, 0.5f, 0.5f))->Count(), 0);
    camera->set_cullingMask(-1);
    EXPECT_EQ(Cast(*raycaster, At(*raycaster, 0.5f, 0.5f))->Count(), 1);
    raycaster->set_raycastMask(~(1 << 8));
    EXPECT_EQ(Cast(*raycaster, At(*raycaster, 0.5f, 0.5f))->Count(), 0);
}

TEST_F(Raycasters, WithoutACameraThereAreNoHitsAndTheFallbackFigures) {
    sr::Ref<PhysicsRaycaster> raycaster = CameraWith<PhysicsRaycaster>(3.7f);
    EXPECT_EQ(raycaster->cameraDepth(), 3);
    MakeAt("box", Vector3f(0, 0, 0), {"BoxCollider"});
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(raycaster->GetComponent<Camera>()));
    ASSERT_EQ(raycaster->GetComponent<Camera>(), nullptr);
    EXPECT_EQ(raycaster->raycastCamera(), nullptr);
    EXPECT_EQ(raycaster->cameraDepth(), 16777215);
    EXPECT_EQ(raycaster->finalMask(), -1);
    EXPECT_EQ(Cast(*raycaster, Vector2(160, 240))->Count(), 0);
}

// The 2D ray runs from the camera's x and y along the direction's x and y;
// a hit without a sprite renderer has no sorting keys, and its distance is
// measured between the two transforms.
TEST_F(Raycasters, TwoDHitsWithoutSpritesHaveNoSortingKeys) {
    sr::Ref<Physics2DRaycaster> raycaster = CameraWith<Physics2DRaycaster>();
    sr::Ref<GameObject> box = MakeAt("box", Vector3f(3, 0, 0), {"BoxCollider2D"});
    sr::Ref<RaycastHitList> hits = Cast(*raycaster, At(*raycaster, 0.95f, 0.5f));
    ASSERT_EQ(hits->Count(), 1);
    const UIRaycastHit& hit = (*hits)[0];
    EXPECT_EQ(hit.get_hitObject(), box);
    EXPECT_EQ(hit.sortingLayer, 0);
    EXPECT_EQ(hit.sortingOrder, 0);
    EXPECT_NEAR(hit.distance, std::sqrt(9.0f + 100.0f), 1e-3f);
    EXPECT_EQ(hit.worldPosition.z, 0.0f);
    EXPECT_EQ(Cast(*raycaster, At(*raycaster, 0.05f, 0.5f))->Count(), 0);
}

TEST_F(Raycasters, ReenablingMovesARaycasterToTheRegistrysEnd) {
    sr::Ref<ScriptedRaycaster> a = Add<ScriptedRaycaster>(Make("a"));
    sr::Ref<ScriptedRaycaster> b = Add<ScriptedRaycaster>(Make("b"));
    auto order = [] {
        std::vector<RaycasterBase*> seen;
        const auto& list = RaycasterRegistry::raycasters();
        for (int32_t i = 0; i < list->Count(); ++i) seen.push_back((*list)[i].get());
        return seen;
    };
    EXPECT_EQ(order(), (std::vector<RaycasterBase*>{a.get(), b.get()}));
    a->set_enabled(false);
    EXPECT_EQ(order(), (std::vector<RaycasterBase*>{b.get()}));
    a->set_enabled(true);
    EXPECT_EQ(order(), (std::vector<RaycasterBase*>{b.get(), a.get()}));
    RaycasterRegistry::Add(a);  // twice: no second entry
    EXPECT_EQ(order().size(), 2u);
}

}  // namespace
}  // namespace uievent
