#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/IntermediateRenderer.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransformGeometry.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/UI/UITestSupport.h"

using namespace uitest;

namespace {

class CanvasTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        m_Width = GetIPhoneScreenState().currentWidth;
        m_Height = GetIPhoneScreenState().currentHeight;
        SetScreenSizeFromSurface(1024, 768);
        ProvideUIShaders();
    }
    void TearDown() override {
        UIFixture::TearDown();
        SetScreenSizeFromSurface(m_Width, m_Height);
    }
    // The two shaders the default materials are made from, found by name
    // as the player finds the built-in ones.
    static void ProvideUIShaders() {
        if (!GetScriptMapper()) {
            auto* mapper = CoreTest::CreateObject<ScriptMapper>(kClassScriptMapper);
            SetManagerByIndex(kManagerScriptMapper, mapper);
        }
        for (const char* name : {"UI/Default", "UI/Default Font"}) {
            if (GetScriptMapper()->FindShader(EngineString(name))) continue;
            auto* shader = CoreTest::CreateObject<Shader>();
            shader->SetScript(EngineString((std::string("Shader \"") + name +
                                            "\" { Properties { _MainTex (\"T\", 2D) = \"white\" {} } "
                                            "SubShader { Pass { SetTexture [_MainTex] { combine texture * primary } } } }")
                                               .c_str()));
            GetScriptMapper()->AddShader(shader, EngineString(name));
        }
    }
    UI::Canvas* NewCanvas(const char* name, int mode, int16_t order = 0) {
        Orvan::GameObject* go = Root(name, {kClassCanvas});
        auto* canvas = Get<UI::Canvas>(go);
        // Modes are data: a canvas made in code joins the manager as world space.
        canvas->SetEnabled(false);
        canvas->SetRenderMode(mode);
        canvas->SetSortingOrder(order);
        canvas->SetEnabled(true);
        // As the frame's early hook does.
        UI::Canvas::UpdateCanvasRectTransform(*canvas, false);
        return canvas;
    }
    float GUIZTestMode() {
        return Tintwork::GetGlobalPropertySheet()->GetFloatOrZero(GetShaderPropertyID("orvan_GUIZTestMode"));
    }
    int m_Width = 0, m_Height = 0;
};

TEST_F(CanvasTest, AnOverlayCanvasCoversTheScreenAtItsScaleFactor) {
    UI::Canvas* canvas = NewCanvas("overlay", UI::kRenderModeOverlay);
    canvas->SetScaleFactor(2.f);
    UI::RectTransform& r = *canvas->GetRectTransform();
    EXPECT_EQ(r.GetAnchorMin(), Vector2f(0, 0));
    EXPECT_EQ(r.GetAnchorMax(), Vector2f(0, 0));
    EXPECT_EQ(r.GetPivot(), Vector2f(0.5f, 0.5f));
    EXPECT_EQ(r.GetSizeDelta(), Vector2f(512, 384));
    EXPECT_EQ(r.GetLocalScale(), Vector3f(2, 2, 2));
    EXPECT_EQ(r.GetAnchoredPosition(), Vector2f(512, 384));
}

TEST_F(CanvasTest, ScaleSettersRaiseSmallValuesAndIgnoreNonFiniteOnes) {
    UI::Canvas* canvas = NewCanvas("overlay", UI::kRenderModeOverlay);
    canvas->SetScaleFactor(0.f);
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 0.0001f);
    canvas->SetScaleFactor(2.f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        canvas->SetScaleFactor(bad);
        canvas->SetReferencePixelsPerUnit(bad);
    }
    EXPECT_EQ(canvas->GetScaleFactor(), 2.f);
    EXPECT_EQ(canvas->GetReferencePixelsPerUnit(), 100.f);
    EXPECT_EQ(canvas->GetRectTransform()->GetLocalScale(), Vector3f(2, 2, 2));
}

TEST_F(CanvasTest, OverlaysInsertBySortingOrderAndSortingKeepsOtherModesInPlace) {
    UI::CanvasManager& manager = *UI::GetCanvasManager();
    UI::Canvas* five = NewCanvas("five", UI::kRenderModeOverlay, 5);
    UI::Canvas* world = NewCanvas("world", UI::kRenderModeWorld);
    UI::Canvas* minus = NewCanvas("minus", UI::kRenderModeOverlay, -1);
    std::vector<UI::Canvas*> expected{minus, five, world};
    EXPECT_EQ(manager.GetCanvases(), expected);
    EXPECT_EQ(manager.GetRenderOrder(minus), 0);
    five->SetSortingOrder(-7);
    minus->SetSortingOrder(3);
    manager.SortCanvases();
    expected = {five, minus, world};
    EXPECT_EQ(manager.GetCanvases(), expected);
}

