// The GUI layer and its elements on the recording device: the deferred
// element set, draw order, hit testing, and the GUI texture's rectangle,
// grid and property sheet.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "tests/Runtime/IMGUI/GUITestSupport.h"

namespace {

using namespace guitest;

class GUILayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadGUIShaders();
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 320.f, 480.f));
        texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
        texture->Reset();
        texture->OnAfterLoad(kAfterLoadCreatedFromCode);
        texture->InitTexture(64, 64, kTexFormatRGBA32, 0, 1);
        texture->ApplyWithoutMipMaps();
        cameraObject = CoreTest::NewGameObject("Camera", {kClassCamera, kClassGUILayer});
        camera = cameraObject->QueryComponent<Camera>();
        layer = cameraObject->QueryComponent<GUILayer>();
        ASSERT_NE(layer, nullptr);
        layer->RenderGUILayer();  // applies what earlier tests left
    }
    void TearDown() override {
        for (Orvan::GameObject* go : objects) CoreTest::DestroyHierarchy(go);
        CoreTest::DestroyHierarchy(cameraObject);
        DestroySingleObject(texture);
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 128.f, 128.f));
    }

    // A GUI texture at a viewport position and local z, with a pixel inset.
    GUITexture* NewElement(Vector3f position, Rectf inset, ColorRGBAf color = ColorRGBAf(1, 1, 1, 1), int layerIndex = 0) {
        Orvan::GameObject* go = CoreTest::NewGameObject("Element", {kClassGUITexture});
        go->SetLayer(layerIndex);
        go->GetTransform().SetLocalPosition(position);
        go->GetTransform().SetLocalScale(Vector3f(0.f, 0.f, 0.f));
        auto* element = go->QueryComponent<GUITexture>();
        element->m_PixelInset = inset;
        element->SetColor(color);
        element->SetTexture(texture);
        objects.push_back(go);
        return element;
    }

    // The first vertex colour of each chunk drawn.
    std::vector<int> DrawnReds() {
        std::vector<int> reds;
        for (const GfxRecordedDraw& draw : scope.device.GetDraws()) {
            const std::vector<GUIVertex> v = Vertices(draw);
            if (!v.empty()) reds.push_back(v[0].color.r);
        }
        return reds;
    }

    RecorderScope scope;
    Texture2D* texture = nullptr;
    Orvan::GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    GUILayer* layer = nullptr;
    std::vector<Orvan::GameObject*> objects;
};

TEST_F(GUILayerTest, SetChangesWaitForTheNextLayerRender) {
    GUIElementRegistry& registry = *GetGUIElementRegistry();
    const size_t before = registry.GetElements().size();
    GUITexture* flicker = NewElement(Vector3f(0.5f, 0.5f, 0.f), Rectf(-8, -8, 16, 16));
    flicker->SetEnabled(false);
    GUITexture* kept = NewElement(Vector3f(0.5f, 0.5f, 0.f), Rectf(-8, -8, 16, 16));
    // Not applied yet: the new element is not hit.
    EXPECT_EQ(layer->HitTest(Vector2f(160.f, 240.f)), nullptr);
    EXPECT_EQ(registry.GetElements().size(), before);

    layer->RenderGUILayer();
    EXPECT_EQ(registry.GetElements().count(flicker->GetInstanceID()), 0u);
    EXPECT_EQ(registry.GetElements().count(kept->GetInstanceID()), 1u);
    EXPECT_EQ(registry.GetPendingCount(), 0u);
    EXPECT_EQ(layer->HitTest(Vector2f(160.f, 240.f)), kept);
}

