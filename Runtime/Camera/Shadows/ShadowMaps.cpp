#include "Runtime/Camera/Shadows/ShadowMaps.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/ShadowCulling.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BaseRenderer.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"

namespace {

constexpr float kShadowInfinity = std::numeric_limits<float>::infinity();
// The smallest depth or lateral extent a cascade is fitted with: a flat
// scene facing the light would otherwise make an orthographic projection of
// zero depth (and snapping by a zero texel), all non-finite.
constexpr float kMinCascadeExtent = 1e-4f;

struct ShadowCascade {
    bool enabled = false;
    Matrix4x4f lightMatrix;
    Matrix4x4f view;
    Matrix4x4f projection;
    Matrix4x4f viewProjection;
    Matrix4x4f textureMatrix;
    Vector3f sphereCenter{0.f, 0.f, 0.f};
    float sphereRadius = -1e9f;
    float nearDepth = 0.f;
    float farDepth = 0.f;
    float orthoNear = 0.f;
    float orthoFar = 0.f;
    float halfWidth = 0.f;
    float halfHeight = 0.f;
};

int NextShadowPowerOfTwo(int v) {
    uint32_t x = uint32_t(v) - 1u;
    x |= x >> 16;
    x |= x >> 8;
    x |= x >> 4;
    x |= x >> 2;
    x |= x >> 1;
    return int(x + 1u);
}

Matrix4x4f TextureBiasScale() {
    Matrix4x4f b;
    b.SetIdentity();
    b.Get(0, 0) = b.Get(1, 1) = b.Get(2, 2) = 0.5f;
    b.Get(0, 3) = b.Get(1, 3) = b.Get(2, 3) = 0.5f;
    return b;
}

void SetMapBuiltinVector(GfxDevice& device, const char* name, const Vector4f& value) {
    int index = -1;
    if (GetBuiltinVectorParamIndex(name, index)) device.GetBuiltinParamValues().SetVectorParam(index, value);
}

// The camera-style matrices that shaders read beside view and projection.
void RefreshDerivedCameraMatrices(GfxDevice& device) {
    Matrix4x4f view;
    device.GetViewMatrix(view);
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1.f, 1.f, -1.f));
    const Matrix4x4f worldToCamera = flip * view;
    Matrix4x4f cameraToWorld;
    InvertMatrix4x4General(worldToCamera, cameraToWorld);
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    values.SetMatrixParam(kShaderMatWorldToCamera, worldToCamera);
    values.SetMatrixParam(kShaderMatCameraToWorld, cameraToWorld);
}

void SetProjectionParams(float nearPlane, float farPlane) {
    GetMaterialServices().SetGlobalVector(GetShadowProjectionParamsID(), Vector4f(0.f, nearPlane, farPlane, 0.f));
}

void ShadowLightFrame(const Light& light, Vector3f& position, Quaternionf& rotation) {
    position = Vector3f(0.f, 0.f, 0.f);
    rotation = Quaternionf(0.f, 0.f, 0.f, 1.f);
    const Orvan::GameObject* go = light.GetGameObjectPtr();
    if (const Transform* transform = go ? go->QueryTransform() : nullptr) {
        position = transform->GetPosition();
        rotation = transform->GetRotation();
    }
}

Matrix4x4f LightWorldToLocalNoScale(const Light& light) {
    Matrix4x4f m;
    m.SetIdentity();
    const Orvan::GameObject* go = light.GetGameObjectPtr();
    if (const Transform* transform = go ? go->QueryTransform() : nullptr) m = transform->GetWorldToLocalMatrixNoScale();
    return m;
}

