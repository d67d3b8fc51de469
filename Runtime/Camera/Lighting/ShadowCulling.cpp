#include "Runtime/Camera/Lighting/ShadowCulling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Shadows/ShadowMaps.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/ShaderLightMode.h"
#include "Runtime/Graphics/BaseRenderer.h"
#include "Runtime/Graphics/Culling/SceneCulling.h"
#include "Runtime/Graphics/Culling/SceneNode.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Graphics/MaterialServices.h"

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

// --- Fade parameters

bool CalculateShadowFadeParameters(const Camera& camera, Vector4f& p, Vector4f& c, float strength) {
    const float s = ShadowFar(camera);
    Vector3f center = camera.GetPosition();
    float r = s;
    const bool sphere = CalculateShadowSphere(camera, center, r);
    if (!sphere) {
        center = camera.GetPosition();
        r = s;
    }
    p.x = 1.f - strength;
    if (r > 0.f) {
        p.y = camera.GetFar() / s;
        p.z = 1.f / (0.2f * s);
        p.w = -(r - 0.2f * s) * p.z;
    } else {
        p.y = std::numeric_limits<float>::infinity();
        p.z = 0.f;
        p.w = 1.f;
    }
    c = Vector4f(center.x, center.y, center.z, sphere ? 1.f : 0.f);
    return true;
}

// --- Caster candidates

bool IsShadowCasterCandidate(const ShadowCasterCullContext& context, const SceneNode& node, const AABB& box) {
    const BaseRenderer* renderer = node.renderer;
    if (!renderer || !renderer->GetCastShadows()) return false;
    if (context.excludeLightmapped && renderer->IsLightmapped()) return false;
    const int layer = node.layer & 31;
    if ((context.cullingMask & (1u << layer)) == 0) return false;
    const ShadowCullData& data = *context.data;
    const float d = data.layerCullDistances[layer];
    if (d == 0.f) return true;
    if (data.layerCullSpherical) return SqrMagnitude(box.center - data.cameraPosition) <= d * d;
    const Plane farPlane(data.shadowCullPlanes[kPlaneFrustumFar].normal, data.baseFarDistance + d);
    return IntersectAABBPlanes(box, &farPlane, 1);
}

// --- Caster culling planes

namespace {

// Near and far corner indices of each frustum plane's edges: (plane a,
// plane b) share the ray through corner k (near k, far k + 4).
struct FrustumEdge {
    int a, b;
    int corner0, corner1;  // indices into the eight corners
};

Vector3f PointOnCornerRay(const Vector3f& camera, const Vector3f& corner, float fraction) {
    return camera + (corner - camera) * fraction;
}

}  // namespace

