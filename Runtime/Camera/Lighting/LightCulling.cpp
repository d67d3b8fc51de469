#include "Runtime/Camera/Lighting/LightCulling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightList.h"
#include "Runtime/Camera/Lighting/ShadowCulling.h"
#include "Runtime/Camera/RenderLoops/LightmapSetup.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Culling/SceneCullingParameters.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"

namespace {

struct LocalLight {
    Light* light;
    Vector3f center;
    float radius;
};

struct OffScreenLight {
    int local;  // index into the local lights
    float fade;
};

int LightmappingModeOf(const Light& light) {
    if (light.GetType() == kLightArea) return 2;
    return light.GetActuallyLightmapped() ? light.GetLightmappingMode() : 0;
}

void FillCommon(CulledLight& record, Light& light) {
    record.light = &light;
    record.lightmappingMode = LightmappingModeOf(light);
    record.cullingMask = light.GetCullingMask();
    record.hasCookie = light.GetCookie().Get() != nullptr;
    record.renderMode = light.GetRenderMode();
    record.type = light.GetType();
}

float Luminance(const ColorRGBAf& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Apex first, then the far square's corners.
void ComputeSpotPyramidCorners(const Matrix4x4f& lightToWorld, float range, float halfSize, Vector3f out[5]) {
    const Vector3f apex = lightToWorld.GetPosition();
    const Vector3f right = lightToWorld.GetAxisX();
    const Vector3f up = lightToWorld.GetAxisY();
    const Vector3f forward = lightToWorld.GetAxisZ();
    const Vector3f farCenter = apex + forward * range;
    out[0] = apex;
    out[1] = farCenter + right * halfSize + up * halfSize;
    out[2] = farCenter - right * halfSize + up * halfSize;
    out[3] = farCenter - right * halfSize - up * halfSize;
    out[4] = farCenter + right * halfSize - up * halfSize;
}

// Clips each face to the plane's inner side, projects what remains and grows
// the x/y box, clamped to -1..1.
void ClipAndProjectPolygons(const Vector3f* vertices, const int* faceSizes, int faceCount, const Plane& plane,
                            const Matrix4x4f& matrix, float box[4]) {
    const float inf = std::numeric_limits<float>::infinity();
    box[0] = box[1] = inf;
    box[2] = box[3] = -inf;
    const Vector3f* face = vertices;
    for (int f = 0; f < faceCount; ++f) {
        const int n = faceSizes[f];
        Vector3f clipped[16];
        int count = 0;
        for (int i = 0; i < n; ++i) {
            const Vector3f& a = face[i];
            const Vector3f& b = face[(i + 1) % n];
            const float da = plane.GetDistanceToPoint(a);
            const float db = plane.GetDistanceToPoint(b);
            if (da >= 0.f) clipped[count++] = a;
            if ((da >= 0.f) != (db >= 0.f)) clipped[count++] = a + (b - a) * (da / (da - db));
        }
        for (int i = 0; i < count; ++i) {
            const Vector3f& p = clipped[i];
            const float* m = matrix.GetPtr();
            float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
            float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
            const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
            if (std::fabs(w) > 1e-7f) {
                x /= w;
                y /= w;
            } else {
                x = y = 0.f;
            }
            box[0] = std::min(box[0], x);
            box[1] = std::min(box[1], y);
            box[2] = std::max(box[2], x);
            box[3] = std::max(box[3], y);
        }
        face += n;
    }
    box[0] = std::max(box[0], -1.f);
    box[1] = std::max(box[1], -1.f);
    box[2] = std::min(box[2], 1.f);
    box[3] = std::min(box[3], 1.f);
}

AABB BoxAround(const Vector3f* points, int count) {
    Vector3f lo = points[0], hi = points[0];
    for (int i = 1; i < count; ++i) {
        lo = Vector3f(std::min(lo.x, points[i].x), std::min(lo.y, points[i].y), std::min(lo.z, points[i].z));
        hi = Vector3f(std::max(hi.x, points[i].x), std::max(hi.y, points[i].y), std::max(hi.z, points[i].z));
    }
    return AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
}

struct CullContext {
    Plane viewPlane;
    float cameraNear;
    float cameraFar;
    bool shadowsPossible;
    const ShadowCullData* shadowData;
};

void SetupLocalCulledLight(const CullContext& context, const LocalLight& local, bool onScreen, const Rectf& rect,
                           float fade, CulledLight& record) {
    Light& light = *local.light;
    FillCommon(record, light);
    record.onScreen = onScreen;
    record.screenRect = rect;
    record.intensityFade = fade;
    record.offScreen = !onScreen;

    const float depth = context.viewPlane.GetDistanceToPoint(local.center);
    const float nearLimit = context.cameraNear * 1.001f;
    const float farLimit = context.cameraFar * 0.999f;
    float nearest;
    if (light.GetType() == kLightPoint) {
        record.bounds = AABB(local.center, Vector3f(local.radius, local.radius, local.radius));
        record.crossesNearPlane = depth - 1.27f * local.radius <= nearLimit;
        record.crossesFarPlane = depth + 1.27f * local.radius >= farLimit;
        nearest = depth - local.radius;
    } else {
        Vector3f corners[5];
        ComputeSpotPyramidCorners(light.GetLocalToWorldMatrixNoScale(), light.GetRange(),
                                  light.GetRange() / light.GetCotanHalfSpotAngle(), corners);
        float minD = std::numeric_limits<float>::infinity(), maxD = -minD;
        for (const Vector3f& c : corners) {
            const float d = context.viewPlane.GetDistanceToPoint(c);
            minD = std::min(minD, d);
            maxD = std::max(maxD, d);
        }
        record.crossesNearPlane = minD <= nearLimit;
        record.crossesFarPlane = maxD >= farLimit;
        nearest = std::max(minD, depth - local.radius);
        if (nearest > context.cameraFar) {
            record.onScreen = false;
            record.screenRect = Rectf(0.f, 0.f, 0.f, 0.f);
        }
        record.bounds = BoxAround(corners, 5);
    }

    const ShadowCullData& shadow = *context.shadowData;
    if (nearest >= shadow.shadowDistance) {
        record.castsShadowsHere = false;
    } else {
        record.castsShadowsHere = context.shadowsPossible;
        if (record.castsShadowsHere && shadow.useSphereCulling) {
            const float reach = local.radius + shadow.shadowCullRadius;
            if (SqrMagnitude(shadow.shadowCullCenter - local.center) > reach * reach ||
                !IsObjectWithinShadowRange(shadow, record.bounds))
                record.castsShadowsHere = false;
        }
    }
    if (record.lightmappingMode == 1 && !record.castsShadowsHere) {
        record.onScreen = false;
        record.screenRect = Rectf(0.f, 0.f, 0.f, 0.f);
    }
}

// The light step of a cull: the view's lights, each visible renderer's
// lights, and the lights that cast shadows here.
void CullLightsStep(const SceneCullingParameters& parameters, CullResults& results) {
    if (!results.shadowCullData) return;
    // The visible nodes' transform info is current: the cull copied it.
    CullSceneLights(parameters, *results.shadowCullData, results.culledLights);

    results.perObjectLightIndices.Resize(0);
    results.perObjectLightOffsets.Resize(0);
    if (results.needsPerObjectLights) {
        const size_t count = results.visibleNodes.size();
        results.perObjectLightIndices.Reserve(count * 3);
        results.perObjectLightOffsets.Resize(count + 1);
        const bool dual = GetLightmapSettingsView().mode == 1;
        for (size_t i = 0; i < count; ++i) {
            const VisibleNode& node = results.visibleNodes[i];
            results.perObjectLightOffsets[i] = int(results.perObjectLightIndices.size());
            BaseRenderer* renderer = node.renderer;
            if (results.renderingPath == Camera::kRenderPathPrepass && !renderer->HasNonDeferredMaterial()) continue;
            CollectObjectLights(results.culledLights, node.transformInfo.worldAABB, node.transformInfo.localAABB,
                                node, renderer->GetRendererType(), 1u << (node.layer & 31),
                                renderer->IsLightmappedForRendering(), dual, node.transformInfo.invScale,
                                &results.perObjectLightIndices);
        }
        results.perObjectLightOffsets[count] = int(results.perObjectLightIndices.size());
    }

    results.shadowLightIndices.Resize(0);
    DynamicArray<CulledLight>& lights = results.culledLights.lights;
    for (CulledLight& light : lights) light.shadowSlot = nullptr;
    if (GetRenderingEnvironment().GetQualityLevel().shadows != 0) {
        // Reserved up front: the records point into the array.
        results.shadowLightIndices.Reserve(lights.size());
        for (size_t i = 0; i < lights.size(); ++i) {
            CulledLight& light = lights[i];
            if (!light.onScreen || !light.castsShadowsHere || light.light->GetShadowType() == 0) continue;
            results.shadowLightIndices.push_back(int(i));
            light.shadowSlot = &results.shadowLightIndices.back();
        }
    }
}

}  // namespace

void CullSceneLights(const SceneCullingParameters& parameters, const ShadowCullData& shadowData, CulledLightSet& out) {
    out.lights.Resize(0);
    out.hasMainLight = false;
    for (uint64_t& count : out.groupCounts) count = 0;
    const Camera* camera = shadowData.camera;
    if (!camera) return;

    CullContext context;
    context.viewPlane = Plane(shadowData.viewDirection, -Dot(shadowData.viewDirection, shadowData.cameraPosition));
    context.cameraNear = camera->GetNear();
    context.cameraFar = camera->GetFar();
    context.shadowsPossible = shadowData.shadowDistance > camera->GetNear();
    context.shadowData = &shadowData;

    DynamicArray<Light*> directional(kMemTempAlloc);
    DynamicArray<LocalLight> locals(kMemTempAlloc);
    if (LightList* list = GetLightList()) {
        List<Light>& lights = list->GetLights();
        for (ListNode<Light>* node = lights.First(); node; node = lights.Next(node)) {
            Light& light = *node->GetOwner();
            const int type = light.GetType();
            if (type == kLightArea) continue;
            if (light.GetActuallyLightmapped() && light.GetLightmappingMode() == 2) continue;
            if ((light.GetCullingMask() & camera->GetCullingMask()) == 0) continue;
            if (light.GetIntensity() < 0.01f || !light.IsRenderable()) continue;
            if (type == kLightDirectional) {
                directional.push_back(&light);
            } else if (type == kLightSpot || type == kLightPoint) {
                const float radius =
                    type == kLightSpot ? light.GetRange() * light.GetInvCosHalfSpotAngle() : light.GetRange();
                locals.push_back({&light, light.GetWorldPosition(), radius});
            } else {
                LogMessage("Unsupported light type", 0, __FILE__, __LINE__, kLogError, light.GetInstanceID(), 0);
            }
        }
    }

    // Against the frustum: inside or overlapping is on screen; within one
    // more radius outside it lights visible objects, fading out.
    DynamicArray<int> candidates(kMemTempAlloc);
    DynamicArray<OffScreenLight> offScreen(kMemTempAlloc);
    for (size_t i = 0; i < locals.size(); ++i) {
        const float d =
            PointDepthBehindPlanes(locals[i].center, parameters.cullingPlanes, parameters.cullingPlaneCount);
        const float radius = locals[i].radius;
        if (d < radius)
            candidates.push_back(int(i));
        else if (d < 2.f * radius)
            offScreen.push_back({int(i), 1.f - (d - radius) / radius});
    }

    // The main light: the brightest directional light that may be one.
    int mainLight = -1;
    float bestScore = 0.f;
    for (size_t i = 0; i < directional.size(); ++i) {
        const Light& light = *directional[i];
        if (light.GetRenderMode() == kLightRenderNotImportant) continue;
        float score = light.GetIntensity() * Luminance(light.GetColor());
        if (light.GetShadowType() != 0) score *= 16.f;
        if (score > bestScore) {
            bestScore = score;
            mainLight = int(i);
        }
    }
    auto addDirectional = [&](Light& light) {
        CulledLight& record = out.lights.EmplaceBack();
        FillCommon(record, light);
        record.castsShadowsHere = true;
        record.onScreen = true;
        const float inf = std::numeric_limits<float>::infinity();
        record.bounds = AABB(Vector3f(0.f, 0.f, 0.f), Vector3f(inf, inf, inf));
        record.screenRect = Rectf(0.f, 0.f, 1.f, 1.f);
        record.offScreen = false;
        record.intensityFade = 1.f;
    };
    if (mainLight >= 0) {
        addDirectional(*directional[size_t(mainLight)]);
        out.hasMainLight = true;
    }
    for (size_t i = 0; i < directional.size(); ++i)
        if (int(i) != mainLight) addDirectional(*directional[i]);
    out.groupCounts[CulledLightSet::kDirectionalLights] = directional.size();

    // On screen: spot lights first, then point lights.
    for (int type : {int(kLightSpot), int(kLightPoint)}) {
        uint64_t added = 0;
        for (int index : candidates) {
            const LocalLight& local = locals[size_t(index)];
            if (local.light->GetType() != type) continue;
            Rectf rect;
            if (!ComputeLightScreenRect(shadowData, *local.light, local.light->GetLocalToWorldMatrixNoScale(), &rect)) {
                offScreen.push_back({index, 1.f});
                continue;
            }
            if (rect.width <= 1e-5f || rect.height <= 1e-5f) continue;
            SetupLocalCulledLight(context, local, true, rect, 1.f, out.lights.EmplaceBack());
            ++added;
        }
        out.groupCounts[type == kLightSpot ? CulledLightSet::kOnScreenSpotLights
                                           : CulledLightSet::kOnScreenPointLights] = added;
    }
    for (int type : {int(kLightSpot), int(kLightPoint)}) {
        uint64_t added = 0;
        for (const OffScreenLight& off : offScreen) {
            const LocalLight& local = locals[size_t(off.local)];
            if (local.light->GetType() != type) continue;
            SetupLocalCulledLight(context, local, false, Rectf(0.f, 0.f, 0.f, 0.f), off.fade,
                                  out.lights.EmplaceBack());
            ++added;
        }
        out.groupCounts[type == kLightSpot ? CulledLightSet::kOffScreenSpotLights
                                           : CulledLightSet::kOffScreenPointLights] = added;
    }
}

bool ComputeLightScreenRect(const ShadowCullData& shadowData, const Light& light, const Matrix4x4f& lightToWorld,
                            Rectf* out) {
    Vector3f vertices[24];
    int faceSizes[6];
    int faceCount = 0;
    const float range = light.GetRange();
    if (light.GetType() == kLightPoint) {
        const Vector3f c = light.GetWorldPosition();
        Vector3f corner[8];
        for (int i = 0; i < 8; ++i)
            corner[i] = c + Vector3f(i & 1 ? range : -range, i & 2 ? range : -range, i & 4 ? range : -range);
        static const int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        int n = 0;
        for (const auto& face : kFaces) {
            for (int v : face) vertices[n++] = corner[v];
            faceSizes[faceCount++] = 4;
        }
    } else {
        Vector3f corners[5];
        ComputeSpotPyramidCorners(lightToWorld, range, range / light.GetCotanHalfSpotAngle(), corners);
        int n = 0;
        for (int i = 0; i < 4; ++i) {
            vertices[n++] = corners[0];
            vertices[n++] = corners[1 + i];
            vertices[n++] = corners[1 + (i + 1) % 4];
            faceSizes[faceCount++] = 3;
        }
        for (int i = 0; i < 4; ++i) vertices[n++] = corners[4 - i];
        faceSizes[faceCount++] = 4;
    }

    const Vector3f& view = shadowData.viewDirection;
    const float p = Dot(shadowData.cameraPosition + view * shadowData.projectionNear, view);
    const Plane plane(view, -p - 0.0001f * (range + std::fabs(p)));
    float box[4];
    ClipAndProjectPolygons(vertices, faceSizes, faceCount, plane, shadowData.worldToClip, box);
    *out = Rectf((box[0] + 1.f) * 0.5f, (box[1] + 1.f) * 0.5f, (box[2] - box[0]) * 0.5f, (box[3] - box[1]) * 0.5f);
    return box[2] > box[0] || box[3] > box[1];
}

void CollectObjectLights(const CulledLightSet& set, const AABB& worldBounds, const AABB& localBounds,
                         const VisibleNode& node, int rendererType, uint32_t layerMask, bool objectLightmapped,
                         bool dualLightmaps, float inverseScale, DynamicArray<int>* out) {
    const Matrix4x4f& objectToWorld = node.transformInfo.worldMatrix;
    auto skippedByLightmap = [&](const CulledLight& record) {
        return objectLightmapped && record.lightmappingMode == 1 && !dualLightmaps;
    };
    int index = 0;
    for (int group = 0; group < CulledLightSet::kGroupCount; ++group) {
        const int end = index + int(set.groupCounts[group]);
        for (; index < end; ++index) {
            const CulledLight& record = set.lights[size_t(index)];
            if (skippedByLightmap(record) || (record.cullingMask & layerMask) == 0) continue;
            if (group == CulledLightSet::kDirectionalLights) {
                out->push_back(index);
                continue;
            }
            if (!IntersectAABBAABB(record.bounds, worldBounds)) continue;
            const Light& light = *record.light;
            const bool spot = group == CulledLightSet::kOnScreenSpotLights ||
                              group == CulledLightSet::kOffScreenSpotLights;
            if (spot) {
                Matrix4x4f projection;
                projection.SetPerspectiveFromCotangent(light.GetCotanHalfSpotAngle(),
                                                       std::max(light.GetRange() * 1e-5f, 1e-4f), light.GetRange());
                Matrix4x4f flip;
                flip.SetScale(Vector3f(1.f, 1.f, -1.f));
                const Matrix4x4f frustum = projection * flip * light.GetWorldToLocalMatrix() * objectToWorld;
                Plane planes[6];
                ExtractProjectionPlanes(frustum, planes);
                if (IntersectAABBPlanes(localBounds, planes, 6)) out->push_back(index);
                continue;
            }
            if (rendererType == 4) {  // sprites take every point light that reaches their box
                out->push_back(index);
                continue;
            }
            const Vector3f delta = light.GetWorldPosition() - objectToWorld.GetPosition();
            const float s2 = inverseScale * inverseScale;
            const Vector3f local(Dot(delta, objectToWorld.GetAxisX()) * s2, Dot(delta, objectToWorld.GetAxisY()) * s2,
                                 Dot(delta, objectToWorld.GetAxisZ()) * s2);
            if (IntersectAABBSphere(localBounds, Sphere(local, light.GetRange() * inverseScale))) out->push_back(index);
        }
    }
}

void ApplyLightScissorRect(const Rectf& rect, const Rectf& viewport, bool targetOrigin, GfxDevice& device) {
    Rectf scaled(rect.x * viewport.width, rect.y * viewport.height, rect.width * viewport.width,
                 rect.height * viewport.height);
    if (!targetOrigin) {
        scaled.x += viewport.x;
        scaled.y += viewport.y;
    }
    device.SetScissorRect(FlipRectForDevice(device, RoundRectToPixels(scaled)));
}

void SetScissorOrDisable(bool enable, const RectInt& rect, GfxDevice& device) {
    if (enable)
        device.SetScissorRect(rect);
    else
        device.DisableScissor();
}

void InitializeLightCulling() { SetCullLightsFunction(&CullLightsStep); }
void CleanupLightCulling() { SetCullLightsFunction(nullptr); }