// A caster is drawn into a cascade when its box reaches the cascade's
// orthographic footprint and lies not wholly beyond its far plane.
void ComputeCasterCascadeMasks(const ShadowCascade* cascades, int count, std::vector<ShadowCaster>& casters) {
    for (ShadowCaster& caster : casters) {
        caster.cascadeMask = 0;
        MinMaxBounds box;
        box.min = caster.worldBounds->GetMin();
        box.max = caster.worldBounds->GetMax();
        Vector3f corners[8];
        GetBoxCorners(box, corners);
        for (int k = 0; k < count; ++k) {
            const ShadowCascade& c = cascades[k];
            if (!c.enabled) continue;
            MinMaxBounds local;
            for (const Vector3f& corner : corners) local.Encapsulate(c.view.MultiplyPoint3(corner));
            // View space looks down -z: the depth from the light is -z.
            const bool lateral = local.max.x >= -c.halfWidth && local.min.x <= c.halfWidth &&
                                 local.max.y >= -c.halfHeight && local.min.y <= c.halfHeight;
            const bool inFront = -local.max.z <= c.orthoFar;
            if (lateral && inFront) caster.cascadeMask |= 1 << k;
        }
    }
}

// Right after the map became the target its viewport is the whole map, so
// the device's own clear is the whole clear. (The helper that falls back to
// a quad for partial viewports cannot tell a depth-only target's size.)
void ClearShadowTarget() {
    const float white[4] = {1.f, 1.f, 1.f, 1.f};
    GetGfxDevice().Clear(7, white, 1.f, 0);
}

// Draws the casters of each enabled cascade into its tile of the map, with
// the cascade's projection, view and depth bias; a disabled cascade gets the
// identity.
void DrawCascades(const ShadowCascade* cascades, int splitCount, int columns, int rows, int tileWidth, int tileHeight,
                  float shadowBias, std::vector<ShadowCaster>& casters, const std::vector<ShadowCasterDraw>& draws,
                  ShadowViewData& data, Matrix4x4f outMatrices[4]) {
    GfxDevice& device = GetGfxDevice();
    for (int k = 0; k < splitCount; ++k) {
        const ShadowCascade& c = cascades[k];
        if (!c.enabled) {
            outMatrices[k].SetIdentity();
            continue;
        }
        device.SetProjectionMatrix(c.projection);
        device.SetViewMatrix(c.view.GetPtr());
        RefreshDerivedCameraMatrices(device);
        Matrix4x4f projection;
        device.GetProjectionMatrix(projection);
        SetMapBuiltinVector(device, "orvan_LightShadowBias", Vector4f(-shadowBias * projection.Get(2, 2), 1.f, 0.f, 0.f));
        SetProjectionParams(c.orthoNear, c.orthoFar);
        const int column = k % columns;
        const int row = k / columns;
        Matrix4x4f tile;
        tile.SetIdentity();
        tile.Get(0, 0) = 1.f / float(columns);
        tile.Get(1, 1) = 1.f / float(rows);
        tile.Get(0, 3) = float(column) / float(columns);
        tile.Get(1, 3) = float(row) / float(rows);
        outMatrices[k] = tile * c.textureMatrix;
        RectInt viewport{column * tileWidth, row * tileHeight, tileWidth, tileHeight};
        if (splitCount == 1) viewport = RectInt{viewport.x + 1, viewport.y + 1, viewport.width - 2, viewport.height - 2};
        device.SetViewport(viewport);
        DrawShadowCasters(k, casters, draws, data);
    }
}