int CalculateShadowCasterCullPlanes(const Plane frustum[6], const Matrix4x4f& clipToWorld, const Vector3f& cameraPosition,
                                    int lightType, const Vector3f& lightVector, Plane out[kMaxShadowCasterCullPlanes],
                                    uint32_t excludedMask, float nearFraction, float farFraction) {
    const bool directional = lightType == kLightDirectional;
    bool backFacing[6] = {};
    bool usable[6] = {};
    int count = 0;
    for (int i = 0; i < 6; ++i) {
        const Plane& plane = frustum[i];
        if (directional) {
            backFacing[i] = Dot(lightVector, plane.normal) < 0.f;
            usable[i] = true;
            if (backFacing[i] && !(excludedMask & (1u << i)) && count < kMaxShadowCasterCullPlanes) out[count++] = plane;
            continue;
        }
        const float h = Dot(plane.normal, lightVector) + plane.d;
        if (h <= -0.01f) {
            usable[i] = true;
            backFacing[i] = false;
            continue;
        }
        backFacing[i] = true;
        usable[i] = h >= 0.01f;
        Plane kept = plane;
        if (h < 0.f) kept.d -= h;
        if (!(excludedMask & (1u << i)) && count < kMaxShadowCasterCullPlanes) out[count++] = kept;
    }

    Vector3f corners[8];
    GetFrustumCorners(clipToWorld, corners);
    Vector3f points[8];
    for (int k = 0; k < 4; ++k) {
        points[k] = PointOnCornerRay(cameraPosition, corners[k], nearFraction);
        points[k + 4] = PointOnCornerRay(cameraPosition, corners[k + 4], farFraction);
    }

    auto addEdgePlane = [&](int a, int b, const Vector3f& p0, const Vector3f& p1) {
        if (count >= kMaxShadowCasterCullPlanes) return;
        if (backFacing[a] == backFacing[b] || !usable[a] || !usable[b] || (excludedMask & (1u << a))) return;
        const Vector3f edge = p1 - p0;
        Vector3f normal = directional ? Cross(edge, lightVector) : Cross(edge, lightVector - p0);
        const float length = Magnitude(normal);
        if (length < 0.001f) return;
        normal = normal / length;
        if (Dot(normal, frustum[a].normal + frustum[b].normal) < 0.f) normal = -normal;
        out[count++] = Plane(normal, -Dot(normal, p0));
    };
    // Side planes in the cyclic order left, bottom, right, top; the side
    // edge between a pair runs along one corner ray.
    static const FrustumEdge kSideEdges[4] = {
        {kPlaneFrustumLeft, kPlaneFrustumBottom, 0, 4},
        {kPlaneFrustumBottom, kPlaneFrustumRight, 1, 5},
        {kPlaneFrustumRight, kPlaneFrustumTop, 2, 6},
        {kPlaneFrustumTop, kPlaneFrustumLeft, 3, 7},
    };
    for (const FrustumEdge& e : kSideEdges) addEdgePlane(e.a, e.b, points[e.corner0], points[e.corner1]);
    // The near and far planes' edges with each side plane.
    static const int kSides[4] = {kPlaneFrustumLeft, kPlaneFrustumBottom, kPlaneFrustumRight, kPlaneFrustumTop};
    static const int kSideCorners[4][2] = {{0, 3}, {0, 1}, {1, 2}, {2, 3}};
    for (int capIndex = 0; capIndex < 2; ++capIndex) {
        const int cap = capIndex == 0 ? kPlaneFrustumNear : kPlaneFrustumFar;
        const int offset = capIndex == 0 ? 0 : 4;
        for (int s = 0; s < 4; ++s)
            addEdgePlane(cap, kSides[s], points[kSideCorners[s][0] + offset], points[kSideCorners[s][1] + offset]);
    }
    return count;
}

namespace {

Vector3f LightPosition(const Light& light) {
    const Orvan::GameObject* go = light.GetGameObjectPtr();
    const Transform* transform = go ? go->QueryTransform() : nullptr;
    return transform ? transform->GetPosition() : Vector3f(0.f, 0.f, 0.f);
}

Vector3f LightAxis(const Light& light, const Vector3f& local) {
    const Orvan::GameObject* go = light.GetGameObjectPtr();
    const Transform* transform = go ? go->QueryTransform() : nullptr;
    return transform ? RotateVectorByQuat(transform->GetRotation(), local) : local;
}

Matrix4x4f LightWorldToLocalNoScale(const Light& light) {
    Matrix4x4f m;
    m.SetIdentity();
    const Orvan::GameObject* go = light.GetGameObjectPtr();
    if (const Transform* transform = go ? go->QueryTransform() : nullptr) m = transform->GetWorldToLocalMatrixNoScale();
    return m;
}

}  // namespace

int CalculateLightShadowCasterCullPlanes(const ShadowCullData& data, const Light& light,
                                         Plane out[kMaxShadowCasterCullPlanes]) {
    const int type = light.GetType();
    const Vector3f vector = type == kLightDirectional ? LightAxis(light, Vector3f(0.f, 0.f, 1.f)) : LightPosition(light);
    return CalculateShadowCasterCullPlanes(data.shadowCullPlanes, data.clipToWorld, data.cameraPosition, type, vector,
                                           out, 0u, 1.f, data.farPlaneScale);
}

// --- Per light

