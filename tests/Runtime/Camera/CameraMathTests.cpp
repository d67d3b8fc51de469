// The camera's lazy matrices, pixel viewport, derived settings and
// coordinate conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace {

using namespace cameratest;

class CameraMath : public ::testing::Test {
protected:
    void SetUp() override {
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 1024.f, 768.f));
        camera = NewCamera("Main");
    }
    void TearDown() override { DestroyCamera(camera); }

    DeviceScope scope;
    Camera* camera = nullptr;
};

TEST_F(CameraMath, ViewportRectIsClippedToTheWindow) {
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0.5f, 1.f, 1.f));
    EXPECT_EQ(camera->GetPixelViewportRect(), Rectf(512.f, 384.f, 512.f, 384.f));
    // The aspect follows the clipped rect while implicit.
    EXPECT_FLOAT_EQ(camera->GetAspect(), 512.f / 384.f);
}

TEST_F(CameraMath, TemporaryTexturesTakeTheCurrentCamerasPixelSize) {
    GetGraphicsCaps().supportsRenderTextures = true;
    TempRenderTexturePool pool;
    GetRenderManager().SetCurrentCamera(nullptr);
    EXPECT_EQ(pool.GetTemporary(-2, -2, kDepthFormat24, kRTFormatARGB32), nullptr);
    GetRenderManager().SetCurrentCamera(camera);
    RenderTexture* half = pool.GetTemporary(-2, -2, kDepthFormat24, kRTFormatARGB32);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->GetWidth(), 512);
    EXPECT_EQ(half->GetHeight(), 384);

    // Binding the back buffer restores the window's viewport.
    ASSERT_TRUE(RenderTexture::SetActive(half));
    scope.device.ClearCalls();
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(scope.device.Filter({"SetViewport"}), (std::vector<std::string>{"SetViewport([0 0 1024 768])"}));
    GetRenderManager().SetCurrentCamera(nullptr);
    pool.ReleaseAll();
}

TEST_F(CameraMath, ScreenPointsGoBackToTheWorldPoint) {
    Transform& t = camera->GetGameObject().GetTransform();
    t.SetPosition(Vector3f(1.f, 2.f, -10.f));
    t.SetRotation(Quaternionf(0.f, 0.0871557f, 0.f, 0.9961947f));  // 10 degrees about y
    const Vector3f points[] = {{0.f, 0.f, 0.f}, {3.f, -1.f, 20.f}, {-2.f, 4.f, 5.f}};
    for (bool orthographic : {false, true}) {
        camera->SetOrthographic(orthographic);
        for (const Vector3f& p : points) {
            bool ok = false;
            const Vector3f screen = camera->WorldToScreenPoint(p, &ok);
            ASSERT_TRUE(ok);
            const Vector3f back = camera->ScreenToWorldPoint(screen);
            EXPECT_NEAR(back.x, p.x, 1e-4f) << orthographic;
            EXPECT_NEAR(back.y, p.y, 1e-4f) << orthographic;
            EXPECT_NEAR(back.z, p.z, 1e-4f) << orthographic;
        }
    }
}

TEST_F(CameraMath, PointsOnTheCameraPlaneCannotBeProjected) {
    bool ok = true;
    const Vector3f screen = camera->WorldToScreenPoint(camera->GetPosition(), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(screen, Vector3f(0.f, 0.f, 0.f));
}

TEST_F(CameraMath, SettersDirtyOnlyWhatDependsOnThem) {
    camera->GetWorldToClipMatrix();
    camera->SetFov(45.f);
    EXPECT_TRUE(camera->IsProjectionDirty());
    EXPECT_TRUE(camera->IsWorldToClipDirty());
    EXPECT_FALSE(camera->IsWorldToCameraDirty());

    camera->GetWorldToClipMatrix();
    camera->GetGameObject().GetTransform().SetPosition(Vector3f(0.f, 0.f, 5.f));
    EXPECT_TRUE(camera->IsWorldToCameraDirty());
    EXPECT_TRUE(camera->IsWorldToClipDirty());
    EXPECT_FALSE(camera->IsProjectionDirty());
    // The view looks down the transform's +z: a point ahead lies at negative camera z.
    EXPECT_FLOAT_EQ(camera->GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(0.f, 0.f, 6.f)).z, -1.f);
}

TEST_F(CameraMath, TheKeptInversesFollowEveryChangeOfTheViewAndProjection) {
    Transform& t = camera->GetGameObject().GetTransform();
    Matrix4x4f explicitView;
    explicitView.SetTranslate(Vector3f(3.f, -2.f, 7.f));
    Matrix4x4f explicitProjection;
    explicitProjection.SetOrtho(-4.f, 4.f, -3.f, 3.f, 0.5f, 40.f);
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"moved", [&] { t.SetPosition(Vector3f(4.f, 1.f, -6.f)); }},
        {"turned", [&] { t.SetRotation(Quaternionf(0.f, 0.3826834f, 0.f, 0.9238795f)); }},
        {"view set", [&] { camera->SetWorldToCameraMatrix(explicitView); }},
        {"view set again", [&] {
             explicitView.SetTranslate(Vector3f(-1.f, 0.f, 2.f));
             camera->SetWorldToCameraMatrix(explicitView);
         }},
        {"view reset", [&] { camera->ResetWorldToCameraMatrix(); }},
        {"moved after the reset", [&] { t.SetPosition(Vector3f(0.f, 9.f, 0.f)); }},
        {"field of view", [&] { camera->SetFov(35.f); }},
        {"orthographic", [&] { camera->SetOrthographic(true); }},
        {"projection set", [&] { camera->SetProjectionMatrix(explicitProjection); }},
        {"projection reset", [&] { camera->ResetProjectionMatrix(); }},
        {"near plane", [&] { camera->SetNear(0.7f); }},
    };
    for (const Case& c : cases) {
        c.apply();
        Matrix4x4f expected;
        InvertMatrix4x4General(camera->GetWorldToCameraMatrix(), expected);
        const Matrix4x4f& kept = camera->GetCameraToWorldMatrix();
        for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(kept.GetPtr()[i], expected.GetPtr()[i]) << c.change << " " << i;
        // The clip-space inverse the unprojections read: the same bits as
        // inverting the current world-to-clip matrix.
        Matrix4x4f expectedClip;
        InvertMatrix4x4General(camera->GetWorldToClipMatrix(), expectedClip);
        const Matrix4x4f& keptClip = camera->GetClipToWorldMatrix();
        for (int i = 0; i < 16; ++i) EXPECT_EQ(keptClip.GetPtr()[i], expectedClip.GetPtr()[i]) << c.change << " " << i;
    }
}

