#include "Runtime/Camera/Lighting/ShadowCulling.h"

#include <algorithm>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"

namespace {

float ShadowFar(const Camera& camera) {
    return std::min(camera.GetFar(), GetRenderingEnvironment().GetQualityLevel().shadowDistance);
}

Vector3f CameraForward(const Camera& camera) {
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    const Vector3f forward = -cameraToWorld.GetAxisZ();
    const float length = Magnitude(forward);
    return length > 1e-5f ? forward / length : Vector3f(0.f, 0.f, 0.f);
}

}  // namespace

float GetShadowSphereFactor(const Camera& camera) {
    return 0.4f * std::clamp(1.f - camera.GetFov() / 180.f, 0.f, 1.f);
}

bool CalculateShadowSphere(const Camera& camera, Vector3f& outCenter, float& inOutRadius) {
    if (GetRenderingEnvironment().GetQualityLevel().shadowProjection == 0) return false;
    const float s = ShadowFar(camera);
    const float k = GetShadowSphereFactor(camera);
    outCenter = camera.GetPosition() + CameraForward(camera) * (k * s);
    inOutRadius = (1.f - k) * s;
    return true;
}

void SetupShadowCullData(Camera& camera, const Vector3f& cameraPosition, Shader* replacementShader,
                         int replacementTag, bool replacementTagSet, const SceneCullingParameters* parameters,
                         ShadowCullData& out) {
    out.camera = &camera;
    out.cameraPosition = cameraPosition;
    const Rectf viewport = camera.GetPixelViewportRect(true);
    out.viewWidth = viewport.width;
    out.viewHeight = viewport.height;
    out.viewDirection = CameraForward(camera);

    out.shadowDistance = ShadowFar(camera);
    out.projectionNear = camera.GetProjectionNear();
    out.projectionFar = camera.GetProjectionFar();
    out.farPlaneScale = out.shadowDistance / out.projectionFar;

    out.worldToClip = camera.GetWorldToClipMatrix();
    InvertMatrix4x4General(out.worldToClip, out.clipToWorld);
    out.cullingMatrix = out.worldToClip;
    Vector3f corners[8];
    GetFrustumCorners(out.clipToWorld, corners);
    // A far corner that is not where the near corner's ray predicts it means
    // an oblique or custom projection: cull with a plain one instead.
    bool plainFrustum = true;
    for (int i = 0; i < 4 && out.projectionNear != 0.f; ++i) {
        const Vector3f predicted =
            cameraPosition + (corners[i] - cameraPosition) * (out.projectionFar / out.projectionNear);
        const Vector3f edge = corners[i + 4] - corners[i];
        if (SqrMagnitude(predicted - corners[i + 4]) > 0.01f * SqrMagnitude(edge)) plainFrustum = false;
    }
    if (!plainFrustum) {
        Matrix4x4f projection;
        camera.CalculateProjectionWithNearFar(projection, camera.GetNear(), camera.GetFar());
        MultiplyMatrices4x4(projection, camera.GetWorldToCameraMatrix(), out.cullingMatrix);
        InvertMatrix4x4General(out.cullingMatrix, out.clipToWorld);
    }

    ExtractProjectionPlanes(out.cullingMatrix, out.shadowCullPlanes);
    out.baseFarDistance = camera.CalculateNearFarPlanes(out.shadowCullPlanes, out.shadowDistance, true);
    std::copy(out.shadowCullPlanes, out.shadowCullPlanes + 6, out.cameraCullPlanes);
    out.cameraCullPlanes[5].d = out.baseFarDistance + camera.GetFar();

    out.shadowCullRadius = 1e15f;
    out.useSphereCulling = CalculateShadowSphere(camera, out.shadowCullCenter, out.shadowCullRadius);
    out.shadowCullSquareRadius = out.shadowCullRadius * out.shadowCullRadius;

    std::copy(camera.GetLayerCullDistances(), camera.GetLayerCullDistances() + 32, out.layerCullDistances);
    out.layerCullSpherical = camera.GetLayerCullSpherical();
    out.sceneCullParameters = parameters;
    out.replacementShader = replacementShader;
    out.replacementTag = replacementTag;
    out.replacementTagSet = replacementTagSet;
}

bool IsObjectWithinShadowRange(const ShadowCullData& data, const AABB& worldBounds) {
    if (data.useSphereCulling) {
        if (SqrMagnitude(worldBounds.center - data.shadowCullCenter) < data.shadowCullSquareRadius) return true;
        return IntersectAABBSphere(worldBounds, Sphere(data.shadowCullCenter, data.shadowCullRadius));
    }
    return IntersectAABBPlanes(worldBounds, &data.shadowCullPlanes[5], 1);
}