void RenderDirectional(ShadowViewData& data, const Light& light, const QualityLevelSettings& quality,
                       const MinMaxBounds& receivers, const MinMaxBounds& casterBounds, RenderTexture& texture,
                       int width, int height, const Quaternionf& rotation, std::vector<ShadowCaster>& casters,
                       const std::vector<ShadowCasterDraw>& draws, Matrix4x4f outMatrices[4]) {
    RenderTexture::SetActive(&texture, 0, kCubeFaceUnknown, 12);
    ClearShadowTarget();

    const int splitCount = data.splitCount;
    int columns = 1, rows = 1;
    if (splitCount == 2) columns = 2;
    if (splitCount == 4) columns = rows = 2;
    const int tileWidth = width / columns;
    const int tileHeight = height / rows;

    const Camera& camera = *data.camera;
    const Vector3f right = RotateVectorByQuat(rotation, Vector3f(1.f, 0.f, 0.f));
    const Vector3f up = RotateVectorByQuat(rotation, Vector3f(0.f, 1.f, 0.f));
    const Vector3f forward = RotateVectorByQuat(rotation, Vector3f(0.f, 0.f, 1.f));
    const Matrix4x4f bias = TextureBiasScale();
    const bool stable = quality.shadowProjection == 1;
    const bool closeFit = quality.shadowProjection == 0;

    ShadowCascade cascades[4];
    for (int k = 0; k < splitCount; ++k) {
        ShadowCascade& c = cascades[k];
        c.textureMatrix.SetIdentity();
        c.lightMatrix.SetIdentity();
        c.projection.SetOrtho(-1.f, 1.f, -1.f, 1.f, 0.1f, 10.f);

        float scale = 1.f;
        Matrix4x4f source = data.clipToWorld;
        if (stable) {
            Matrix4x4f projection;
            camera.CalculateProjectionWithNearFar(projection, data.nearPlane, data.farPlane);
            InvertMatrix4x4General(projection, source);
            const float* m = source.GetPtr();
            const float w = m[3] + m[7] + m[11] + m[15];
            Vector3f corner(0.f, 0.f, 0.f);
            if (std::fabs(w) > 1e-7f)
                corner = Vector3f((m[0] + m[4] + m[8] + m[12]) / w, (m[1] + m[5] + m[9] + m[13]) / w,
                                  (m[2] + m[6] + m[10] + m[14]) / w);
            const float ratio = Magnitude(corner) / data.farPlane;
            const float q = ratio * ratio;
            const float a = 0.4f * std::clamp(1.f - camera.GetFov() / 180.f, 0.f, 1.f);
            scale = (a + std::sqrt(a * a + q * (1.f - 2.f * a))) / q;
        }
        const float t = (data.shadowDistance * scale - data.nearPlane) / (data.farPlane - data.nearPlane);
        if (!(t > 1e-5f)) {
            outMatrices[k].SetIdentity();
            data.splitSpheres[k] = Vector4f(c.sphereCenter.x, c.sphereCenter.y, c.sphereCenter.z,
                                            c.sphereRadius * c.sphereRadius);
            continue;
        }
        Vector3f corners[8], slice[8];
        GetFrustumCorners(source, corners);
        SliceFrustumCorners(corners, t * data.splitFractions[k], t * data.splitFractions[k + 1], slice);
        const float range = data.farPlane - data.nearPlane;
        c.nearDepth = data.nearPlane + range * t * data.splitFractions[k];
        c.farDepth = data.nearPlane + range * t * data.splitFractions[k + 1];

        std::vector<Vector3f> hull;
        if (closeFit) {
            ClipFrustumToBoundsAlongLight(slice, forward, receivers, hull);
            if (hull.empty()) {
                outMatrices[k].SetIdentity();
                data.splitSpheres[k] = Vector4f(0.f, 0.f, 0.f, c.sphereRadius * c.sphereRadius);
                continue;
            }
        }

        const float h = Magnitude(casterBounds.max - casterBounds.min) * 0.5f;
        Vector3f origin = casterBounds.GetCenter() - forward * (h * 1.2f);

        const MinMaxBounds box = MinMaxBounds::Union(casterBounds, receivers);
        Vector3f boxCorners[8];
        GetBoxCorners(box, boxCorners);
        float dmin = kShadowInfinity, dmax = -kShadowInfinity;
        for (const Vector3f& p : boxCorners) {
            const float d = Dot(p - origin, forward);
            dmin = std::min(dmin, d);
            dmax = std::max(dmax, d);
        }
        const float depthHalf = std::max((dmax - dmin) * 0.5f, kMinCascadeExtent);
        const float depthMid = (dmin + dmax) * 0.5f;

        float xmin = kShadowInfinity, xmax = -kShadowInfinity, ymin = kShadowInfinity, ymax = -kShadowInfinity;
        auto grow = [&](const Vector3f& p) {
            const Vector3f d = p - origin;
            xmin = std::min(xmin, Dot(d, right));
            xmax = std::max(xmax, Dot(d, right));
            ymin = std::min(ymin, Dot(d, up));
            ymax = std::max(ymax, Dot(d, up));
        };
        if (stable) {
            Vector3f center;
            float radius = 0.f;
            BoundingSphereOfFrustumCorners(slice, center, radius);
            c.farDepth = std::min(data.shadowDistance, std::fabs(center.z) + radius);
            const Vector3f world = camera.GetCameraToWorldMatrix().MultiplyPoint3(center);
            c.sphereCenter = world;
            c.sphereRadius = radius;
            const Vector3f d = world - origin;
            xmin = Dot(d, right) - radius;
            xmax = Dot(d, right) + radius;
            ymin = Dot(d, up) - radius;
            ymax = Dot(d, up) + radius;
        } else if (closeFit) {
            for (const Vector3f& p : hull) grow(p);
        } else {
            for (const Vector3f& p : slice) grow(p);
        }
        const float extentX = std::max(xmax - xmin, kMinCascadeExtent);
        const float extentY = std::max(ymax - ymin, kMinCascadeExtent);

        const Vector3f center =
            origin + forward * depthMid + up * ((ymin + ymax) * 0.5f) + right * ((xmin + xmax) * 0.5f);
        const double sx = std::fmod(double(Dot(right, center)), double(extentX) / double(tileWidth));
        const double sy = std::fmod(double(Dot(up, center)), double(extentY) / double(tileHeight));
        origin = center - right * float(sx) - up * float(sy) - forward * (1.1f * depthHalf);
        c.orthoNear = 0.1f * depthHalf;
        c.orthoFar = 2.2f * depthHalf;
        c.halfWidth = extentX * 0.5f;
        c.halfHeight = extentY * 0.5f;
        c.projection.SetOrtho(-c.halfWidth, c.halfWidth, -c.halfHeight, c.halfHeight, c.orthoNear, c.orthoFar);

        c.lightMatrix.SetPositionAndBasis(origin, right, up, forward);
        Matrix4x4f negated;
        negated.SetPositionAndBasis(origin, right, up, -forward);
        InvertMatrix4x4General(negated, c.view);
        c.viewProjection = c.projection * c.view;
        c.textureMatrix = bias * c.viewProjection;
        c.enabled = true;

        outMatrices[k] = c.textureMatrix;
        data.splitSpheres[k] =
            Vector4f(c.sphereCenter.x, c.sphereCenter.y, c.sphereCenter.z, c.sphereRadius * c.sphereRadius);
    }

    ComputeCasterCascadeMasks(cascades, splitCount, casters);

    DrawCascades(cascades, splitCount, columns, rows, tileWidth, tileHeight, light.GetShadows().m_Bias, casters, draws,
                 data, outMatrices);
}