void CullShadowCastersForLight(const Light& light, const ShadowCullData& data, bool excludeLightmapped,
                               ShadowCasterLists& out) {
    for (int l = 0; l < kCullingNodeListCount; ++l) out.lists[l] = IndexList{};
    if (!data.nodeLists || !data.camera) return;
    const CullingNodeList* nodeLists = data.nodeLists;

    SceneCullingParameters parameters;
    if (data.sceneCullParameters) parameters = *data.sceneCullParameters;
    Plane planes[kMaxShadowCasterCullPlanes];
    const int planeCount = CalculateLightShadowCasterCullPlanes(data, light, planes);
    data.camera->SetupSceneCullingParameters(planes, planeCount, parameters);
    // Layer distances are the candidate test's, per caster.
    parameters.layerCullMode = kLayerCullNone;
    parameters.lodMasks = data.sceneCullParameters ? data.sceneCullParameters->lodMasks : nullptr;
    parameters.lodMaskCount = data.sceneCullParameters ? data.sceneCullParameters->lodMaskCount : 0;

    for (int l = 0; l < kCullingNodeListCount; ++l) {
        out.storage[l].ResizeUninitialized(size_t(std::max(nodeLists[l].count, 0)));
        out.lists[l] = IndexList{out.storage[l].data(), 0, nodeLists[l].count};
    }
    const int type = light.GetType();
    bool culled = false;
    if (type == kLightDirectional) {
        parameters.shadowDirection = LightAxis(light, Vector3f(0.f, 0.f, -1.f));
        if (data.visibleResults && data.visibleResults->useOcclusionCulling && parameters.occlusionQuery) {
            parameters.cameraVisibleLists = data.visibleResults->visibleIndices;
            culled = CullShadowCastersWithOcclusion(parameters, nodeLists, out.lists);
        }
    }
    if (!culled) CullNodesByFrustum(parameters, nodeLists, out.lists);

    ShadowCasterCullContext context;
    context.data = &data;
    context.cullingMask = light.GetCullingMask() & data.camera->GetCullingMask();
    context.excludeLightmapped = excludeLightmapped;

    const Sphere reach(LightPosition(light), light.GetRange());
    Plane spotPlanes[6];
    Matrix4x4f spotMatrix;
    if (type == kLightSpot) {
        Matrix4x4f projection, flip;
        projection.SetPerspective(light.GetSpotAngle(), 1.f, 0.0001f, light.GetRange());
        flip.SetScale(Vector3f(1.f, 1.f, -1.f));
        spotMatrix = projection * flip * LightWorldToLocalNoScale(light);
        ExtractProjectionPlanes(spotMatrix, spotPlanes);
    }

    for (int l = 0; l < kCullingNodeListCount; ++l) {
        IndexList& list = out.lists[l];
        const CullingNodeList& nodes = nodeLists[l];
        if (!nodes.nodes) {
            list.size = 0;
            continue;
        }
        int kept = 0;
        for (int i = 0; i < list.size; ++i) {
            const int index = list.indices[i];
            const SceneNode& node = nodes.nodes[index];
            const AABB& box = nodes.bounds[index];
            if (!IsShadowCasterCandidate(context, node, box)) continue;
            if (type == kLightPoint && !IntersectAABBSphere(box, reach)) continue;
            if (type == kLightSpot) {
                if (!IntersectAABBFrustum(box, spotPlanes)) continue;
                BaseRenderer& renderer = *node.renderer;
                if (renderer.IsTransformDirty() || renderer.IsBoundsDirty()) {
                    renderer.UpdateTransformInfo();
                    renderer.ClearDirtyFlags();
                }
                const TransformInfo& info = renderer.GetTransformInfo();
                Plane localPlanes[6];
                ExtractProjectionPlanes(spotMatrix * info.worldMatrix, localPlanes);
                if (!IntersectAABBFrustum(info.localAABB, localPlanes)) continue;
            }
            list.indices[kept++] = index;
        }
        list.size = kept;
    }
}

// --- Collecting casters

namespace {

bool HasShadowCasterPass(IMaterialServices& services, Shader& shader, int subShader) {
    const int passes = services.GetPassCount(shader, subShader);
    for (int pass = 0; pass < passes; ++pass)
        if (services.GetPassLightMode(shader, subShader, pass) == kLightModeShadowCaster) return true;
    return false;
}

}  // namespace

