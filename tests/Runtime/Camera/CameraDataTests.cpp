// The camera's stored form: defaults, consistency, type tree, streams and
// the references it remaps.
#include <gtest/gtest.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Camera/TransferTestSupport.h"

namespace {

using namespace cameratest;

class CameraData : public ::testing::Test {
protected:
    DeviceScope scope;
};

TEST_F(CameraData, ResetGivesTheDefaults) {
    Camera* camera = NewCamera("Main");
    EXPECT_EQ(camera->GetNormalizedViewportRect(), Rectf(0.f, 0.f, 1.f, 1.f));
    EXPECT_FLOAT_EQ(camera->GetNear(), 0.3f);
    EXPECT_FLOAT_EQ(camera->GetFar(), 1000.f);
    EXPECT_FLOAT_EQ(camera->GetFov(), 60.f);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 5.f);
    EXPECT_EQ(camera->GetClearFlags(), uint32_t(Camera::kClearSkybox));
    EXPECT_EQ(camera->GetRenderingPath(), -1);
    EXPECT_EQ(camera->GetBackgroundColor(), ColorRGBAf(49.f / 255.f, 77.f / 255.f, 121.f / 255.f, 5.f / 255.f));
    EXPECT_FLOAT_EQ(camera->GetStereoSeparation(), 0.022f);
    EXPECT_FLOAT_EQ(camera->GetStereoConvergence(), 10.f);
    EXPECT_TRUE(camera->GetOcclusionCulling());
    EXPECT_EQ(camera->GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(camera->GetEventMask(), 0xFFFFFFFFu);
    DestroyCamera(camera);
}

TEST_F(CameraData, CheckConsistencyRepairsLoadedValues) {
    struct Case {
        bool orthographic;
        float nearIn, farIn;
        int pathIn;
        float nearOut, farOut;
        int pathOut;
    };
    const Case cases[] = {
        {false, 0.f, 100.f, 1, 0.01f, 100.f, 1},
        {false, 0.01f, 0.005f, 0, 0.01f, 0.02f, 0},
        {false, 0.3f, 1000.f, 7, 0.3f, 1000.f, 2},
        {false, 0.3f, 1000.f, -5, 0.3f, 1000.f, -1},
        {true, -1.f, -2.f, 2, -1.f, -0.99f, 2},  // an orthographic near plane may be negative
    };
    Camera* camera = NewCamera("Main");
    for (const Case& c : cases) {
        camera->SetOrthographic(c.orthographic);
        camera->SetNear(c.nearIn);
        camera->SetFar(c.farIn);
        camera->SetRenderingPath(c.pathIn);
        camera->CheckConsistency();
        EXPECT_FLOAT_EQ(camera->GetNear(), c.nearOut);
        EXPECT_FLOAT_EQ(camera->GetFar(), c.farOut);
        EXPECT_EQ(camera->GetRenderingPath(), c.pathOut);
    }
    DestroyCamera(camera);
}

TEST_F(CameraData, TypeTreeHasTheStoredOrderFlagsAndVersion) {
    Camera* camera = NewCamera("Main");
    const TypeTree tree = TreeOf(*camera);
    EXPECT_EQ(tree.m_Type, "Camera");
    EXPECT_EQ(tree.m_Version, 2);
    const std::vector<std::string> expected = {
        "m_Enabled:UInt8",
        "m_ClearFlags:unsigned int",
        "m_BackGroundColor:ColorRGBA",
        "m_NormalizedViewPortRect:Rectf",
        "near clip plane:float",
        "far clip plane:float",
        "field of view:float",
        "orthographic:bool",
        "orthographic size:float",
        "m_Depth:float",
        "m_CullingMask:BitField",
        "m_RenderingPath:int",
        "m_TargetTexture:PPtr<RenderTexture>",
        "m_TargetDisplay:unsigned int",
        "m_HDR:bool",
        "m_OcclusionCulling:bool",
        "m_StereoConvergence:float",
        "m_StereoSeparation:float",
    };
    EXPECT_EQ(ChildFields(tree), expected);

    struct Flag {
        const char* field;
        int metaFlags;
    };
    for (const Flag& f : {Flag{"m_ClearFlags", 0x800}, Flag{"m_BackGroundColor", 0x800}, Flag{"field of view", 0x800},
                          Flag{"near clip plane", 0}, Flag{"m_Depth", 0}, Flag{"m_HDR", 0}}) {
        const TypeTree* node = FindChild(tree, f.field);
        ASSERT_NE(node, nullptr) << f.field;
        EXPECT_EQ(node->m_MetaFlag & 0xFFFF, f.metaFlags) << f.field;
    }
    const TypeTree* rect = FindChild(tree, "m_NormalizedViewPortRect");
    EXPECT_EQ(rect->m_Version, 2);
    EXPECT_EQ(ChildFields(*rect), (std::vector<std::string>{"x:float", "y:float", "width:float", "height:float"}));
    const TypeTree* mask = FindChild(tree, "m_CullingMask");
    EXPECT_EQ(mask->m_Version, 2);
    ASSERT_EQ(mask->m_Children.size(), 1u);
    EXPECT_EQ(mask->m_Children.front().m_Name, "m_Bits");
    EXPECT_EQ(mask->m_Children.front().m_MetaFlag, 0x400001);
    // Padding after the two bool groups.
    EXPECT_NE(FindChild(tree, "orthographic")->m_MetaFlag & kMetaFlagAlignBytes, 0);
    EXPECT_NE(FindChild(tree, "m_OcclusionCulling")->m_MetaFlag & kMetaFlagAlignBytes, 0);
    DestroyCamera(camera);
}

TEST_F(CameraData, EveryStoredFieldRoundTripsAndTheEventMaskIsNotStored) {
    Camera* source = NewCamera("Source");
    auto* target = static_cast<RenderTexture*>(Object::CreateByClassID(kClassRenderTexture));
    source->SetClearFlags(Camera::kClearDepthOnly);
    source->SetBackgroundColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    source->SetNormalizedViewportRect(Rectf(0.1f, 0.2f, 0.3f, 0.4f));
    source->SetNear(0.7f);
    source->SetFar(77.f);
    source->SetFov(33.f);
    source->SetOrthographic(true);
    source->SetOrthographicSize(9.f);
    source->SetDepth(-4.f);
    source->SetCullingMask(0x1234);
    source->SetRenderingPath(2);
    source->SetTargetTexture(target);
    source->SetTargetDisplay(3);
    source->SetHDR(true);
    source->SetOcclusionCulling(false);
    source->SetStereoConvergence(12.f);
    source->SetStereoSeparation(0.05f);
    source->SetEventMask(0x0F);
    const Bytes bytes = Write(*source);

    auto* copy = static_cast<Camera*>(Object::CreateByClassID(kClassCamera));
    EXPECT_EQ(Read(*copy, bytes), bytes.size());
    EXPECT_EQ(copy->GetClearFlags(), uint32_t(Camera::kClearDepthOnly));
    EXPECT_EQ(copy->GetBackgroundColor(), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(copy->GetNormalizedViewportRect(), Rectf(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(copy->GetNear(), 0.7f);
    EXPECT_EQ(copy->GetFar(), 77.f);
    EXPECT_EQ(copy->GetFov(), 33.f);
    EXPECT_TRUE(copy->GetOrthographic());
    EXPECT_EQ(copy->GetOrthographicSize(), 9.f);
    EXPECT_EQ(copy->GetDepth(), -4.f);
    EXPECT_EQ(copy->GetCullingMask(), 0x1234u);
    EXPECT_EQ(copy->GetRenderingPath(), 2);
    EXPECT_EQ(copy->GetTargetTexturePPtr().GetInstanceID(), target->GetInstanceID());
    EXPECT_EQ(copy->GetTargetDisplay(), 3u);
    EXPECT_TRUE(copy->GetHDR());
    EXPECT_FALSE(copy->GetOcclusionCulling());
    EXPECT_EQ(copy->GetStereoConvergence(), 12.f);
    EXPECT_EQ(copy->GetStereoSeparation(), 0.05f);
    EXPECT_EQ(copy->GetEventMask(), 0xFFFFFFFFu);
    EXPECT_EQ(Write(*copy), bytes);

    DestroySingleObject(copy);
    DestroyCamera(source);
    DestroySingleObject(target);
}

TEST_F(CameraData, RemapVisitsTheGameObjectThenTheTargetTextureOnly) {
    Camera* camera = NewCamera("Main");
    auto* target = static_cast<RenderTexture*>(Object::CreateByClassID(kClassRenderTexture));
    camera->SetTargetTexture(target);
    EXPECT_EQ(RemappedReferences(*camera),
              (std::vector<int>{camera->GetGameObjectPtr()->GetInstanceID(), target->GetInstanceID()}));
    camera->SetTargetTexture(nullptr);
    DestroyCamera(camera);
    DestroySingleObject(target);
}

TEST(CameraClass, OlderFieldNamesAreRegistered) {
    const FieldRenameSet* ortho = GetFieldRenames("Camera", "orthographic");
    ASSERT_NE(ortho, nullptr);
    EXPECT_EQ(ortho->count("is ortho graphic"), 1u);
    const FieldRenameSet* ambient = GetFieldRenames("RenderSettings", "m_AmbientLight");
    ASSERT_NE(ambient, nullptr);
    EXPECT_EQ(ambient->count("m_Ambient"), 1u);
}

}  // namespace