void RenderSpot(const ShadowViewData& data, const Light& light, RenderTexture& texture,
                std::vector<ShadowCaster>& casters, const std::vector<ShadowCasterDraw>& draws,
                Matrix4x4f outMatrices[4]) {
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(&texture, 0, kCubeFaceUnknown, 12);
    ClearShadowTarget();
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1.f, 1.f, -1.f));
    const Matrix4x4f view = flip * LightWorldToLocalNoScale(light);
    const float range = light.GetRange();
    Matrix4x4f projection;
    projection.SetPerspectiveFromCotangent(light.GetCotanHalfSpotAngle(), 0.04f * range, range);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view.GetPtr());
    RefreshDerivedCameraMatrices(device);
    SetMapBuiltinVector(device, "orvan_LightShadowBias", Vector4f(light.GetShadows().m_Bias, 0.f, 0.f, 0.f));
    outMatrices[0] = TextureBiasScale() * projection * view;
    SetProjectionParams(0.04f * range, range);
    for (ShadowCaster& caster : casters) caster.cascadeMask = 1;
    DrawShadowCasters(0, casters, draws, data);
}

void RenderPoint(const ShadowViewData& data, const Light& light, const Vector3f& position, RenderTexture& texture,
                 std::vector<ShadowCaster>& casters, const std::vector<ShadowCasterDraw>& draws) {
    static const Vector3f kFaceRows[6][3] = {
        {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    };
    GfxDevice& device = GetGfxDevice();
    const float range = light.GetRange();
    SetMapBuiltinVector(device, "_LightPositionRange", Vector4f(position.x, position.y, position.z, 1.f / range));
    const float nearPlane = std::min(0.01f * range, 0.01f);
    const float farPlane = 1.01f * range;
    Matrix4x4f projection;
    projection.SetPerspective(90.f, 1.f, nearPlane, farPlane);
    for (int face = 0; face < 6; ++face) {
        RenderTexture::SetActive(&texture, 0, CubemapFace(face), 12);
        ClearShadowTarget();
        Matrix4x4f rotationMatrix, translation;
        rotationMatrix.SetBasisTransposed(kFaceRows[face][0], kFaceRows[face][1], kFaceRows[face][2]);
        translation.SetTranslate(-position);
        const Matrix4x4f view = rotationMatrix * translation;
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(view.GetPtr());
        RefreshDerivedCameraMatrices(device);
        SetProjectionParams(nearPlane, farPlane);
        Plane planes[6];
        ExtractProjectionPlanes(projection * view, planes);
        for (ShadowCaster& caster : casters)
            caster.cascadeMask = IntersectAABBPlaneMask(*caster.worldBounds, planes, 15) ? 1 : 0;
        DrawShadowCasters(0, casters, draws, data);
    }
}

}  // namespace