void CollectShadowCasters(const Light& light, const ShadowCullData& data, const ShadowCasterLists& lists,
                          MinMaxBounds& outBounds, std::vector<ShadowCaster>& casters,
                          std::vector<ShadowCasterDraw>& parts) {
    if (!data.nodeLists) return;
    IMaterialServices& services = GetMaterialServices();
    const bool directional = light.GetType() == kLightDirectional;
    Shader* replacement = data.replacementShader;
    for (int l = 0; l < kCullingNodeListCount; ++l) {
        const IndexList& list = lists.lists[l];
        const CullingNodeList& nodes = data.nodeLists[l];
        for (int i = 0; i < list.size; ++i) {
            const int index = list.indices[i];
            const SceneNode& node = nodes.nodes[index];
            const AABB& box = nodes.bounds[index];
            BaseRenderer* renderer = node.renderer;
            const bool insideView = directional && IntersectAABBFrustum(box, data.cameraCullPlanes);
            const int begin = int(parts.size());
            const int materials = renderer->GetMaterialCount();
            for (int m = 0; m < materials; ++m) {
                Material* material = renderer->GetResolvedMaterial(m);
                if (!material) continue;
                Shader* shader = services.GetMaterialShader(*material);
                if (!shader) continue;
                Shader* used = shader;
                int subShader = 0;
                if (!replacement) {
                    subShader = services.GetActiveSubShaderIndex(*shader);
                } else if (data.replacementTagSet) {
                    const int value = services.GetShaderTagValue(*shader, data.replacementTag);
                    if (value < 0) continue;
                    subShader = services.FindSubShaderWithTagValue(*replacement, data.replacementTag, value);
                    if (subShader < 0) continue;
                    used = replacement;
                } else {
                    used = replacement;
                    subShader = 0;
                }
                if (!HasShadowCasterPass(services, *used, subShader)) continue;
                parts.push_back(ShadowCasterDraw{renderer->GetSubsetIndex(m), subShader, used, material});
            }
            if (int(parts.size()) == begin) continue;
            ShadowCaster caster;
            caster.renderer = renderer;
            caster.worldBounds = &box;
            caster.drawBegin = begin;
            caster.drawEnd = int(parts.size());
            caster.node = &node;
            caster.insideView = insideView;
            casters.push_back(caster);
            if (insideView) outBounds = MinMaxBounds::Union(outBounds, MinMaxBounds(box.GetMin(), box.GetMax()));
        }
    }
}

// --- Cascades

void AssignShadowCastersToCascades(std::vector<ShadowCaster>& casters, const ShadowCascadeInfo* cascades, int count,
                                   const Matrix4x4f& lightMatrix, const Vector3f& lightDirection,
                                   const ShadowCullData& data) {
    const int projection = GetRenderingEnvironment().GetQualityLevel().shadowProjection;
    if (projection == 0 && count == 1) return;
    const int all = (1 << count) - 1;
    for (ShadowCaster& caster : casters) caster.cascadeMask = all;
    if (projection == 1) {
        const Vector3f x = lightMatrix.GetAxisX();
        const Vector3f y = lightMatrix.GetAxisY();
        for (ShadowCaster& caster : casters) {
            const AABB& box = *caster.worldBounds;
            const float reach = Magnitude(box.extent);
            for (int k = 0; k < count; ++k) {
                if (!cascades[k].enabled) continue;
                const Vector3f d = box.center - cascades[k].sphereCenter;
                const float dx = Dot(d, x), dy = Dot(d, y);
                if (std::sqrt(dx * dx + dy * dy) > cascades[k].sphereRadius + reach) caster.cascadeMask &= ~(1 << k);
            }
        }
    }
    if (count <= 1) return;
    const float projectionNear = data.projectionNear > 0.f ? data.projectionNear : 1.f;
    const float projectionFar = data.projectionFar > 0.f ? data.projectionFar : 1.f;
    for (int k = 0; k < count; ++k) {
        uint32_t excluded = (1u << kPlaneFrustumLeft) | (1u << kPlaneFrustumRight) | (1u << kPlaneFrustumBottom) |
                            (1u << kPlaneFrustumTop);
        if (k == 0) excluded |= 1u << kPlaneFrustumNear;
        if (k == count - 1) excluded |= 1u << kPlaneFrustumFar;
        // The slice's depths along the view, as fractions of the near and far
        // corner rays.
        const float range = data.shadowDistance - data.projectionNear;
        const float nearDepth = data.projectionNear + range * cascades[k].nearFraction;
        const float farDepth = data.projectionNear + range * cascades[k].farFraction;
        Plane slice[6];
        std::copy(data.shadowCullPlanes, data.shadowCullPlanes + 6, slice);
        slice[kPlaneFrustumNear].d = slice[kPlaneFrustumNear].d - (nearDepth - data.projectionNear);
        slice[kPlaneFrustumFar].d = data.baseFarDistance + farDepth;
        Plane planes[kMaxShadowCasterCullPlanes];
        const int planeCount =
            CalculateShadowCasterCullPlanes(slice, data.clipToWorld, data.cameraPosition, kLightDirectional,
                                            lightDirection, planes, excluded, nearDepth / projectionNear,
                                            farDepth / projectionFar);
        for (ShadowCaster& caster : casters)
            if (!IntersectAABBPlanes(*caster.worldBounds, planes, planeCount)) caster.cascadeMask &= ~(1 << k);
    }
}
