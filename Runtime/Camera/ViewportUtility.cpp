#include "Runtime/Camera/ViewportUtility.h"

#include <cmath>
#include <cstdint>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"

namespace {

// Truncates toward zero into 64 bits and keeps the low 32 bits: for edges
// from 0 to 2^32 exactly the unsigned truncation, and defined for negative
// ones. NaN gives 0; edges beyond what 64 bits hold are clamped first.
int32_t TruncateToLow32(float value) {
    if (!(value == value)) return 0;
    constexpr float kLimit = 9.0e18f;
    if (value > kLimit) value = kLimit;
    if (value < -kLimit) value = -kLimit;
    return int32_t(uint32_t(uint64_t(int64_t(value))));
}

// floor(value + 0.5) for the left and bottom edges.
int32_t RoundLowerEdge(float value) {
    const float sum = value + 0.5f;
    return sum >= 0.f ? TruncateToLow32(sum) : TruncateToLow32(sum - 0.99999994f);
}

int32_t Subtract32(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }

bool IsRenderTextureActive() { return RenderTexture::GetActive() != nullptr; }

int s_ClipPlaneVector0 = -1;

}  // namespace

RectInt RoundRectToPixels(const Rectf& r) {
    RectInt out;
    out.x = RoundLowerEdge(r.x);
    out.y = RoundLowerEdge(r.y);
    out.width = Subtract32(TruncateToLow32(r.x + r.width + 0.5f), out.x);
    out.height = Subtract32(TruncateToLow32(r.y + r.height + 0.5f), out.y);
    return out;
}

Rectf RectIntersect(const Rectf& rect, const Rectf& bounds) {
    Rectf out = rect;
    if (out.x < bounds.x) {
        out.width -= bounds.x - out.x;
        out.x = bounds.x;
    }
    if (out.y < bounds.y) {
        out.height -= bounds.y - out.y;
        out.y = bounds.y;
    }
    if (out.x + out.width > bounds.GetXMax()) out.width = bounds.GetXMax() - out.x;
    if (out.y + out.height > bounds.GetYMax()) out.height = bounds.GetYMax() - out.y;
    if (out.width < 0.f) out.width = 0.f;
    if (out.height < 0.f) out.height = 0.f;
    return out;
}

Rectf GetCameraOrWindowRect(const Camera* camera) {
    if (camera) return camera->GetPixelViewportRect(true);
    const RenderManager* manager = FindRenderManager();
    const Rectf window = manager ? manager->GetWindowRect() : Rectf(0.f, 0.f, 128.f, 128.f);
    return Rectf(0.f, 0.f, window.width, window.height);
}

RectInt FlipRectForDevice(const GfxDevice& device, const RectInt& rect) {
    if (device.UsesOpenGLTextureCoords() && !device.GetInvertProjectionMatrix()) return rect;
    if (IsRenderTextureActive()) return rect;
    const GfxDeviceRenderer renderer = device.GetRenderer();
    const int height = renderer == GfxDeviceRenderer(1) || renderer == GfxDeviceRenderer(2)
                           ? GetRenderingEnvironment().GetScreenHeight()
                           : device.GetCurrentTargetHeight();
    RectInt out = rect;
    int bottom = height - rect.y - rect.height;
    const int top = height - rect.y;
    if (bottom < 0) bottom = 0;
    out.y = bottom;
    out.height = top - bottom;
    return out;
}

void SetGLViewport(const Rectf& rect) {
    if (!IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    RectInt r;
    r.x = RoundLowerEdge(rect.x);
    r.y = RoundLowerEdge(rect.y);
    r.width = TruncateToLow32(rect.width + 0.5f);
    r.height = TruncateToLow32(rect.height + 0.5f);
    device.SetViewport(FlipRectForDevice(device, r));
}

void SetOrthoForRect(const Rectf& rect, Matrix4x4f& out) {
    out.SetOrtho(rect.x, rect.GetXMax(), rect.y, rect.GetYMax(), -1.f, 100.f);
}

void ApplyHalfTexelOffset(const GfxDevice& device, bool flipY, Matrix4x4f& m) {
    if (!device.UsesHalfTexelOffset()) return;
    float offsetX = IsRenderTextureActive() ? 0.5f : -0.5f;
    float offsetY = offsetX;
    if (flipY) offsetY = -offsetY;
    m.Get(0, 3) -= offsetX * m.Get(0, 0);
    m.Get(1, 3) -= offsetY * m.Get(1, 1);
}

void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setView, bool flipY) {
    Matrix4x4f projection;
    SetOrthoForRect(rect, projection);
    ApplyHalfTexelOffset(device, flipY, projection);
    device.SetProjectionMatrix(projection);
    if (setView) {
        Matrix4x4f identity;
        identity.SetIdentity();
        device.SetViewMatrix(identity.GetPtr());
    }
}

