// How the rendering core joins the engine: its classes, the render manager
// made by the graphics settings class, the graphics settings' stored form,
// and the player's render step.
#include <gtest/gtest.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/Lighting/LightList.h"
#include "Runtime/Camera/Lighting/LightProbes.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Misc/RenderingServices.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/IntermediateRenderer.h"
#include "Runtime/Player/PlayerLoop.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Camera/TransferTestSupport.h"

namespace {

using namespace cameratest;

TEST(RenderingCoreClasses, AreImplementedAndRegistered) {
    for (int id : {kClassCamera, kClassGraphicsSettings, kClassRenderSettings, kClassLightProbes,
                   kClassRenderTexture, kClassTexture2D, kClassMesh}) {
        EXPECT_NE(GetClassImplementation(id), nullptr) << id;
        const ClassTableEntry* row = FindClassTableEntry(id);
        ASSERT_NE(row, nullptr) << id;
        Object* object = Object::CreateByClassID(id);
        ASSERT_NE(object, nullptr) << id;
        EXPECT_EQ(object->GetClassID(), id);
        DestroySingleObject(object);
    }
}

TEST(RenderingCoreClasses, StartUpMadeTheRenderManagerTheLightListAndTheBuiltinTextures) {
    EXPECT_NE(FindRenderManager(), nullptr);
    EXPECT_NE(GetLightList(), nullptr);
    ASSERT_NE(GetLightAttenuationTexture(), nullptr);
    EXPECT_EQ(GetLightAttenuationTexture()->GetDataWidth(), 1024);
    EXPECT_EQ(GetLightAttenuationTexture()->GetHideFlags(), 13);
    ASSERT_NE(GetHaloFalloffTexture(), nullptr);
    EXPECT_NE(GetMeshIntermediateRendererPool(), nullptr);
    // The screenshot code reaches the cameras through the render manager.
    EXPECT_EQ(GetRenderingServices().GetWindowRect().width, GetRenderManager().GetWindowRect().width);
}

TEST(GraphicsSettings, TheShaderListRoundTrips) {
    auto* settings = static_cast<GraphicsSettings*>(Object::CreateByClassID(kClassGraphicsSettings));
    const Bytes empty = Write(*settings);
    EXPECT_EQ(empty, (Bytes{0, 0, 0, 0}));
    settings->GetAlwaysIncludedShadersForWriting().push_back(PPtr<Shader>(-40));
    settings->GetAlwaysIncludedShadersForWriting().push_back(PPtr<Shader>(0));  // a shader missing from the data
    const Bytes bytes = Write(*settings);
    auto* copy = static_cast<GraphicsSettings*>(Object::CreateByClassID(kClassGraphicsSettings));
    EXPECT_EQ(Read(*copy, bytes), bytes.size());
    ASSERT_EQ(copy->GetAlwaysIncludedShaders().size(), 2u);
    EXPECT_EQ(copy->GetAlwaysIncludedShaders()[0].GetInstanceID(), -40);
    EXPECT_EQ(copy->GetAlwaysIncludedShaders()[1].GetInstanceID(), 0);
    EXPECT_EQ(RemappedReferences(*settings), (std::vector<int>{-40, 0}));

    const TypeTree tree = TreeOf(*settings);
    EXPECT_EQ(tree.m_Version, 2);
    EXPECT_EQ(ChildFields(tree), (std::vector<std::string>{"m_AlwaysIncludedShaders:vector"}));
    const TypeTree& array = FindChild(tree, "m_AlwaysIncludedShaders")->m_Children.front();
    EXPECT_EQ(FindChild(array, "data")->m_Type, "PPtr<Shader>");
    DestroySingleObject(copy);
    DestroySingleObject(settings);
}

TEST(PlayerRenderStep, ReachesTheCamerasInFilingOrderAndEndsTheFrame) {
    DeviceScope scope;
    Camera* second = NewCamera("Second", 2.f);
    Camera* first = NewCamera("First", 1.f);
    Camera* offscreen = NewCamera("Offscreen", 9.f);
    auto* texture = static_cast<RenderTexture*>(Object::CreateByClassID(kClassRenderTexture));
    offscreen->SetTargetTexture(texture);
    Matrix4x4f identity;
    identity.SetIdentity();
    DrawMeshIntermediate(identity, nullptr, PPtr<Material>(), 0, true, true, 0, nullptr);

    FrameRecord record;
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(record.Rendered(), (std::vector<int>{offscreen->GetInstanceID(), first->GetInstanceID(),
                                                   second->GetInstanceID()}));
    EXPECT_EQ(GetCullingScene().GetGlobalIntermediateRenderers().GetCount(), 0);

    DestroyCamera(first);
    DestroyCamera(second);
    DestroyCamera(offscreen);
    DestroySingleObject(texture);
}

}  // namespace