TEST_F(GUILayerTest, ElementsDrawInAscendingLocalZAndTheHighestIsHit) {
    // Instance IDs ascend in creation order; z does not.
    NewElement(Vector3f(0.5f, 0.5f, 2.f), Rectf(-32, -32, 64, 64), ColorRGBAf(2 / 255.f, 0, 0, 1));
    GUITexture* front = NewElement(Vector3f(0.5f, 0.5f, 3.f), Rectf(-16, -16, 32, 32), ColorRGBAf(3 / 255.f, 0, 0, 1));
    NewElement(Vector3f(0.5f, 0.5f, -1.f), Rectf(-64, -64, 128, 128), ColorRGBAf(1 / 255.f, 0, 0, 1));
    scope.device.ClearDraws();
    layer->RenderGUILayer();
    EXPECT_EQ(DrawnReds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(layer->HitTest(Vector2f(160.f, 240.f)), front);
    // Outside the front one, inside the two behind: the larger z.
    EXPECT_EQ(layer->HitTest(Vector2f(160.f + 20.f, 240.f))->GetGameObjectPtr()->GetTransform().GetLocalPosition().z,
              2.f);
}

TEST_F(GUILayerTest, LayerTwoIsDrawnButNeverHitAndTheViewportBoundsHits) {
    NewElement(Vector3f(0.5f, 0.5f, 0.f), Rectf(-32, -32, 64, 64), ColorRGBAf(1, 1, 1, 1), 2);
    scope.device.ClearDraws();
    layer->RenderGUILayer();
    EXPECT_EQ(scope.device.GetDraws().size(), 1u);
    EXPECT_EQ(layer->HitTest(Vector2f(160.f, 240.f)), nullptr);

    GUITexture* wide = NewElement(Vector3f(0.5f, 0.5f, 0.f), Rectf(-400, -400, 800, 800));
    layer->RenderGUILayer();
    EXPECT_EQ(layer->HitTest(Vector2f(160.f, 240.f)), wide);
    // The left half of the window only: its rectangle would still contain the
    // point, the viewport does not.
    camera->SetNormalizedViewportRect(Rectf(0.f, 0.f, 0.5f, 1.f));
    EXPECT_EQ(layer->HitTest(Vector2f(200.f, 240.f)), nullptr);
    EXPECT_EQ(layer->HitTest(Vector2f(-1.f, 240.f)), nullptr);

    // A culling mask without the element's layer neither draws nor hits it.
    camera->SetCullingMask(~1u);
    scope.device.ClearDraws();
    layer->RenderGUILayer();
    EXPECT_EQ(DrawnReds(), (std::vector<int>{255}));  // the layer-2 element
}

TEST_F(GUILayerTest, AGUITextureWithScaleZeroIsItsInsetAroundThePosition) {
    GUITexture* element = NewElement(Vector3f(0.5f, 0.5f, 0.f), Rectf(-32, -32, 64, 64));
    EXPECT_EQ(element->GetScreenRect(Rectf(0, 0, 320, 480)), Rectf(128, 208, 64, 64));
    // Left and bottom edges inside, right and top outside.
    EXPECT_TRUE(element->HitTest(Vector2f(128.f, 208.f), Rectf(0, 0, 320, 480)));
    EXPECT_FALSE(element->HitTest(Vector2f(192.f, 240.f), Rectf(0, 0, 320, 480)));
    EXPECT_FALSE(element->HitTest(Vector2f(160.f, 272.f), Rectf(0, 0, 320, 480)));

    scope.device.ClearDraws();
    layer->RenderGUILayer();
    ASSERT_EQ(scope.device.GetDraws().size(), 1u);
    const std::vector<GUIVertex> v = Vertices(scope.device.GetDraws()[0]);
    ASSERT_EQ(v.size(), 16u);  // always the grid, zero borders coinciding
    EXPECT_EQ(v[0].position, Vector3f(128.f, 208.f, 0.f));
    EXPECT_EQ(v[15].position, Vector3f(192.f, 272.f, 0.f));
    EXPECT_EQ(v[15].uv, Vector2f(1.f, 1.f));
    EXPECT_EQ(v[0].color, ColorRGBA32(255, 255, 255, 255));
}

TEST_F(GUILayerTest, TheColourRebuildsTheSheetAndTheInsetDoesNot) {
    GUITexture* element = NewElement(Vector3f(0.5f, 0.5f, 0.f), Rectf(-32, -32, 64, 64));
    const int marker = GetShaderPropertyID("_GUITestMarker");
    ASSERT_NE(element->GetPropertySheet(), nullptr);
    element->GetPropertySheet()->SetFloat(marker, 1.f);
    element->m_PixelInset = Rectf(0, 0, 10, 10);
    scope.device.ClearDraws();
    layer->RenderGUILayer();
    EXPECT_TRUE(element->GetPropertySheet()->HasProperty(marker));
    element->SetColor(ColorRGBAf(1, 0, 0, 1));
    ASSERT_NE(element->GetPropertySheet(), nullptr);
    EXPECT_FALSE(element->GetPropertySheet()->HasProperty(marker));
    EXPECT_EQ(element->GetPropertySheet()->FindTexEnv(GetShaderPropertyID("_MainTex"))->textureObject, texture);

    // A texture that changes size is measured again at the next render.
    element->GetPropertySheet()->SetFloat(marker, 1.f);
    layer->RenderGUILayer();
    EXPECT_TRUE(element->GetPropertySheet()->HasProperty(marker));
    ASSERT_TRUE(texture->Resize(32, 16, kTexFormatRGBA32, false));
    layer->RenderGUILayer();
    EXPECT_FALSE(element->GetPropertySheet()->HasProperty(marker));
}

TEST_F(GUILayerTest, TheCameraDrawsOnlyThroughAnEnabledLayer) {
    NewElement(Vector3f(0.5f, 0.5f, 0.f), Rectf(-32, -32, 64, 64));
    scope.device.ClearDraws();
    camera->RenderGUILayer();
    EXPECT_EQ(scope.device.GetDraws().size(), 1u);
    layer->SetEnabled(false);
    scope.device.ClearDraws();
    camera->RenderGUILayer();
    EXPECT_TRUE(scope.device.GetDraws().empty());
    layer->SetEnabled(true);
}

}  // namespace