TEST_F(CanvasTest, OverlaysDrawWithTheScreenOrthoAndNeverAsWireframe) {
    UI::Canvas* canvas = NewCanvas("overlay", UI::kRenderModeOverlay);
    Orvan::GameObject* element = MakeUI("quad", &canvas->GetGameObject(), {kClassCanvasRenderer});
    auto* r = Get<UI::CanvasRenderer>(element);
    std::vector<UIVertex> quad(4);
    for (UIVertex& v : quad) {
        v = UIVertex{};
        v.color = ColorRGBA32(255, 0, 0, 255);
    }
    quad[1].position = Vector3f(0, 10, 0);
    quad[2].position = Vector3f(10, 10, 0);
    quad[3].position = Vector3f(10, 0, 0);
    r->SetVertices(quad.data(), 4);
    Material* material = UI::Canvas::GetDefaultCanvasMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material, UI::Canvas::GetDefaultCanvasMaterial());
    EXPECT_EQ(std::string(material->GetName()), "Default UI Material");
    EXPECT_EQ(std::string(UI::Canvas::GetDefaultCanvasTextMaterial()->GetName()), "Default Text Material");
    r->SetMaterial(material, nullptr);

    device.SetWireframe(true);
    device.ClearCalls();
    GetPlayerLoopHooks().slots[kHookCanvasRenderOverlays]();
    EXPECT_EQ(GUIZTestMode(), 8.f);
    const std::vector<std::string> calls = device.Filter({"SetWireframe", "SetViewport"});
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[1], "SetWireframe(false)");
    EXPECT_EQ(calls.back(), "SetWireframe(true)");
    EXPECT_TRUE(device.GetWireframe());
    EXPECT_EQ(device.CountCalls("SetProjectionMatrix"), 1);
    device.SetWireframe(false);
}

TEST_F(CanvasTest, QueuedSubmeshesAdvanceTheCounterUnderTheQueuedDepthTest) {
    UI::Canvas* canvas = NewCanvas("world", UI::kRenderModeWorld, 3);
    Orvan::GameObject* element = MakeUI("quad", &canvas->GetGameObject(), {kClassCanvasRenderer});
    auto* r = Get<UI::CanvasRenderer>(element);
    std::vector<UIVertex> quad(4);
    for (UIVertex& v : quad) v = UIVertex{};
    quad[2].position = Vector3f(10, 10, 0);
    r->SetVertices(quad.data(), 4);
    r->SetMaterial(UI::Canvas::GetDefaultCanvasMaterial(), nullptr);
    uint16_t counter = 0;
    canvas->QueueForCamera(nullptr, counter);
    EXPECT_EQ(counter, 1);
    GetPlayerLoopHooks().slots[kHookCanvasRenderWorldSpace]();
    EXPECT_EQ(GUIZTestMode(), 4.f);
}

// The queued renderer's sorting word holds the canvas's order in its high
// half and the sorting layer's value in its low half; negative orders keep
// their 16 bits without reaching into the layer's.
TEST_F(CanvasTest, AQueuedRendererSortsByTheCanvasOrderOverItsLayer) {
    struct Case {
        int16_t order;
        uint32_t word;
    };
    for (const Case c : {Case{0, 0x00000000u}, Case{3, 0x00030000u}, Case{-2, 0xFFFE0000u}, Case{32767, 0x7FFF0000u},
                         Case{-32768, 0x80000000u}}) {
        UI::Canvas* canvas = NewCanvas("world", UI::kRenderModeWorld, c.order);
        Orvan::GameObject* element = MakeUI("quad", &canvas->GetGameObject(), {kClassCanvasRenderer});
        auto* r = Get<UI::CanvasRenderer>(element);
        std::vector<UIVertex> quad(4);
        quad[2].position = Vector3f(10, 10, 0);
        r->SetVertices(quad.data(), 4);
        r->SetMaterial(UI::Canvas::GetDefaultCanvasMaterial(), nullptr);
        IntermediateRendererList& queued = GetCullingScene().GetGlobalIntermediateRenderers();
        const int before = queued.GetCount();
        uint16_t counter = 0;
        canvas->QueueForCamera(nullptr, counter);
        ASSERT_EQ(queued.GetCount(), before + 1) << c.order;
        const IntermediateRenderer* renderer = queued.GetRenderer(before);
        EXPECT_EQ(uint32_t(renderer->GetSortingWord()), c.word) << c.order;
        EXPECT_EQ(renderer->GetSortingOrder(), c.order);
        EXPECT_EQ(renderer->GetSortingLayerValue(), 0);
        GetCullingScene().ClearIntermediateRenderers(0);
        canvas->SetEnabled(false);
    }
}

TEST_F(CanvasTest, PointsSnapToWholePixelsOfTheCanvas) {
    UI::Canvas* canvas = NewCanvas("overlay", UI::kRenderModeOverlay);
    UI::RectTransform* rect = canvas->GetRectTransform();
    ASSERT_EQ(rect->GetRect().x, -512.f);
    Vector2f p = UI::PixelAdjustPoint(Vector2f(10.4f, 20.6f), rect, canvas);
    EXPECT_FLOAT_EQ(p.x, 10.f);
    EXPECT_FLOAT_EQ(p.y, 21.f);
    canvas->SetScaleFactor(2.f);
    p = UI::PixelAdjustPoint(Vector2f(10.4f, 20.6f), rect, canvas);
    EXPECT_FLOAT_EQ(p.x, 10.5f);
    EXPECT_EQ(UI::PixelAdjustPoint(Vector2f(10.4f, 20.6f), rect, nullptr), Vector2f(10.4f, 20.6f));
    // A rectangle already on whole pixels stays as it is.
    const Rectf r = UI::PixelAdjustRect(rect, canvas);
    EXPECT_FLOAT_EQ(r.width, rect->GetRect().width);
    EXPECT_TRUE(UI::RectangleContainsScreenPoint(Vector2f(3, 4), nullptr, nullptr));
}

TEST_F(CanvasTest, TheModuleFillsTheHookSlots) {
    for (int slot = kHookCanvasRenderWorldSpace; slot <= kHookCanvasSendWillRender; ++slot)
        EXPECT_NE(GetPlayerLoopHooks().slots[slot], nullptr) << slot;
    EXPECT_NE(UI::GetCanvasManager(), nullptr);
}

}  // namespace
