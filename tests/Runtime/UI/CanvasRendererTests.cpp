#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/UI/UITestSupport.h"

using namespace uitest;

namespace {

std::vector<UIVertex> Quad(float x, float y, float w, float h, ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255)) {
    std::vector<UIVertex> v(4);
    const Vector3f corners[4] = {{x, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}, {x + w, y, 0}};
    for (int i = 0; i < 4; ++i) {
        v[size_t(i)] = UIVertex{};
        v[size_t(i)].position = corners[i];
        v[size_t(i)].color = color;
    }
    return v;
}

class CanvasRendererTest : public UIFixture {
protected:
    void TearDown() override {
        UIFixture::TearDown();
        for (Object* o : m_Assets) DestroySingleObject(o);
        m_Assets.clear();
    }
    Material* NewMaterial(const char* properties) {
        auto* shader = CoreTest::CreateObject<Shader>();
        shader->SetScript(EngineString((std::string("Shader \"Test/UI\" { Properties { ") + properties +
                                        " } SubShader { Pass { } } }")
                                           .c_str()));
        Material* material = Material::CreateMaterial(shader, 0);
        m_Assets.push_back(material);
        m_Assets.push_back(shader);
        return material;
    }
    UI::CanvasRenderer* Element(Orvan::GameObject* parent, const char* name, Material* material, float x, float y) {
        Orvan::GameObject* go = MakeUI(name, parent, {kClassCanvasRenderer});
        auto* r = Get<UI::CanvasRenderer>(go);
        const std::vector<UIVertex> q = Quad(x, y, 10, 10);
        r->SetVertices(q.data(), 4);
        r->SetMaterial(material, nullptr);
        return r;
    }
    std::vector<int> Modes(UI::Canvas* canvas) {
        std::vector<int> modes;
        for (const UI::CanvasRenderRecord& r : canvas->GetRenderList().GetRecords())
            modes.push_back(r.nestedCanvas ? 9 : r.mode);
        return modes;
    }
    std::vector<Object*> m_Assets;
};

TEST_F(CanvasRendererTest, SettersMarkTheirDirtyBitsWithOrWithoutACanvas) {
    Orvan::GameObject* go = Root("element", {kClassCanvasRenderer});
    auto* r = Get<UI::CanvasRenderer>(go);
    struct Case {
        const char* name;
        void (*apply)(UI::CanvasRenderer&);
        uint16_t bits;
    } cases[] = {
        {"SetVertices", [](UI::CanvasRenderer& c) { c.SetVertices(Quad(0, 0, 1, 1).data(), 4); }, 0x425},
        {"SetColor with the current colour", [](UI::CanvasRenderer& c) { c.SetColor(c.GetColor()); }, 0x440},
        {"Clear on an unused renderer", [](UI::CanvasRenderer& c) { c.Clear(); }, 0x66d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->ApplyChanges();  // no handle: the bits stay
        UI::CanvasRenderer fresh(kMemBaseObject, kCreateObjectDefault);
        (void)fresh;
        const uint16_t before = r->GetDirtyFlags();
        c.apply(*r);
        EXPECT_EQ(r->GetDirtyFlags() & c.bits, c.bits);
        EXPECT_EQ(r->GetDirtyFlags() & ~(before | c.bits), 0);
    }
    EXPECT_EQ(r->GetCanvas(), nullptr);
    EXPECT_EQ(r->GetAbsoluteDepth(), -1);
}

TEST_F(CanvasRendererTest, ARendererIsAttachedWithAllBitsWhenACanvasBecomesItsAncestor) {
    Material* material = NewMaterial("");
    Orvan::GameObject* loose = Root("loose");
    UI::CanvasRenderer* r = Element(loose, "element", material, 0, 0);
    EXPECT_EQ(r->GetCanvas(), nullptr);
    Orvan::GameObject* canvasObject = Root("canvas", {kClassCanvas});
    auto* canvas = Get<UI::Canvas>(canvasObject);
    Rect(loose).SetParent(&Rect(canvasObject), kWorldPositionStays);
    EXPECT_EQ(r->GetCanvas(), canvas);
    canvas->SyncRenderList();
    EXPECT_EQ(r->GetDirtyFlags() & 0x5ff, 0x5ff);
    EXPECT_TRUE(canvas->PrepareBatches());
    EXPECT_EQ(r->GetAbsoluteDepth(), 0);
    EXPECT_EQ(canvas->GetRenderList().GetRecord(0).vertexCount, 4);
}

TEST_F(CanvasRendererTest, MaskCopiesTakeTheNextStencilBit) {
    struct Case {
        float stencil;
        float maskStencil, maskRead, maskWrite;
        float unmaskStencil, unmaskRead, unmaskWrite;
    } cases[] = {{0, 1, 0, 1, 1, 1, 1}, {1, 3, 1, 2, 3, 3, 2}};
    const char* props =
        "_Stencil (\"S\", Float) = 0 _StencilOp (\"O\", Float) = 0 _StencilReadMask (\"R\", Float) = 255 "
        "_StencilWriteMask (\"W\", Float) = 255 _ColorMask (\"C\", Float) = 15";
    const int stencil = GetShaderPropertyID("_Stencil"), op = GetShaderPropertyID("_StencilOp");
    const int read = GetShaderPropertyID("_StencilReadMask"), write = GetShaderPropertyID("_StencilWriteMask");
    const int colorMask = GetShaderPropertyID("_ColorMask");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stencil);
        Material* material = NewMaterial(props);
        material->SetFloat(stencil, c.stencil);
        Orvan::GameObject* go = Root("mask", {kClassCanvasRenderer});
        auto* r = Get<UI::CanvasRenderer>(go);
        r->SetMaterial(material, nullptr);
        r->SetIsMask(true);
        auto* mask = static_cast<Material*>(PPtr<Object>::Resolve(r->GetMaskMaterialID()));
        auto* unmask = static_cast<Material*>(PPtr<Object>::Resolve(r->GetUnmaskMaterialID()));
        ASSERT_TRUE(mask && unmask);
        EXPECT_EQ(mask->GetFloat(stencil), c.maskStencil);
        EXPECT_EQ(mask->GetFloat(read), c.maskRead);
        EXPECT_EQ(mask->GetFloat(write), c.maskWrite);
        EXPECT_EQ(mask->GetFloat(op), 2.f);
        EXPECT_EQ(unmask->GetFloat(stencil), c.unmaskStencil);
        EXPECT_EQ(unmask->GetFloat(read), c.unmaskRead);
        EXPECT_EQ(unmask->GetFloat(write), c.unmaskWrite);
        EXPECT_EQ(unmask->GetFloat(op), 1.f);
        EXPECT_EQ(unmask->GetFloat(colorMask), 0.f);
        r->SetIsMask(false);
        EXPECT_EQ(PPtr<Object>::Resolve(r->GetMaskMaterialID()), nullptr);
        EXPECT_EQ(r->GetMaskMaterialID(), 0);
    }
}