void ShadowViewData::SetupFromCamera(Camera& cam) {
    camera = &cam;
    worldToClip = cam.GetProjectionMatrix() * cam.GetWorldToCameraMatrix();
    InvertMatrix4x4General(worldToClip, clipToWorld);
    const Rectf viewport = cam.GetPixelViewportRect(true);
    viewWidth = viewport.width;
    viewHeight = viewport.height;
    nearPlane = cam.GetNear();
    farPlane = cam.GetFar();
    shadowDistance = std::min(farPlane, GetRenderingEnvironment().GetQualityLevel().shadowDistance);
}

void ComputeCascadeSplits(int count, float d[5], float f[5], float nearPlane, float farPlane) {
    d[0] = nearPlane;
    f[0] = 0.f;
    d[count] = farPlane;
    f[count] = 1.f;
    if (count == 4) {
        f[1] = 1.f / 15.f;
        f[2] = 0.2f;
        f[3] = 7.f / 15.f;
    } else if (count == 2) {
        f[1] = 1.f / 3.f;
    } else {
        return;
    }
    for (int i = 1; i < count; ++i) d[i] = nearPlane + (farPlane - nearPlane) * f[i];
}

int GetClampedShadowResolution(const Light& light) { return std::clamp(light.GetShadowResolution(), 0, 3); }

int CalculateShadowMapSize(int lightType, float viewWidth, float viewHeight, float rectX, float rectY, int shift) {
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool big = caps.videoMemoryMB >= 480.f;
    const float coverage = std::max(rectX * viewWidth, rectY * viewHeight);
    switch (lightType) {
        case kLightDirectional: {
            const int s = NextShadowPowerOfTwo(int(float(int(std::max(viewWidth, viewHeight))) * 3.8f)) >> shift;
            const int cap = std::min(big ? 4096 : 2048, caps.renderTargetSizeLimit);
            return s < 32 ? 32 : std::min(s, cap);
        }
        case kLightSpot: {
            const int s = NextShadowPowerOfTwo(int(2.f * coverage)) >> shift;
            const int cap = std::min(big ? 2048 : 1024, caps.renderTargetSizeLimit);
            return s < 16 ? 16 : std::min(s, cap);
        }
        case kLightPoint: {
            const int s = NextShadowPowerOfTwo(int(coverage)) >> shift;
            const int cap = std::min(big ? 1024 : 512, caps.cubemapSizeLimit);
            return s < 16 ? 16 : std::min(s, cap);
        }
        default: return 128;
    }
}

