// The graphic raycaster over canvases drawn as the player prepares them.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/UI/Canvas.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Transform.h"
#include "UI/Core/GraphicRaycaster.h"
#include "UI/Core/MaskableGraphic.h"
#include "tests/UI/EventSystem/EventTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;
using Blocking = GraphicRaycaster::BlockingObjects;

namespace uievent {
namespace {

class GraphicRaycasting : public EventTest {
protected:
    // A root canvas of the render mode with a graphic raycaster; camera and
    // world canvases see through camera.
    sr::Ref<GraphicRaycaster> MakeCanvas(int renderMode, const sr::Ref<OrvanEngine::Camera>& camera = nullptr) {
        sr::Ref<GameObject> go = Make("canvas", nullptr, {"RectTransform", "Canvas"});
        canvas = NativeOf< ::UI::Canvas>(go->GetComponent<OrvanEngine::Canvas>());
        canvas->SetRenderMode(renderMode);
        if (camera) canvas->SetCamera(NativeOf< ::Camera>(camera));
        return Add<GraphicRaycaster>(go);
    }
    // A graphic of the size at its parent's centre.
    sr::Ref<MaskableGraphic> MakeGraphic(const char* name, const sr::Ref<GameObject>& parent, float size = 100) {
        sr::Ref<GameObject> go = Make(name, parent);
        sr::Ref<MaskableGraphic> graphic = Add<MaskableGraphic>(go);
        sr::Ref<RectTransform> rect = OrvanEngine::Object::As<RectTransform>(go->get_transform());
        rect->set_anchorMin({0.5f, 0.5f});
        rect->set_anchorMax({0.5f, 0.5f});
        rect->set_sizeDelta({size, size});
        return graphic;
    }
    // The graphics push their geometry and the canvas numbers them.
    void Draw() {
        OrvanEngine::Canvas::SendWillRenderCanvases();
        canvas->PrepareBatches();
    }
    std::vector<std::string> Hits(GraphicRaycaster& raycaster, Vector2 at) {
        sr::Ref<UIPointerEventData> record = UIPointerEventData::New(nullptr);
        record->position = at;
        sr::Ref<RaycastHitList> hits = RaycastHitList::New();
        raycaster.Raycast(record, hits);
        std::vector<std::string> names;
        for (int32_t i = 0; i < hits->Count(); ++i) {
            EXPECT_EQ((*hits)[i].index, float(i));
            names.push_back(sr::ToUtf8((*hits)[i].get_hitObject()->get_name().get()));
        }
        return names;
    }
    template <class N, class W>
    static N* NativeOf(const sr::Ref<W>& wrapper) {
        return static_cast<N*>(ScriptingObjectGetCachedPtr(reinterpret_cast<ScriptingObjectPtr>(wrapper.get())));
    }
    ::UI::Canvas* canvas = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(GraphicRaycasting, OnlyOverlayCanvasesReportTheirOrderAsPriorities) {
    sr::Ref<GraphicRaycaster> overlay = MakeCanvas(0);
    canvas->SetSortingOrder(3);
    EXPECT_EQ(overlay->sortOrderPriority(), 3);
    EXPECT_EQ(overlay->renderOrderPriority(), overlay->canvas()->get_renderOrder());
    EXPECT_EQ(overlay->raycastCamera(), nullptr);
    sr::Ref<GameObject> cameraObject = MakeAt("camera", Vector3f(0, 0, -10), {"Camera"});
    for (int mode : {1, 2}) {
        sr::Ref<GraphicRaycaster> other = MakeCanvas(mode, cameraObject->GetComponent<OrvanEngine::Camera>());
        canvas->SetSortingOrder(3);
        EXPECT_EQ(other->sortOrderPriority(), RaycasterBase::kLowestPriority) << mode;
        EXPECT_EQ(other->renderOrderPriority(), RaycasterBase::kLowestPriority) << mode;
        EXPECT_EQ(other->raycastCamera(), cameraObject->GetComponent<OrvanEngine::Camera>()) << mode;
    }
}

// The deeper of two overlapping graphics comes first; a graphic the canvas
// has not drawn yet is never hit.
TEST_F(GraphicRaycasting, TheDeeperGraphicComesFirstAndUndrawnOnesAreMissed) {
    sr::Ref<GraphicRaycaster> raycaster = MakeCanvas(0);
    sr::Ref<GameObject> root = raycaster->get_gameObject();
    sr::Ref<MaskableGraphic> back = MakeGraphic("back", root);
    sr::Ref<MaskableGraphic> front = MakeGraphic("front", root);
    Draw();
    EXPECT_GT(front->get_depth(), back->get_depth());
    sr::Ref<MaskableGraphic> late = MakeGraphic("late", root);
    ASSERT_EQ(late->get_depth(), -1);
    EXPECT_EQ(Hits(*raycaster, {10, 10}), (Names{"front", "back"}));
    EXPECT_EQ(Hits(*raycaster, {80, 10}), Names{});
}

TEST_F(GraphicRaycasting, AGraphicTurnedAwayIsLeftOutWhileReversedOnesAreIgnored) {
    sr::Ref<GraphicRaycaster> raycaster = MakeCanvas(0);
    sr::Ref<MaskableGraphic> graphic = MakeGraphic("turned", raycaster->get_gameObject());
    graphic->get_transform()->set_rotation(Quaternion::Euler(0, 180, 0));
    Draw();
    EXPECT_TRUE(raycaster->get_ignoreReversedGraphics());
    EXPECT_EQ(Hits(*raycaster, {10, 10}), Names{});
    raycaster->set_ignoreReversedGraphics(false);
    EXPECT_EQ(Hits(*raycaster, {10, 10}), Names{"turned"});
}

// A 3D collider between the camera and a camera canvas hides the graphic
// behind it only while 3D colliders block.
TEST_F(GraphicRaycasting, ACollidingBodyInFrontHidesGraphicsWhenBlockingIsOn) {
    sr::Ref<GameObject> cameraObject = MakeAt("camera", Vector3f(0, 0, -10), {"Camera"});
    sr::Ref<OrvanEngine::Camera> camera = cameraObject->GetComponent<OrvanEngine::Camera>();
    sr::Ref<GraphicRaycaster> raycaster = MakeCanvas(1, camera);
    MakeGraphic("panel", raycaster->get_gameObject(), 4);
    Draw();
    const Rect pixels = camera->get_pixelRect();
    const Vector2 centre(pixels.x + pixels.width / 2, pixels.y + pixels.height / 2);
    ASSERT_EQ(Hits(*raycaster, centre), Names{"panel"});
    MakeAt("wall", Vector3f(0, 0, -5), {"BoxCollider"});
    EXPECT_EQ(Hits(*raycaster, centre), Names{"panel"});
    raycaster->set_blockingObjects(Blocking::ThreeD);
    EXPECT_EQ(Hits(*raycaster, centre), Names{});
    raycaster->set_blockingObjects(Blocking::TwoD);
    EXPECT_EQ(Hits(*raycaster, centre), Names{"panel"});
}

TEST_F(GraphicRaycasting, APointerOnTheScreensEdgeIsStillTested) {
    sr::Ref<GraphicRaycaster> raycaster = MakeCanvas(0);
    MakeGraphic("everywhere", raycaster->get_gameObject(), 4000);
    Draw();
    const float width = float(Screen::get_width()), height = float(Screen::get_height());
    EXPECT_EQ(Hits(*raycaster, {0, 0}), Names{"everywhere"});
    EXPECT_EQ(Hits(*raycaster, {width, height}), Names{"everywhere"});
    EXPECT_EQ(Hits(*raycaster, {width * 1.0001f, height / 2}), Names{});
    EXPECT_EQ(Hits(*raycaster, {width / 2, -0.5f}), Names{});
}

}  // namespace
}  // namespace uievent
