// The renderers' custom animation bindings: material slots, shader
// properties written into the renderer's own block, and blend-shape weights.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/AnimationBinding.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Graphics/SkinnedMeshRenderer.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace {

const IAnimationBinding& Binding(int type) {
    const IAnimationBinding* binding = GetAnimationBindingRegistry().GetBinding(type);
    EXPECT_NE(nullptr, binding);
    return *binding;
}

TEST(AnimationBindings, RegisteredForTheirClasses) {
    const auto& pairs = GetAnimationBindingRegistry().GetRegistrations();
    for (const std::pair<int, int> pair : {std::pair{kClassRenderer, 21}, {kClassRenderer, 22},
                                           {kClassSkinnedMeshRenderer, 20}, {kClassSpriteRenderer, 23}})
        EXPECT_NE(pairs.end(), std::find(pairs.begin(), pairs.end(), pair)) << pair.first << "/" << pair.second;
}

TEST(AnimationBindings, MaterialSlotsBindOnObjectReferenceCurvesOnly) {
    const IAnimationBinding& slots = Binding(kBindingRendererMaterialSlot);
    struct Case {
        const char* path;
        bool pptr, binds;
        uint32_t slot;
    };
    const Case cases[] = {
        {"m_Materials.Array.data[2]", true, true, 2},
        {"m_Materials.Array.data[2]", false, false, 0},
        {"m_Materials.Array.data[-1]", true, false, 0},
        {"m_Materials.Array.data[3", true, false, 0},
        {"m_Other.Array.data[1]", true, false, 0},
    };
    for (const Case& c : cases) {
        GenericBinding key;
        EXPECT_EQ(c.binds, slots.GenerateBinding(c.path, c.pptr, key)) << c.path;
        if (c.binds) {
            EXPECT_EQ(c.slot, key.attribute) << c.path;
        }
    }

    auto* renderer = CoreTest::CreateObject<MeshRenderer>();
    renderer->SetMaterialCount(2);
    GenericBinding key;
    BoundCurve curve;
    curve.target = renderer;
    ASSERT_TRUE(slots.GenerateBinding("m_Materials.Array.data[2]", true, key));
    EXPECT_EQ(21, slots.BindValue(*renderer, key, curve));
    slots.SetPPtrValue(curve, 1234);
    EXPECT_EQ(0, renderer->GetMaterial(0).GetInstanceID());
    EXPECT_EQ(0, renderer->GetMaterial(1).GetInstanceID());
    EXPECT_EQ(0, slots.GetPPtrValue(curve));
    curve.boundIndex = 1;
    slots.SetPPtrValue(curve, 1234);
    EXPECT_EQ(1234, slots.GetPPtrValue(curve));
    DestroySingleObject(renderer);
}