RenderTexture* RenderLightShadowMap(ShadowViewData& data, const ShadowedLight& active, const MinMaxBounds& receivers,
                                    Matrix4x4f outMatrices[4]) {
    if (receivers.IsEmpty() || !active.light || !data.camera || !IsGfxDevicePresent()) return nullptr;
    const Light& light = *active.light;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const QualityLevelSettings& quality = GetRenderingEnvironment().GetQualityLevel();
    const int lightType = light.GetType();

    // Resolutions past "very high" would shift by a negative count.
    data.resolutionShift = 3 - GetClampedShadowResolution(light);
    if (lightType == kLightDirectional && !data.camera->GetOrthographic()) {
        data.splitCount = caps.screenSpaceShadows ? std::clamp(quality.shadowCascades, 1, 4) : 1;
        ComputeCascadeSplits(data.splitCount, data.splitDistances, data.splitFractions, data.camera->GetNear(),
                             data.shadowDistance);
        for (int i = data.splitCount; i <= 3; ++i) {
            data.splitDistances[i + 1] = 1.1f * data.splitDistances[i];
            data.splitFractions[i + 1] = 1.1f * data.splitFractions[i];
        }
    } else {
        data.splitCount = 1;
        data.splitDistances[0] = data.camera->GetNear();
        data.splitDistances[1] = data.shadowDistance;
        data.splitFractions[0] = 0.f;
        data.splitFractions[1] = 1.f;
    }
    for (Vector4f& sphere : data.splitSpheres) sphere = Vector4f(0.f, 0.f, 0.f, -kShadowInfinity);
    for (int i = data.splitCount; i < 4; ++i) outMatrices[i].SetZero();

    int width = CalculateShadowMapSize(lightType, data.viewWidth, data.viewHeight, active.screenRectX,
                                       active.screenRectY, data.resolutionShift);
    int height = width;
    const bool cube = lightType == kLightPoint;
    RenderTextureFormat format;
    if (cube) {
        if (!caps.supportsCubemapRenderTextures) return nullptr;
        format = kRTFormatARGB32;
    } else {
        const bool comparison = caps.supportsShadowSamplers &&
                                !(caps.noComparisonDepthForSpotLights && lightType == kLightSpot);
        format = comparison ? kRTFormatShadowMap : kRTFormatDepth;
        if (data.splitCount == 2) height = width / 2;
    }

    const int64_t usedBytes = RenderTexture::GetCreatedSurfaceBytes();
    const int budget = int(0.3 * double(int(caps.videoMemoryMB * 1024.f) - usedBytes / 1024));
    const int dimension = cube ? kTexDimCUBE : kTexDim2D;
    while (GetRenderTextureMemorySize(width, height, 1, format, kDepthFormat16, dimension, false) / 1024 >= budget) {
        const int previousWidth = width, previousHeight = height;
        width /= 2;
        height /= 2;
        if (previousWidth < 10 || previousHeight <= 9) break;
    }
    if (width <= 4 || height <= 4) return nullptr;

    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (!pool) return nullptr;
    RenderTexture* texture =
        pool->GetTemporary(width, height, kDepthFormat16, format, cube ? kTempBufferCube : 0, 1, 1);
    if (!texture) return nullptr;
    const bool filtered = format == kRTFormatShadowMap && (caps.screenSpaceShadows || light.GetShadowType() >= 2) &&
                          !caps.noShadowMapFiltering;
    texture->SetFilterMode(filtered ? kTexFilterBilinear : kTexFilterNearest);
    texture->ApplySettings();
    if (!texture->IsCreated() && !texture->Create()) {
        pool->ReleaseTemporary(texture);
        return nullptr;
    }

    std::vector<ShadowCaster> casters;
    std::vector<ShadowCasterDraw> draws;
    casters.reserve(64);
    draws.reserve(64);
    MinMaxBounds casterBounds;
    CullShadowCasters(light, data, casters, draws, casterBounds);
    if (casters.empty()) {
        pool->ReleaseTemporary(texture);
        return nullptr;
    }

    GfxDevice& device = GetGfxDevice();
    const bool srgb = device.GetSRGBWrite();
    device.SetSRGBWrite(false);
    // The map's views replace the camera's own matrices, which the
    // receivers drawn afterwards (deferred lights rebuilding positions from
    // depth) still read.
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const Matrix4x4f cameraWorldToCamera = values.GetMatrixParam(kShaderMatWorldToCamera);
    const Matrix4x4f cameraToWorld = values.GetMatrixParam(kShaderMatCameraToWorld);
    if (casterBounds.IsEmpty()) casterBounds = receivers;
    Vector3f position;
    Quaternionf rotation;
    ShadowLightFrame(light, position, rotation);

    switch (lightType) {
        case kLightDirectional:
            RenderDirectional(data, light, quality, receivers, casterBounds, *texture, width, height, rotation,
                              casters, draws, outMatrices);
            break;
        case kLightSpot: RenderSpot(data, light, *texture, casters, draws, outMatrices); break;
        case kLightPoint: RenderPoint(data, light, position, *texture, casters, draws); break;
        default: break;
    }
    values.SetMatrixParam(kShaderMatWorldToCamera, cameraWorldToCamera);
    values.SetMatrixParam(kShaderMatCameraToWorld, cameraToWorld);
    device.SetSRGBWrite(srgb);
    return texture;
}