void LoadFullScreenOrthoMatrix(bool noOffset, GfxDevice& device, float nearPlane, float farPlane) {
    float dx = 0.f, dy = 0.f;
    if (device.UsesHalfTexelOffset() && !noOffset) {
        const RectInt viewport = device.GetViewport();
        dx = viewport.width != 0 ? 0.5f / float(viewport.width) : 0.f;
        dy = viewport.height != 0 ? 0.5f / float(viewport.height) : 0.f;
        if (!IsRenderTextureActive()) dy = -dy;
    }
    Matrix4x4f projection;
    projection.SetOrtho(dx, dx + 1.f, dy, dy + 1.f, nearPlane, farPlane);
    device.SetProjectionMatrix(projection);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity.GetPtr());
}

void ExtractProjectionPlanes(const Matrix4x4f& m, Plane out[6]) {
    auto row = [&m](int r, int c) { return m.Get(r, c); };
    const float r3[4] = {row(3, 0), row(3, 1), row(3, 2), row(3, 3)};
    for (int i = 0; i < 3; ++i) {
        const float ri[4] = {row(i, 0), row(i, 1), row(i, 2), row(i, 3)};
        out[2 * i].Set(r3[0] + ri[0], r3[1] + ri[1], r3[2] + ri[2], r3[3] + ri[3]);
        out[2 * i + 1].Set(r3[0] - ri[0], r3[1] - ri[1], r3[2] - ri[2], r3[3] - ri[3]);
        out[2 * i].Normalize();
        out[2 * i + 1].Normalize();
    }
}

void SetCameraWorldClipPlanes(GfxDevice& device) {
    if (s_ClipPlaneVector0 < 0 && !GetBuiltinVectorParamIndex("orvan_CameraWorldClipPlanes0", s_ClipPlaneVector0))
        return;
    Matrix4x4f projection, view;
    device.GetProjectionMatrix(projection);
    device.GetViewMatrix(view);
    Plane planes[6];
    ExtractProjectionPlanes(projection * view, planes);
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    for (int i = 0; i < 6; ++i)
        values.SetVectorParam(s_ClipPlaneVector0 + i,
                              Vector4f(planes[i].normal.x, planes[i].normal.y, planes[i].normal.z, planes[i].d));
}

bool ProjectPoint(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                  const Rectf& viewport, Vector3f& out) {
    const float* m = worldToClip.GetPtr();
    const float cx = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float cy = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (std::fabs(cw) <= 1e-7f) {
        out = Vector3f(0.f, 0.f, 0.f);
        return false;
    }
    out.x = viewport.x + (cx / cw + 1.f) * viewport.width * 0.5f;
    out.y = viewport.y + (cy / cw + 1.f) * viewport.height * 0.5f;
    out.z = -Dot(p - cameraToWorld.GetPosition(), cameraToWorld.GetAxisZ());
    return true;
}

bool UnprojectPoint(const Vector3f& screen, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                    const Rectf& viewport, Vector3f& out) {
    Matrix4x4f clipToWorld;
    InvertMatrix4x4General(worldToClip, clipToWorld);
    return UnprojectPointFromClip(screen, cameraToWorld, clipToWorld, viewport, out);
}

bool UnprojectPointFromClip(const Vector3f& screen, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                            const Rectf& viewport, Vector3f& out) {
    out = Vector3f(0.f, 0.f, 0.f);
    const float nx = (screen.x - viewport.x) * 2.f / viewport.width - 1.f;
    const float ny = (screen.y - viewport.y) * 2.f / viewport.height - 1.f;
    const float* m = clipToWorld.GetPtr();
    const float nz = 0.95f;
    const float qx = m[0] * nx + m[4] * ny + m[8] * nz + m[12];
    const float qy = m[1] * nx + m[5] * ny + m[9] * nz + m[13];
    const float qz = m[2] * nx + m[6] * ny + m[10] * nz + m[14];
    const float qw = m[3] * nx + m[7] * ny + m[11] * nz + m[15];
    if (std::fabs(qw) <= 1e-7f) return false;
    const Vector3f q(qx / qw, qy / qw, qz / qw);
    const Vector3f cameraPosition = cameraToWorld.GetPosition();
    const Vector3f forward = -cameraToWorld.GetAxisZ();
    const Vector3f d = q - cameraPosition;
    const float w = Dot(d, forward);
    if (std::fabs(w) < 1e-6f) return false;
    const bool orthographic = m[3] == 0.f && m[7] == 0.f && m[11] == 0.f && m[15] == 1.f;
    if (orthographic)
        out = q + forward * (screen.z - w);
    else
        out = cameraPosition + d * (screen.z / w);
    return true;
}
