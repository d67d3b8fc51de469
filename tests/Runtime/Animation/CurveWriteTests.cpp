#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Animation/CurveBindings.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Graphics/SkinnedMeshRenderer.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace {

// Binds the keys under a root with children "Door" (a game object) and
// "Face" (a skinned mesh renderer whose mesh has the channels "Smile" and
// "Blink"), "Sign" (a mesh renderer without materials).
struct WriteRig {
    Orvan::GameObject* root = CoreTest::NewGameObject("Root");
    Orvan::GameObject* door = CoreTest::NewGameObject("Door");
    Orvan::GameObject* face = CoreTest::NewGameObject("Face");
    Orvan::GameObject* sign = CoreTest::NewGameObject("Sign");
    Mesh* mesh = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
    std::vector<LegacyBoundCurve> curves;

    WriteRig() {
        for (Orvan::GameObject* child : {door, face, sign}) CoreTest::Attach(child, root);
        mesh = NewObjectWithLabel<Mesh>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject, kCreateObjectDefault);
        Object::AssignNewInstanceID(mesh);
        for (const char* name : {"Smile", "Blink"}) {
            MeshBlendShapeChannel channel;
            channel.name = name;
            mesh->GetBlendShapeData().channels.push_back(channel);
        }
        skin = NewObjectWithLabel<SkinnedMeshRenderer>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject,
                                                       kCreateObjectDefault);
        Object::AssignNewInstanceID(skin);
        face->AddComponentInternal(skin);
        skin->SetMesh(PPtr<Mesh>(mesh));
        auto* renderer = NewObjectWithLabel<MeshRenderer>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject,
                                                          kCreateObjectDefault);
        Object::AssignNewInstanceID(renderer);
        sign->AddComponentInternal(renderer);
    }
    ~WriteRig() {
        CoreTest::DestroyHierarchy(root);
        DestroySingleObject(mesh);
    }
    void Bind(std::vector<CurveKey> keys) {
        CurveKeySet set;
        for (CurveKey& key : keys) AddCurveKey(set, key);
        std::vector<Transform*> transforms;
        uint32_t mask = 0;
        BuildBoundCurves(GetTypeTreeCache(), set, CoreTest::TransformOf(root), curves, transforms, mask);
    }
};

}  // namespace

TEST(CurveWrites, ActiveStateFollowsTheBooleanOfTheValue) {
    WriteRig rig;
    rig.Bind({{"Door", 1, "m_IsActive", nullptr, 0}});
    ASSERT_EQ(rig.curves[0].boundType, kBoundActiveState);
    EXPECT_TRUE(SetBoundCurveFloat(rig.curves[0], 0.0005f));
    EXPECT_FALSE(rig.door->IsSelfActive());
    EXPECT_TRUE(SetBoundCurveFloat(rig.curves[0], -0.002f));
    EXPECT_TRUE(rig.door->IsSelfActive());
}

TEST(CurveWrites, BlendShapeChannelsBindByNameAndTakeTheirWeights) {
    WriteRig rig;
    rig.Bind({{"Face", 137, "blendShape.Blink", nullptr, 0},
              {"Face", 137, "blendShape.Frown", nullptr, 0},
              {"Sign", 21, "_Color.a", nullptr, 0}});
    ASSERT_EQ(rig.curves[0].boundType, (1 << 4) | kBoundBlendShape);
    EXPECT_EQ(rig.curves[0].target, rig.skin);
    // No such channel: the field rule finds nothing either.
    EXPECT_EQ(rig.curves[1].boundType, kBoundUnbound);
    EXPECT_TRUE(SetBoundCurveFloat(rig.curves[0], 40.0f));
    EXPECT_FLOAT_EQ(rig.skin->GetBlendShapeWeight(1), 40.0f);
    EXPECT_FLOAT_EQ(rig.skin->GetBlendShapeWeight(0), 0.0f);
    // A material slot beyond the renderer's materials is not written.
    ASSERT_EQ(rig.curves[2].boundType & 0xF, kBoundMaterialVectorComponent);
    EXPECT_FALSE(SetBoundCurveFloat(rig.curves[2], 0.5f));
}