TEST(AnimationBindings, ShaderPropertyAttributes) {
    const IAnimationBinding& properties = Binding(kBindingRendererMaterialProperty);
    struct Case {
        const char* attribute;
        bool binds;
        uint32_t kind, component;
        const char* name;
    };
    const Case cases[] = {
        {"material._Color.a", true, 1, 3, "_Color"},
        {"material._MainTex_ST.z", true, 0, 2, "_MainTex_ST"},
        {"material._Glossiness", true, 2, 0, "_Glossiness"},
        {"material._Color.alpha", false, 0, 0, ""},
        {"material._Color.q", false, 0, 0, ""},
        {"_Color.r", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        GenericBinding key;
        ASSERT_EQ(c.binds, properties.GenerateBinding(c.attribute, false, key)) << c.attribute;
        if (!c.binds) continue;
        EXPECT_EQ(c.kind, key.attribute >> 30) << c.attribute;
        EXPECT_EQ(c.component, (key.attribute >> 28) & 3u) << c.attribute;
        EXPECT_EQ(FastPropertyName::HashName(c.name) & 0x0FFFFFFFu, key.attribute & 0x0FFFFFFFu) << c.attribute;
    }
    GenericBinding key;
    EXPECT_FALSE(properties.GenerateBinding("material._Color.r", true, key));
}

TEST(AnimationBindings, AnimatedColoursLiveInEachRenderersOwnBlock) {
    const IAnimationBinding& properties = Binding(kBindingRendererMaterialProperty);
    auto* a = CoreTest::CreateObject<MeshRenderer>();
    auto* b = CoreTest::CreateObject<MeshRenderer>();
    auto bind = [&](Renderer* target, const char* attribute) {
        GenericBinding key;
        EXPECT_TRUE(properties.GenerateBinding(attribute, false, key));
        BoundCurve curve;
        curve.target = target;
        EXPECT_EQ(IAnimationBinding::kBoundFloat, properties.BindValue(*target, key, curve));
        return curve;
    };
    const BoundCurve red = bind(a, "material._Color.r");
    const BoundCurve green = bind(a, "material._Color.g");
    EXPECT_EQ(nullptr, a->GetCustomProperties());
    properties.SetFloatValue(red, 0.25f);
    ASSERT_NE(nullptr, a->GetCustomProperties());
    EXPECT_EQ(1u, a->GetCustomProperties()->GetProperties().size());
    EXPECT_FLOAT_EQ(0.25f, properties.GetFloatValue(red));
    EXPECT_FLOAT_EQ(0.f, properties.GetFloatValue(green));
    EXPECT_NE(0u, a->GetCustomPropertiesHash());

    const BoundCurve otherRed = bind(b, "material._Color.r");
    properties.SetFloatValue(otherRed, 0.75f);
    EXPECT_FLOAT_EQ(0.25f, properties.GetFloatValue(red));
    EXPECT_FLOAT_EQ(0.75f, properties.GetFloatValue(otherRed));

    const BoundCurve gloss = bind(a, "material._Glossiness");
    properties.SetFloatValue(gloss, 0.5f);
    EXPECT_FLOAT_EQ(0.5f, properties.GetFloatValue(gloss));
    DestroySingleObject(a);
    DestroySingleObject(b);
}

TEST(AnimationBindings, BlendShapeCurvesKeyTheChannelNameHash) {
    const IAnimationBinding& shapes = Binding(kBindingBlendShape);
    GenericBinding key;
    ASSERT_TRUE(shapes.GenerateBinding("blendShape.Smile", false, key));
    EXPECT_EQ(0xC34B2C0Bu, key.attribute);
    EXPECT_FALSE(shapes.GenerateBinding("blendShape.Smile", true, key));
    EXPECT_FALSE(shapes.GenerateBinding("blendshape.Smile", false, key));
    GenericBinding empty;
    ASSERT_TRUE(shapes.GenerateBinding("blendShape.", false, empty));
    EXPECT_EQ(0u, empty.attribute);

    auto* mesh = CoreTest::CreateObject<Mesh>();
    for (int c = 0; c < 7; ++c) {
        const std::string name = c == 4 ? "Smile" : "c" + std::to_string(c);
        mesh->GetBlendShapeData().channels.push_back(MeshBlendShapeChannel{name, AnimationNameHash(name), 0, 1});
    }
    auto* renderer = CoreTest::CreateObject<SkinnedMeshRenderer>();
    renderer->SetMesh(PPtr<Mesh>(mesh));
    BoundCurve curve;
    curve.target = renderer;
    EXPECT_EQ(IAnimationBinding::kBoundFloat, shapes.BindValue(*renderer, key, curve));
    EXPECT_EQ(4, curve.boundIndex);
    EXPECT_EQ(-1, shapes.BindValue(*renderer, empty, curve));
    shapes.SetFloatValue(curve, 30.f);
    EXPECT_FLOAT_EQ(30.f, renderer->GetBlendShapeWeight(4));
    EXPECT_FLOAT_EQ(30.f, shapes.GetFloatValue(curve));

    struct PathCase {
        const char* path;
        const char* attribute;
    };
    const PathCase paths[] = {
        {"m_BlendShapeWeights.Array.data[4]", "blendShape.Smile"},
        {"m_BlendShapeWeights.Array.data[7]", ""},
        {"m_BlendShapeWeights.Array.data[-1]", "blendShape."},
        {"m_BlendShapeWeights.Array.data[ 2]", "blendShape.c2"},
        {"m_Other.Array.data[2]", ""},
    };
    for (const PathCase& p : paths) EXPECT_EQ(p.attribute, shapes.SerializedPropertyPathToCurveAttribute(*renderer, p.path)) << p.path;
    EXPECT_EQ("m_BlendShapeWeights.Array.data[3]", shapes.CurveAttributeToSerializedPath(3));
    DestroySingleObject(renderer);
    DestroySingleObject(mesh);
}

}  // namespace