uint64_t ShadowCasterSortKey(uint32_t casterHash, int meshID, int transformType, float depth) {
    const uint64_t depthBits = depth > 1.f ? 16383u : uint64_t(std::max(depth, 0.f) * 16383.f);
    return (uint64_t(casterHash) << 32) | (uint64_t(uint32_t(meshID) & 0xFFFFu) << 16) |
           (uint64_t(uint32_t(transformType) & 3u) << 14) | (depthBits & 0x3FFFu);
}

void DrawShadowCasters(int cascadeIndex, std::vector<ShadowCaster>& casters, const std::vector<ShadowCasterDraw>& draws,
                       const ShadowViewData& data) {
    GfxDevice& device = GetGfxDevice();
    IMaterialServices& services = GetMaterialServices();
    Matrix4x4f savedView, savedWorld;
    device.GetViewMatrix(savedView);
    device.GetWorldMatrix(savedWorld);
    device.SetInverseScale(1.f);

    struct Item {
        uint64_t key;
        uint64_t caster;
        uint64_t draw;
    };
    // Small sets sort on the stack.
    constexpr size_t kStackItems = (1999 - 15) / sizeof(Item);
    Item stackItems[kStackItems];
    std::vector<Item> heapItems;
    Item* items = stackItems;
    if (draws.size() * sizeof(Item) + 15 > 1999) {
        heapItems.resize(draws.size());
        items = heapItems.data();
    }
    size_t count = 0;
    const int bit = 1 << cascadeIndex;
    for (size_t ci = 0; ci < casters.size(); ++ci) {
        ShadowCaster& caster = casters[ci];
        if (!(caster.cascadeMask & bit)) continue;
        BaseRenderer& renderer = *caster.renderer;
        for (int di = caster.drawBegin; di < caster.drawEnd; ++di) {
            if (renderer.IsTransformDirty() || renderer.IsBoundsDirty()) {
                renderer.UpdateTransformInfo();
                renderer.ClearDirtyFlags();
            }
            const Vector3f c = caster.worldBounds->center;
            const float* m = data.worldToClip.GetPtr();
            const float z = m[2] * c.x + m[6] * c.y + m[10] * c.z + m[14];
            const float w = m[3] * c.x + m[7] * c.y + m[11] * c.z + m[15];
            float depth = w != 0.f ? z / w : 0.f;
            if (depth < 0.f) depth = 0.f;
            const ShadowCasterDraw& draw = draws[size_t(di)];
            const uint32_t hash = services.GetShadowCasterHash(*draw.material);
            items[count++] = Item{ShadowCasterSortKey(hash, renderer.GetMeshID(), renderer.GetTransformInfo().transformType,
                                                      depth),
                                  ci, uint64_t(di)};
        }
    }
    std::sort(items, items + count, [](const Item& a, const Item& b) { return a.key < b.key; });

    if (count > 0) {
        BatchRenderer batch;
        auto apply = [&](const Item& item) {
            const ShadowCasterDraw& draw = draws[size_t(item.draw)];
            return services.SetShadowCasterPass(*draw.material, *draw.shader, draw.subShaderIndex);
        };
        const ChannelAssigns* channels = apply(items[0]);
        uint64_t previousKey = items[0].key >> 14;
        uint32_t previousHash = 0;
        for (size_t i = 0; i < count; ++i) {
            const Item& item = items[i];
            ShadowCaster& caster = casters[size_t(item.caster)];
            BaseRenderer& renderer = *caster.renderer;
            const ShadowCasterDraw& draw = draws[size_t(item.draw)];
            if (renderer.IsTransformDirty() || renderer.IsBoundsDirty()) {
                renderer.UpdateTransformInfo();
                renderer.ClearDirtyFlags();
            }
            renderer.ApplyCustomProperties(*draw.material, draw.shader, draw.subShaderIndex);
            const uint64_t key = item.key >> 14;
            const uint32_t hash = renderer.GetCustomPropertiesHash();
            if (key != previousKey || hash != previousHash) {
                batch.Flush();
                channels = apply(item);
                previousKey = key;
                previousHash = hash;
            }
            if (channels)
                batch.Add(&renderer, draw.subsetIndex, channels, renderer.GetTransformInfo().worldMatrix,
                          renderer.GetTransformInfo().transformType);
        }
        batch.Flush();
    }
    device.SetViewMatrix(savedView.GetPtr());
    device.SetWorldMatrix(savedWorld.GetPtr());
}