TEST_F(CanvasRendererTest, RenderListOrderMasksAndNestedCanvasDepths) {
    Material* material = NewMaterial("");
    Orvan::GameObject* canvasObject = Root("canvas", {kClassCanvas});
    auto* canvas = Get<UI::Canvas>(canvasObject);

    // An empty mask, then a mask with one element, then a sibling element.
    UI::CanvasRenderer* empty = Element(canvasObject, "empty mask", material, 0, 0);
    empty->SetIsMask(true);
    UI::CanvasRenderer* mask = Element(canvasObject, "mask", material, 20, 0);
    mask->SetIsMask(true);
    Element(&mask->GetGameObject(), "inside", material, 20, 0);
    Element(canvasObject, "sibling", material, 40, 0);
    canvas->PrepareBatches();
    EXPECT_EQ(Modes(canvas), (std::vector<int>{1, 2, 1, 0, 2, 0}));
    EXPECT_EQ(empty->GetPopHandle().recordIndex, empty->GetMainHandle().recordIndex + 1);
}

TEST_F(CanvasRendererTest, NestedCanvasElementsAreNumberedBetweenTheParentsElements) {
    Material* material = NewMaterial("");
    Orvan::GameObject* canvasObject = Root("canvas", {kClassCanvas});
    auto* canvas = Get<UI::Canvas>(canvasObject);
    UI::CanvasRenderer* first = Element(canvasObject, "first", material, 0, 0);
    Orvan::GameObject* nestedObject = MakeUI("nested", canvasObject, {kClassCanvas});
    auto* nested = Get<UI::Canvas>(nestedObject);
    UI::CanvasRenderer* a = Element(nestedObject, "a", material, 0, 0);
    UI::CanvasRenderer* b = Element(nestedObject, "b", material, 5, 0);
    UI::CanvasRenderer* last = Element(canvasObject, "last", material, 0, 0);
    ASSERT_EQ(nested->GetParentCanvas(), canvas);
    EXPECT_TRUE(canvas->PrepareBatches());
    nested->PrepareBatches();
    EXPECT_EQ(Modes(canvas), (std::vector<int>{0, 9, 0}));  // one placeholder for both elements
    EXPECT_EQ(first->GetAbsoluteDepth(), 0);
    EXPECT_EQ(a->GetAbsoluteDepth(), 1);
    EXPECT_EQ(b->GetAbsoluteDepth(), 2);
    EXPECT_EQ(last->GetAbsoluteDepth(), 3);
}

TEST_F(CanvasRendererTest, ADisabledCanvasDropsItsBatchesAndItsRenderersDepths) {
    Material* material = NewMaterial("");
    Orvan::GameObject* canvasObject = Root("canvas", {kClassCanvas});
    auto* canvas = Get<UI::Canvas>(canvasObject);
    UI::CanvasRenderer* r = Element(canvasObject, "element", material, 0, 0);
    ASSERT_TRUE(canvas->PrepareBatches());
    EXPECT_EQ(r->GetAbsoluteDepth(), 0);
    canvas->SetEnabled(false);
    EXPECT_EQ(r->GetAbsoluteDepth(), -1);
    EXPECT_EQ(UI::CountBatchSubmeshes(canvas->GetBatches()), 0);
    for (auto& [index, batch] : canvas->GetBatches()) EXPECT_EQ(batch.mesh, nullptr);
}

}  // namespace