TEST_F(CameraMath, ObliqueProjectionsKeepTheCullingProjection) {
    Matrix4x4f standard;
    standard.SetPerspective(50.f, 1.5f, 0.5f, 100.f);
    camera->SetProjectionMatrix(standard);
    EXPECT_EQ(camera->GetCullingProjectionMatrix().Get(0, 0), standard.Get(0, 0));

    Matrix4x4f oblique = standard;
    oblique.Get(2, 0) = 0.25f;
    oblique.Get(0, 0) = 7.f;
    camera->SetProjectionMatrix(oblique);
    EXPECT_EQ(camera->GetProjectionMatrix().Get(0, 0), 7.f);
    EXPECT_EQ(camera->GetCullingProjectionMatrix().Get(0, 0), standard.Get(0, 0));
    // The explicit standard projection tells its own planes.
    camera->SetProjectionMatrix(standard);
    EXPECT_NEAR(camera->GetProjectionNear(), 0.5f, 1e-4f);
    EXPECT_NEAR(camera->GetProjectionFar(), 100.f, 1e-2f);
}

TEST_F(CameraMath, AZeroHeightViewportGivesAspectOneAndNoRendering) {
    EXPECT_TRUE(camera->IsValidToRender());
    camera->SetNormalizedViewportRect(Rectf(0.f, 0.f, 1.f, 0.f));
    EXPECT_FLOAT_EQ(camera->GetAspect(), 1.f);
    EXPECT_FALSE(camera->IsValidToRender());
}

TEST_F(CameraMath, RenderingPathFollowsTheDeviceAndProjection) {
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasPrePassRenderLoop = true;
    caps.supportsRenderTextures = true;
    caps.shaderModelLevel = 30;
    struct Case {
        int requested;
        bool orthographic;
        int shaderLevel;
        int playerPath;
        int expected;
    };
    const Case cases[] = {
        {2, false, 30, 1, 2}, {2, true, 30, 1, 1}, {1, false, 10, 1, 0},
        {2, true, 10, 1, 0},  {-1, false, 30, 2, 2}, {0, false, 30, 1, 0},
    };
    for (const Case& c : cases) {
        caps.shaderModelLevel = c.shaderLevel;
        GetStandInRenderingEnvironment().renderingPath = c.playerPath;
        camera->SetRenderingPath(c.requested);
        camera->SetOrthographic(c.orthographic);
        EXPECT_EQ(camera->CalculateRenderingPath(), c.expected) << c.requested << " " << c.orthographic;
    }
}

TEST_F(CameraMath, HDRWithAntialiasingOnlyOnTheDeferredPath) {
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasPrePassRenderLoop = true;
    caps.supportsRenderTextures = true;
    caps.shaderModelLevel = 30;
    GetStandInRenderingEnvironment().quality.antiAliasing = 2;
    camera->SetHDR(true);
    camera->SetRenderingPath(Camera::kRenderPathForward);
    EXPECT_FALSE(camera->CalculateUsingHDR());
    camera->SetRenderingPath(Camera::kRenderPathPrepass);
    EXPECT_TRUE(camera->CalculateUsingHDR());
    GetStandInRenderingEnvironment().quality.antiAliasing = 0;
    camera->SetRenderingPath(Camera::kRenderPathForward);
    EXPECT_TRUE(camera->CalculateUsingHDR());
    camera->SetHDR(false);
    EXPECT_FALSE(camera->CalculateUsingHDR());
}

TEST_F(CameraMath, ATargetDisplayThatDoesNotExistDisablesTheCamera) {
    Orvan::GameObject* go = CoreTest::NewGameObject("Second", {}, false);
    auto* second = CoreTest::CreateObject<Camera>();
    second->SetTargetDisplay(1);
    go->AddComponentInternal(second);
    go->Activate();
    EXPECT_FALSE(second->GetEnabled());
    EXPECT_EQ(GetRenderManager().GetOnscreenCameras().size(), 1u);  // only the fixture's camera
    CoreTest::DestroyHierarchy(go);
}

TEST_F(CameraMath, ATargetTextureSizesTheViewport) {
    auto* target = static_cast<RenderTexture*>(Object::CreateByClassID(kClassRenderTexture));
    target->SetWidth(256);
    target->SetHeight(64);
    camera->SetNormalizedViewportRect(Rectf(0.f, 0.f, 0.5f, 1.f));
    camera->SetTargetTexture(target);
    EXPECT_EQ(camera->GetPixelViewportRect(), Rectf(0.f, 0.f, 128.f, 64.f));
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.f);
    // A destroyed target counts as none: the window again.
    DestroySingleObject(target);
    EXPECT_EQ(camera->GetPixelViewportRect(), Rectf(0.f, 0.f, 512.f, 768.f));
}

}  // namespace