void CullShadowCasters(const Light& light, const ShadowViewData& viewData, std::vector<ShadowCaster>& casters,
                       std::vector<ShadowCasterDraw>& draws, MinMaxBounds& casterBounds) {
    if (viewData.cullData && viewData.cullData->nodeLists) {
        ShadowCasterLists lists;
        CullShadowCastersForLight(light, *viewData.cullData, false, lists);
        CollectShadowCasters(light, *viewData.cullData, lists, casterBounds, casters, draws);
        if (CullingScene* scene = FindCullingScene()) scene->MarkVisibleNodes(lists.lists);
        return;
    }
    CullingScene* scene = FindCullingScene();
    if (!scene) return;
    scene->UpdateDirtyNodes();
    IMaterialServices& services = GetMaterialServices();
    const uint32_t mask = light.GetCullingMask();
    Vector3f position;
    Quaternionf rotation;
    ShadowLightFrame(light, position, rotation);
    const bool ranged = light.GetType() != kLightDirectional;
    const Sphere reach(position, light.GetRange());

    std::vector<int> statics, dynamics;
    const SceneNode* nodes = scene->GetNodes();
    const AABB* bounds = scene->GetBounds();
    const int staticCount = scene->GetStaticNodeCount();
    for (int i = 0; i < scene->GetNodeCount(); ++i) {
        const SceneNode& node = nodes[i];
        BaseRenderer* renderer = node.renderer;
        if (!renderer || node.pendingRemoval || !renderer->GetCastShadows()) continue;
        if (!(mask & (1u << (node.layer & 31)))) continue;
        if (ranged && !IntersectAABBSphere(bounds[i], reach)) continue;
        const int begin = int(draws.size());
        for (int m = 0; m < renderer->GetMaterialCount(); ++m) {
            Material* material = renderer->GetResolvedMaterial(m);
            Shader* shader = material ? services.GetMaterialShader(*material) : nullptr;
            if (!shader) continue;
            draws.push_back(ShadowCasterDraw{renderer->GetSubsetIndex(m), services.GetActiveSubShaderIndex(*shader),
                                             shader, material});
        }
        if (int(draws.size()) == begin) continue;
        casters.push_back(ShadowCaster{renderer, &bounds[i], begin, int(draws.size()), 0});
        casterBounds = MinMaxBounds::Union(casterBounds, MinMaxBounds(bounds[i].GetMin(), bounds[i].GetMax()));
        (i < staticCount ? statics : dynamics).push_back(i < staticCount ? i : i - staticCount);
    }
    IndexList visible[kCullingNodeListCount];
    visible[kStaticSceneNodes] = IndexList{statics.data(), int(statics.size()), int(statics.size())};
    visible[kDynamicSceneNodes] = IndexList{dynamics.data(), int(dynamics.size()), int(dynamics.size())};
    scene->MarkVisibleNodes(visible);
}
