// Pixel rounding, flipping, orthographic matrices, frustum planes and the
// saved device matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Runtime/Camera/DeviceMatricesState.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace {

using namespace cameratest;

TEST(RoundRectToPixels, RoundsEachEdgeOnItsOwn) {
    struct Case {
        Rectf in;
        RectInt out;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 10.f, 10.f}, {1, 1, 10, 10}},
        {{-0.6f, 0.f, 2.f, 1.f}, {-1, 0, 2, 1}},
        {{0.4f, 0.f, 0.2f, 1.f}, {0, 0, 1, 1}},
        {{512.f, 384.f, 512.f, 384.f}, {512, 384, 512, 384}},
        // Edges left of or below the origin are defined: the far edges are
        // truncated toward zero.
        {{-20.f, -30.f, 10.f, 5.f}, {-20, -30, 11, 6}},
        {{-3.7f, -0.2f, 1.f, 0.1f}, {-4, 0, 2, 0}},
    };
    for (const Case& c : cases) {
        const RectInt r = RoundRectToPixels(c.in);
        EXPECT_EQ(r, c.out) << c.in.x << " " << c.in.y << " " << c.in.width << " " << c.in.height;
    }
}

TEST(ExtractProjectionPlanes, IdentityGivesTheUnitCubeFacingInwards) {
    Matrix4x4f identity;
    identity.SetIdentity();
    Plane planes[6];
    ExtractProjectionPlanes(identity, planes);
    const Plane expected[6] = {Plane(Vector3f(1, 0, 0), 1), Plane(Vector3f(-1, 0, 0), 1), Plane(Vector3f(0, 1, 0), 1),
                               Plane(Vector3f(0, -1, 0), 1), Plane(Vector3f(0, 0, 1), 1), Plane(Vector3f(0, 0, -1), 1)};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(planes[i], expected[i]) << i;
    for (const Plane& p : planes) EXPECT_GE(p.GetDistanceToPoint(Vector3f(0.f, 0.f, 0.f)), 0.f);
}

Vector3f ToClip(const Matrix4x4f& m, float x, float y) { return m.MultiplyPoint3(Vector3f(x, y, 0.f)); }

TEST(LoadFullScreenOrthoMatrix, MapsTheUnitSquareOntoClipSpaceExactly) {
    DeviceScope scope;
    LoadFullScreenOrthoMatrix(false, scope.device);
    Matrix4x4f projection, view;
    scope.device.GetDeviceProjectionMatrix(projection);
    scope.device.GetViewMatrix(view);
    EXPECT_EQ(ToClip(projection, 0.f, 0.f).x, -1.f);
    EXPECT_EQ(ToClip(projection, 0.f, 0.f).y, -1.f);
    EXPECT_EQ(ToClip(projection, 1.f, 1.f).x, 1.f);
    EXPECT_EQ(ToClip(projection, 1.f, 1.f).y, 1.f);
    EXPECT_TRUE(view.IsIdentity(0.f + 1e-9f));
}

// A device that offsets pixel centres by half a texel.
class HalfTexelRecorder : public GfxDeviceRecorder {
public:
    HalfTexelRecorder() { m_UsesHalfTexelOffset = true; }
};

TEST(LoadFullScreenOrthoMatrix, AViewportSideOfZeroTakesNoHalfTexelOffset) {
    HalfTexelRecorder device;
    SetGfxDevice(&device);
    struct Case {
        RectInt viewport;
        float dx, dy;  // the offsets, dy negated on the back buffer
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0.f, 0.f},
        {{0, 0, 64, 0}, 0.5f / 64.f, 0.f},
        {{0, 0, 0, 32}, 0.f, -0.5f / 32.f},
        {{0, 0, 64, 32}, 0.5f / 64.f, -0.5f / 32.f},
    };
    for (const Case& c : cases) {
        device.SetViewport(c.viewport);
        LoadFullScreenOrthoMatrix(false, device);
        Matrix4x4f projection;
        device.GetDeviceProjectionMatrix(projection);
        const std::string where = std::to_string(c.viewport.width) + "x" + std::to_string(c.viewport.height);
        for (int i = 0; i < 16; ++i) ASSERT_TRUE(std::isfinite(projection.GetPtr()[i])) << where << " element " << i;
        EXPECT_FLOAT_EQ(ToClip(projection, c.dx, c.dy).x, -1.f) << where;
        EXPECT_FLOAT_EQ(ToClip(projection, c.dx, c.dy).y, -1.f) << where;
        EXPECT_FLOAT_EQ(ToClip(projection, c.dx + 1.f, c.dy + 1.f).x, 1.f) << where;
    }
    SetGfxDevice(nullptr);
}

