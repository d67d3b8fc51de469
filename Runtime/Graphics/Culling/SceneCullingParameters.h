#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Vector3f.h"

struct SceneNode;

// The node lists a cull walks, in this order: static scene nodes (covered by
// occlusion data), dynamic scene nodes, the global intermediate renderers,
// the camera's intermediate renderers, the terrains' tree renderers.
enum CullingNodeListIndex : int {
    kStaticSceneNodes = 0,
    kDynamicSceneNodes = 1,
    kGlobalIntermediateNodes = 2,
    kCameraIntermediateNodes = 3,
    kTreeRendererNodes = 4,
    kCullingNodeListCount = 5,
};

// One list of nodes with their world bounds at the same index.
struct CullingNodeList {
    const AABB* bounds = nullptr;
    const SceneNode* nodes = nullptr;
    int count = 0;
};

// The indices of one node list's visible nodes.
struct IndexList {
    int* indices = nullptr;
    int size = 0;
    int capacity = 0;
};

enum LayerCullMode : int {
    kLayerCullNone = 0,
    kLayerCullPlanar = 1,     // per-layer far plane constants
    kLayerCullSpherical = 2,  // per-layer distances from the camera
};

// Where the planes of a camera's frustum sit in the culling planes.
enum : int {
    kPlaneFrustumLeft = 0,
    kPlaneFrustumRight = 1,
    kPlaneFrustumBottom = 2,
    kPlaneFrustumTop = 3,
    kPlaneFrustumNear = 4,
    kPlaneFrustumFar = 5,
    kPlaneFrustumCount = 6,
    kMaxCullingPlanes = 10,
};

// What a cull tests nodes against, filled by the camera.
struct SceneCullingParameters {
    Vector3f cameraPosition{0.f, 0.f, 0.f};
    float fieldOfView = 0.f;
    float orthoSize = 0.f;
    int pixelViewportHeight = 0;
    Plane cullingPlanes[kMaxCullingPlanes];
    int cullingPlaneCount = 0;
    uint32_t cullingMask = 0;
    // Planar: the far plane constant of each layer; spherical: its distance
    // (0 = not culled by distance).
    float layerCullDistances[32] = {};
    int layerCullMode = kLayerCullNone;
    bool isOrthographic = false;
    // Set only when the parameters are reused for a directional light's
    // shadow casters.
    Vector3f shadowDirection{0.f, 0.f, 0.f};
    Matrix4x4f worldToClipMatrix;
    Vector3f position{0.f, 0.f, 0.f};
    // The LOD levels chosen for this camera, one mask per LOD group entry
    // (entry 0: no level); null without LOD groups.
    const uint8_t* lodMasks = nullptr;
    int lodMaskCount = 0;
    // The culling scene's occlusion query and portal states while the level
    // carries occlusion data and the camera culls with it; the query's flags.
    void* occlusionQuery = nullptr;
    const uint8_t* portalStates = nullptr;
    uint32_t occlusionQueryFlags = 0;
    bool useOcclusionCulling = false;
    // For a light's shadow casters culled with occlusion: the camera's own
    // visible node lists (lists 1-4 are read).
    const IndexList* cameraVisibleLists = nullptr;

    SceneCullingParameters() { worldToClipMatrix.SetIdentity(); }
};
