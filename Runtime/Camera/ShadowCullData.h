#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Vector3f.h"

class Camera;
class CullResults;
class Shader;
struct CullingNodeList;
struct SceneCullingParameters;

// What every shadow decision of one cull shares: the camera, its frusta with
// the camera's and the shadow's far plane, the shadow range. Owned by the
// cull's results; filled by the shadow culling.
struct ShadowCullData {
    Camera* camera = nullptr;
    Matrix4x4f clipToWorld{};
    Matrix4x4f cullingMatrix{};
    Matrix4x4f worldToClip{};
    Vector3f cameraPosition{0.f, 0.f, 0.f};
    Vector3f viewDirection{0.f, 0.f, 0.f};
    float viewWidth = 0.f;
    float viewHeight = 0.f;
    float layerCullDistances[32] = {};
    bool layerCullSpherical = false;
    float baseFarDistance = 0.f;
    Plane cameraCullPlanes[6];
    Plane shadowCullPlanes[6];
    Vector3f shadowCullCenter{0.f, 0.f, 0.f};
    float shadowCullRadius = 1e15f;
    float shadowCullSquareRadius = 1e30f;
    bool useSphereCulling = false;
    float shadowDistance = 0.f;
    float projectionNear = 0.f;
    float projectionFar = 0.f;
    float farPlaneScale = 0.f;
    const CullResults* visibleResults = nullptr;  // with occlusion culling
    const SceneCullingParameters* sceneCullParameters = nullptr;
    Shader* replacementShader = nullptr;
    int replacementTag = 0;
    bool replacementTagSet = false;
    // The cull's five node lists, which the light's caster culls walk.
    const CullingNodeList* nodeLists = nullptr;
};