// A device that addresses render targets from the top.
class FlippingRecorder : public GfxDeviceRecorder {
public:
    FlippingRecorder() : GfxDeviceRecorder(kGfxRendererMetal) {}
    int GetCurrentTargetHeight() const override { return 480; }
};

TEST(FlipRectForDevice, FlipsOnlyForTopDownTargets) {
    FlippingRecorder metal;
    SetGfxDevice(&metal);
    EXPECT_EQ(FlipRectForDevice(metal, RectInt{0, 0, 100, 50}), (RectInt{0, 430, 100, 50}));
    EXPECT_EQ(FlipRectForDevice(metal, RectInt{0, 460, 100, 50}), (RectInt{0, 0, 100, 20}));

    // Nothing changes while a render texture is the target.
    GetGraphicsCaps().supportsRenderTextures = true;
    auto* texture = static_cast<RenderTexture*>(Object::CreateByClassID(kClassRenderTexture));
    texture->SetWidth(64);
    texture->SetHeight(64);
    RenderTexture::SetActive(texture);
    ASSERT_EQ(RenderTexture::GetActive(), texture);
    EXPECT_EQ(FlipRectForDevice(metal, RectInt{0, 0, 100, 50}), (RectInt{0, 0, 100, 50}));
    RenderTexture::SetActive(nullptr);
    DestroySingleObject(texture);
    SetGfxDevice(nullptr);
    ResetGraphicsCaps();

    GfxDeviceRecorder gles;
    EXPECT_EQ(FlipRectForDevice(gles, RectInt{0, 0, 100, 50}), (RectInt{0, 0, 100, 50}));
}

TEST(DeviceMVPMatricesState, RestoresTheMatricesAndRepublishesTheClipPlanes) {
    DeviceScope scope;
    GfxDeviceRecorder& device = scope.device;
    Matrix4x4f projection, view, world;
    projection.SetPerspective(60.f, 1.f, 1.f, 10.f);
    view.SetTranslate(Vector3f(0.f, 0.f, -3.f));
    world.SetTranslate(Vector3f(1.f, 2.f, 3.f));
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view.GetPtr());
    device.SetWorldMatrix(world.GetPtr());
    int plane0 = -1;
    ASSERT_TRUE(GetBuiltinVectorParamIndex("orvan_CameraWorldClipPlanes0", plane0));
    {
        DeviceMVPMatricesState saved(device);
        LoadPixelMatrix(Rectf(0.f, 0.f, 320.f, 240.f), device, true, false);
        Matrix4x4f identity;
        identity.SetIdentity();
        device.SetWorldMatrix(identity.GetPtr());
        for (int i = 0; i < 6; ++i) device.GetBuiltinParamValues().SetVectorParam(plane0 + i, Vector4f(9, 9, 9, 9));
    }
    Matrix4x4f p, v, w;
    device.GetDeviceProjectionMatrix(p);
    device.GetViewMatrix(v);
    device.GetWorldMatrix(w);
    EXPECT_TRUE(NearlyEqualMatrix4x4(p, projection, 0.f + 1e-9f));
    EXPECT_TRUE(NearlyEqualMatrix4x4(v, view, 0.f + 1e-9f));
    EXPECT_TRUE(NearlyEqualMatrix4x4(w, world, 0.f + 1e-9f));

    Plane expected[6];
    ExtractProjectionPlanes(projection * view, expected);
    for (int i = 0; i < 6; ++i) {
        const Vector4f& got = device.GetBuiltinParamValues().GetVectorParam(plane0 + i);
        EXPECT_NEAR(got.x, expected[i].normal.x, 1e-6f) << i;
        EXPECT_NEAR(got.y, expected[i].normal.y, 1e-6f) << i;
        EXPECT_NEAR(got.z, expected[i].normal.z, 1e-6f) << i;
        EXPECT_NEAR(got.w, expected[i].d, 1e-6f) << i;
    }
}

TEST(SetGLViewport, RoundsAndSetsTheDeviceViewport) {
    DeviceScope scope;
    SetGLViewport(Rectf(10.4f, 20.6f, 99.5f, 50.2f));
    EXPECT_EQ(scope.device.GetViewport(), (RectInt{10, 21, 100, 50}));
}

}  // namespace
