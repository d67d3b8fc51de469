#pragma once
#include <cstdint>

#include "Runtime/Camera/Lighting/CulledLight.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Graphics/BaseRenderer.h"
#include "Runtime/Graphics/Culling/SceneCullingParameters.h"
#include "Runtime/Graphics/Culling/SceneNode.h"

class Shader;
struct ShadowCullData;

// LOD fade of an object that is not fading.
constexpr float kLODFadeNone = 0.999f;

// One visible renderer: a copy of its transform info, the renderer and its
// LOD fade.
struct VisibleNode {
    TransformInfo transformInfo;
    BaseRenderer* renderer = nullptr;
    float lodFade = kLODFadeNone;
    int layer = 0;  // the renderer's layer, as its scene node holds it
};

// The occlusion kit's visibility query of one cull; only with occlusion data.
struct OcclusionQueryState;

// The hand-over from a camera's cull to its render: the visible renderers
// with their transforms, the lights of the view and the lights of each
// renderer, the culling parameters, LOD state, the shadow culling data and
// the replacement shader. Filled by one cull, read by one render; a frame's
// cameras take theirs from KeptCullResults, which resets them between uses.
class CullResults {
public:
    CullResults();
    ~CullResults();
    CullResults(const CullResults&) = delete;
    CullResults& operator=(const CullResults&) = delete;

    // Back to a fresh object's state, keeping what the containers hold
    // allocated (the visible index lists' buffers too).
    void Reset();

    IndexList visibleIndices[kCullingNodeListCount];
    OcclusionQueryState* occlusionQueryState = nullptr;
    DynamicArray<VisibleNode> visibleNodes{kMemCulling};
    CulledLightSet culledLights;
    DynamicArray<int> perObjectLightIndices{kMemCulling};
    // Visible-node count + 1 entries when filled; entry i starts node i's run.
    DynamicArray<int> perObjectLightOffsets{kMemCulling};
    DynamicArray<int> shadowLightIndices{kMemCulling};
    SceneCullingParameters sceneCullParameters;
    CullingNodeList nodeLists[kCullingNodeListCount];
    const uint8_t* lodMasks = nullptr;
    int lodMaskCount = 0;
    bool useOcclusionCulling = false;
    bool occlusionVisibility[2] = {false, false};
    bool forwardLightmapFlag = false;
    bool needsPerObjectLights = false;
    bool lightAndShadowCulling = false;
    int renderingPath = 0;
    CullResults* self = nullptr;
    const void* occlusionData[2] = {nullptr, nullptr};
    void* customData = nullptr;
    void* sceneOcclusionQuery = nullptr;
    int customValue = 0;
    DynamicArray<uint8_t> lodMaskArray{kMemCulling};
    DynamicArray<float> lodFadeArray{kMemCulling};
    DynamicArray<BaseRenderer*> treeRenderers{kMemCulling};
    DynamicArray<AABB> treeBounds{kMemCulling};
    DynamicArray<SceneNode> treeNodes{kMemCulling};  // one per tree renderer
    ShadowCullData* shadowCullData = nullptr;  // owned
    Shader* replacementShader = nullptr;
    int replacementTag = 0;
    bool replacementTagSet = false;
    bool isValid = false;

private:
    void FreeVisibleIndices();
    // What each visible index list's buffer holds; its capacity is its node
    // list's count, which may be less.
    int m_VisibleIndexStorage[kCullingNodeListCount] = {};
    friend void CreateOcclusionQueryState(CullResults& results, const void* const occlusionData[2],
                                          const CullingNodeList nodeLists[kCullingNodeListCount]);
};

// The cull results of one camera render, taken from a stack of results kept
// across frames (one stack a thread) and handed back at the end of the scope:
// a camera rendered inside another's render (a reflection rendered from a
// script the cull calls) takes the next results on the stack, so each depth
// keeps the capacity its renders grew.
class KeptCullResults {
public:
    KeptCullResults();
    ~KeptCullResults();
    KeptCullResults(const KeptCullResults&) = delete;
    KeptCullResults& operator=(const KeptCullResults&) = delete;

    CullResults& Get() { return *m_Results; }

private:
    CullResults* m_Results;
};

// Sizes the five visible index lists to their node lists. The occlusion
// query would be built over occlusion data; without it the state stays null.
void CreateOcclusionQueryState(CullResults& results, const void* const occlusionData[2],
                               const CullingNodeList nodeLists[kCullingNodeListCount]);

// Turns the visibility test's output into the visible nodes: list by list,
// each in index order, one per node. Sends "OnWillRenderObject" to the
// renderers that ask for it with the culling scene locked. A renderer that
// leaves the scene during those calls (destroyed, disabled) is left out of
// the visible nodes, so nothing touches it afterwards.
void CullScene(SceneCullingParameters& parameters, CullResults& results);

// Leaves out of the visible nodes (and their per-object lights) those whose
// bounds lie wholly outside region, 0 to 1 across and up the view that
// worldToClip makes. Their visibility and scripts' messages stay as culled.
void KeepNodesInDrawnRegion(const Matrix4x4f& worldToClip, const Rectf& region, CullResults& results);

// The lights of the view and of each visible renderer, from the visible
// nodes' transform info as it stands (CullScene copies it first). The light
// culling installs the step; until then it does nothing.
using CullLightsFunction = void (*)(const SceneCullingParameters& parameters, CullResults& results);
void CullLightsAndPerObjectLights(const SceneCullingParameters& parameters, CullResults& results);
void SetCullLightsFunction(CullLightsFunction function);

// Copies each renderer's transform info into its node, refreshing it first
// when the renderer's transform or bounds changed.
void UpdateVisibleNodeTransforms(DynamicArray<VisibleNode>& visibleNodes);
