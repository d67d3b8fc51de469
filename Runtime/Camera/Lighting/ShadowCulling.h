#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Graphics/Culling/SceneCullingParameters.h"

class Camera;
class Light;
class Shader;
struct SceneNode;
struct ShadowCaster;
struct ShadowCasterDraw;
struct SceneCullingParameters;
struct ShadowCullData;

// What every shadow decision of one cull shares, from the culling camera:
// its frusta (the camera's far plane and the shadow far plane), the shadow
// range, its viewport and layer distances, the replacement shader.
void SetupShadowCullData(Camera& camera, const Vector3f& cameraPosition, Shader* replacementShader,
                         int replacementTag, bool replacementTagSet, const SceneCullingParameters* parameters,
                         ShadowCullData& out);
// The stable-fit shadow range; false (and nothing written) when the quality
// level projects shadows close-fit.
bool CalculateShadowSphere(const Camera& camera, Vector3f& outCenter, float& inOutRadius);
// 0.4 × clamp(1 − field of view / 180, 0, 1).
float GetShadowSphereFactor(const Camera& camera);
// Inside the shadow sphere, or in front of the shadow far plane without one.
bool IsObjectWithinShadowRange(const ShadowCullData& data, const AABB& worldBounds);

// --- Casters

// The receivers' fade-out: p = (1 − strength, far / shadow far, 1 / (0.2 ×
// shadow far), −(range − 0.2 × shadow far) × p.z) and the fade centre with
// 1 in w when the shadow sphere is used. Shadows fade over the last fifth of
// the shadow range. Always true.
bool CalculateShadowFadeParameters(const Camera& camera, Vector4f& outParams, Vector4f& outCenterAndType,
                                   float strength);

// What a caster must pass besides the casting planes.
struct ShadowCasterCullContext {
    const ShadowCullData* data = nullptr;
    uint32_t cullingMask = ~0u;  // the light's combined with the camera's
    bool excludeLightmapped = false;
};
// Casts shadows, not lightmapped when those are excluded, on a culled
// layer, and within the layer's cull distance.
bool IsShadowCasterCandidate(const ShadowCasterCullContext& context, const SceneNode& node, const AABB& worldBounds);

enum { kMaxShadowCasterCullPlanes = 10 };
// The planes (at most 10) bounding the space from which a caster can throw
// a shadow into the frustum: frustum planes facing away from the light plus
// planes through the silhouette edges and the light. Bit i of excludedMask
// leaves frustum plane i out. Edge points lie on the frustum's corner rays
// from the camera at nearFraction of the near corners and farFraction of
// the far ones. lightVector: the light's direction for directional lights
// (lightType 1), its position otherwise.
int CalculateShadowCasterCullPlanes(const Plane frustum[6], const Matrix4x4f& clipToWorld, const Vector3f& cameraPosition,
                                    int lightType, const Vector3f& lightVector, Plane outPlanes[kMaxShadowCasterCullPlanes],
                                    uint32_t excludedMask, float nearFraction, float farFraction);
int CalculateLightShadowCasterCullPlanes(const ShadowCullData& data, const Light& light,
                                         Plane outPlanes[kMaxShadowCasterCullPlanes]);

// The five visible index lists of one light's casters, with their storage.
struct ShadowCasterLists {
    IndexList lists[kCullingNodeListCount];
    DynamicArray<int> storage[kCullingNodeListCount];
};

// Culls the scene's node lists (ShadowCullData::nodeLists) with the light's
// casting planes and keeps the caster candidates that reach the light's
// volume (point: its sphere; spot: its frustum, by world and local box).
void CullShadowCastersForLight(const Light& light, const ShadowCullData& data, bool excludeLightmapped,
                               ShadowCasterLists& out);
// The casters of the culled lists: one part per material slot whose
// subshader (the replacement's when one is set) has a shadow-caster pass;
// a renderer with no such part is no caster. For a directional light the
// bounds grow by the casters that lie in the view.
void CollectShadowCasters(const Light& light, const ShadowCullData& data, const ShadowCasterLists& lists,
                          MinMaxBounds& outBounds, std::vector<ShadowCaster>& outCasters,
                          std::vector<ShadowCasterDraw>& outParts);

// One cascade of a directional light's map as the caster assignment sees it.
struct ShadowCascadeInfo {
    bool enabled = false;
    Vector3f sphereCenter{0.f, 0.f, 0.f};
    float sphereRadius = 0.f;
    float nearFraction = 0.f;  // of the shadow range
    float farFraction = 1.f;
};
// Gives every caster the cascade bits it may draw into (all bits, less the
// cascades whose sphere (stable fit) or slice planes it misses). Nothing
// with close fit and one cascade. lightMatrix: the light's local-to-world.
void AssignShadowCastersToCascades(std::vector<ShadowCaster>& casters, const ShadowCascadeInfo* cascades, int count,
                                   const Matrix4x4f& lightMatrix, const Vector3f& lightDirection,
                                   const ShadowCullData& data);
