// Masks: the stencil depth of the graphics below, the shared stencil copies,
// the mask's own colour-write copy; and the vertex effects.
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "UI/Core/Mask.h"
#include "UI/Core/MaskableGraphic.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;

namespace uilib {
namespace {

float Property(const sr::Ref<Material>& material, const char* name) { return material->GetFloat(sr::Str(name)); }
int HideFlagsOf(const sr::Ref<Material>& material) { return ScriptingObjectGetCachedPtr(material.get())->GetHideFlags(); }

class Masks : public UILibraryTest {
protected:
    // canvas > outer (graphic, mask) > inner (graphic, mask) > a, b
    void SetUp() override {
        UILibraryTest::SetUp();
        canvas = MakeCanvas("canvas");
        outer = Make("outer", canvas);
        inner = Make("inner", outer);
        a = Make("a", inner);
        b = Make("b", inner);
        for (const sr::Ref<GameObject>& go : {outer, inner}) {
            Add<TestGraphic>(go);
            masks.push_back(Add<Mask>(go));
        }
        graphicA = Add<TestGraphic>(a);
        graphicB = Add<TestGraphic>(b);
        WillRender();
    }
    sr::Ref<GameObject> canvas, outer, inner, a, b;
    std::vector<sr::Ref<Mask>> masks;
    sr::Ref<TestGraphic> graphicA, graphicB;
};

TEST_F(Masks, TwoEnabledMasksAboveGiveTheSharedCopyForStencilThree) {
    sr::Ref<Material> copy = graphicA->get_material();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), Graphic::get_defaultGraphicMaterial().get());
    EXPECT_EQ(graphicA->StencilValue(), 2);
    EXPECT_EQ(Property(copy, "_Stencil"), 3);
    EXPECT_EQ(Property(copy, "_StencilComp"), 3);
    EXPECT_EQ(HideFlagsOf(copy), 13);
    EXPECT_EQ(graphicB->get_material().get(), copy.get());
    EXPECT_EQ(StencilMaterial::CountOf(copy), 2);
    const int32_t entries = StencilMaterial::EntryCount();  // the inner mask's graphic holds depth 1's
    graphicA->set_enabled(false);
    EXPECT_EQ(StencilMaterial::CountOf(copy), 1);
    graphicB->set_enabled(false);
    EXPECT_EQ(StencilMaterial::CountOf(copy), 0);
    EXPECT_EQ(StencilMaterial::EntryCount(), entries - 1);
}

TEST_F(Masks, OnlyEnabledMasksCountAndAnUnmaskableGraphicKeepsItsBaseMaterial) {
    const sr::Ref<Material> base = Graphic::get_defaultGraphicMaterial();
    for (const sr::Ref<Mask>& mask : masks) mask->set_enabled(false);
    EXPECT_EQ(graphicA->get_material().get(), base.get());
    EXPECT_EQ(graphicA->StencilValue(), 0);

    masks[0]->set_enabled(true);
    masks[1]->set_enabled(true);
    graphicB->set_maskable(false);
    EXPECT_EQ(graphicB->get_material().get(), base.get());
    EXPECT_EQ(graphicB->StencilValue(), 2);  // still counted
}

TEST_F(Masks, TheMasksOwnGraphicDrawsThroughACopyThatMayWriteNoColour) {
    sr::Ref<Graphic> own = outer->GetComponent<TestGraphic>();
    sr::Ref<Material> shown = own->get_materialForRendering();
    EXPECT_EQ(Property(shown, "_ColorMask"), 15);
    masks[0]->set_showMaskGraphic(false);
    sr::Ref<Material> hidden = own->get_materialForRendering();
    EXPECT_EQ(Property(hidden, "_ColorMask"), 0);
    EXPECT_EQ(HideFlagsOf(hidden), 13);
    EXPECT_TRUE(masks[0]->MaskEnabled());
    EXPECT_EQ(Property(graphicA->get_material(), "_Stencil"), 3);  // still clipped
}

class Effects : public UILibraryTest {
protected:
    void SetUp() override {
        UILibraryTest::SetUp();
        element = Make("element", MakeCanvas("canvas"));
        SetSize(element, 10, 10);
        Add<TestGraphic>(element);
        quad = VertexList::New();
        for (int i = 0; i < 4; ++i) {
            UIVertex v = UIVertex::simpleVertex();
            v.position = Vector3(float(i), float(10 * i), 0);
            quad->Add(v);
        }
    }
    void ExpectBlock(int32_t start, float dx, float dy, bool copy) {
        for (int32_t i = 0; i < 4; ++i) {
            const UIVertex& v = (*quad)[start + i];
            EXPECT_EQ(v.position.x, float(i) + dx) << start + i;
            EXPECT_EQ(v.position.y, float(10 * i) + dy) << start + i;
            EXPECT_EQ(v.color.a, copy ? 127 : 255) << start + i;  // 0.5 truncated
        }
    }
    sr::Ref<GameObject> element;
    sr::Ref<VertexList> quad;
};

TEST_F(Effects, AShadowPutsItsOffsetCopyFirst) {
    sr::Ref<Shadow> shadow = Add<Shadow>(element);
    shadow->set_effectDistance(Vector2(3, -2));
    shadow->ModifyVertices(*quad);
    ASSERT_EQ(quad->Count(), 8);
    ExpectBlock(0, 3, -2, true);
    ExpectBlock(4, 0, 0, false);
    EXPECT_EQ((*quad)[0].color.r, 0);
}

TEST_F(Effects, AnOutlineMakesFourCopiesThenTheUntouchedQuad) {
    sr::Ref<Outline> outline = Add<Outline>(element);
    outline->set_effectDistance(Vector2(3, -2));
    outline->ModifyVertices(*quad);
    ASSERT_EQ(quad->Count(), 20);
    ExpectBlock(0, 3, -2, true);
    ExpectBlock(4, 3, 2, true);
    ExpectBlock(8, -3, -2, true);
    ExpectBlock(12, -3, 2, true);
    ExpectBlock(16, 0, 0, false);
}

TEST_F(Effects, GraphicAlphaScalesTheEffectAlphaAndDistancesAreClamped) {
    sr::Ref<Shadow> shadow = Add<Shadow>(element);
    for (auto [vertexAlpha, expected] : {std::pair{255, 128}, std::pair{100, 50}}) {
        sr::Ref<VertexList> one = VertexList::New();
        UIVertex v = UIVertex::simpleVertex();
        v.color.a = uint8_t(vertexAlpha);
        one->Add(v);
        shadow->ApplyShadow(*one, Color32(0, 0, 0, 128), 0, 1, 0, 0);
        EXPECT_EQ((*one)[0].color.a, expected) << vertexAlpha;
    }
    shadow->set_effectDistance(Vector2(1000, -2));
    EXPECT_EQ(shadow->get_effectDistance().x, 600);
    EXPECT_EQ(shadow->get_effectDistance().y, -2);
}

TEST_F(Effects, EffectsRunInComponentOrderOnTheGraphicsVertices) {
    Add<Shadow>(element);
    Add<PositionAsUV1>(element);
    Add<VertexSpy>(element);
    WillRender();
    const std::vector<UIVertex>& seen = VertexSpy::Seen();
    ASSERT_EQ(seen.size(), 8u);
    for (const UIVertex& v : seen) {
        EXPECT_EQ(v.uv1.x, v.position.x);
        EXPECT_EQ(v.uv1.y, v.position.y);
    }
    EXPECT_EQ(seen[0].position.x, seen[4].position.x + 1);  // the default distance (1, -1)
}

}  // namespace
}  // namespace uilib
