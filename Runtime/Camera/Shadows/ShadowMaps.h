#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"

class BaseRenderer;
class Camera;
struct CulledLight;
class Light;
class Material;
class RenderTexture;
class Shader;
struct SceneNode;
struct ShadowCullData;

// What a camera's render loop knows of its view when it asks for a light's
// shadow map; the loop fills the first block, the map the second.
struct ShadowViewData {
    Camera* camera = nullptr;
    Matrix4x4f clipToWorld;
    Matrix4x4f worldToClip;  // the standard (non-oblique) projection
    float viewWidth = 0.f;
    float viewHeight = 0.f;
    // The smaller of the camera's far plane and the quality level's
    // shadow distance.
    float shadowDistance = 0.f;
    float nearPlane = 0.f;
    float farPlane = 0.f;

    int splitCount = 1;
    float splitDistances[5] = {};
    float splitFractions[5] = {};
    // Per cascade: world centre and squared radius of its bounding sphere.
    Vector4f splitSpheres[4];
    int resolutionShift = 0;
    // The camera cull's shadow data: its casters are culled per light from
    // the scene's node lists; without it every scene renderer is walked.
    const ShadowCullData* cullData = nullptr;

    // Fills the first block from the camera and the quality level.
    void SetupFromCamera(Camera& camera);
};

// The light being shadowed, with the part of the view its screen rectangle
// covers (fractions of the viewport).
struct ShadowedLight {
    Light* light = nullptr;
    float screenRectX = 1.f;
    float screenRectY = 1.f;
    // The forward loop's record of the light: its culled light (null while
    // none is chosen), the rendered map (a temporary texture, null until
    // rendered or when none resulted), its world-to-shadow matrix and the
    // world box of the objects receiving its shadows (empty: +inf / -inf).
    const CulledLight* culled = nullptr;
    RenderTexture* shadowMap = nullptr;
    Matrix4x4f worldToShadow{};
    MinMaxBounds receivers;
};

// One renderer that casts into the map, and its material draws
// [drawBegin, drawEnd) of the draw list. Bit k of cascadeMask: drawn into
// cascade (or cube face) k.
struct ShadowCaster {
    BaseRenderer* renderer = nullptr;
    const AABB* worldBounds = nullptr;
    int drawBegin = 0;
    int drawEnd = 0;
    int cascadeMask = 0;
    const SceneNode* node = nullptr;
    bool insideView = false;  // directional lights: the caster lies in the view
};

struct ShadowCasterDraw {
    int subsetIndex = 0;
    int subShaderIndex = 0;
    Shader* shader = nullptr;
    Material* material = nullptr;
};

// Renders the light's shadow map for the view and writes the world-to-
// shadow-texture matrices (up to four; zeros past the split count). Null
// when the receivers' bounds are empty (nothing else touched), when a point
// light meets a device without cube render targets, when the map would
// shrink to 4 texels or less, when the texture cannot be created, and when
// nothing casts. The texture comes from the temporary pool; the caller gives
// it back.
RenderTexture* RenderLightShadowMap(ShadowViewData& viewData, const ShadowedLight& light,
                                    const MinMaxBounds& receiverBounds, Matrix4x4f outMatrices[4]);

// The view-depth boundaries of `count` cascades between near and far, and
// the same as fractions of the range.
void ComputeCascadeSplits(int count, float distances[5], float fractions[5], float nearPlane, float farPlane);

// The light's effective shadow resolution, 0 low .. 3 very high; values out
// of range are clamped.
int GetClampedShadowResolution(const Light& light);

// The map's edge for a light type from the view size and the light's screen
// rectangle, before the memory budget: powers of two within the device's
// limits (128 for unknown types).
int CalculateShadowMapSize(int lightType, float viewWidth, float viewHeight, float rectX, float rectY,
                           int resolutionShift);

// Draws the casters with bit `cascadeIndex` in their mask, sorted by key
// (shadow-caster hash, mesh, transform type, depth), with the device's
// current matrices and viewport.
void DrawShadowCasters(int cascadeIndex, std::vector<ShadowCaster>& casters, const std::vector<ShadowCasterDraw>& draws,
                       const ShadowViewData& viewData);

// The 64-bit sort key of one caster draw: bits 32-63 the material's caster
// hash, 16-31 the mesh ID's low bits, 14-15 the transform type, 0-13 the
// depth (0..1) in 16383 steps.
uint64_t ShadowCasterSortKey(uint32_t casterHash, int meshID, int transformType, float depth);

// The renderers of the culling scene that cast into the light's map: their
// caster records, material draws and the union of their bounds.
void CullShadowCasters(const Light& light, const ShadowViewData& viewData, std::vector<ShadowCaster>& casters,
                       std::vector<ShadowCasterDraw>& draws, MinMaxBounds& casterBounds);
