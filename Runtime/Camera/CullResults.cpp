#include "Runtime/Camera/CullResults.h"

#include <memory>
#include <vector>

#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/Culling/SceneCulling.h"
#include "Runtime/Graphics/Culling/SceneNode.h"

namespace {

CullLightsFunction s_CullLights = nullptr;

// A renderer that asked for "OnWillRenderObject", with the scene node that
// tells whether it is still in the scene.
struct WillRenderObjectTarget {
    BaseRenderer* renderer;
    const SceneNode* node;
};

bool IsSceneNodeList(int list) { return list == kStaticSceneNodes || list == kDynamicSceneNodes; }

// The kept results of this thread's camera renders, one for each depth of
// nesting reached so far; the first `depth` are in use.
struct KeptCullResultsStack {
    std::vector<std::unique_ptr<CullResults>> results;
    size_t depth = 0;
};

KeptCullResultsStack& GetKeptCullResultsStack() {
    thread_local KeptCullResultsStack stack;
    return stack;
}

}  // namespace

CullResults::CullResults() = default;

CullResults::~CullResults() {
    FreeVisibleIndices();
    ORVAN_DELETE(shadowCullData, kMemCulling);
}

void CullResults::Reset() {
    for (IndexList& list : visibleIndices) {
        list.size = 0;
        list.capacity = 0;
    }
    occlusionQueryState = nullptr;
    visibleNodes.Resize(0);
    culledLights.lights.Resize(0);
    culledLights.hasMainLight = false;
    for (uint64_t& count : culledLights.groupCounts) count = 0;
    perObjectLightIndices.Resize(0);
    perObjectLightOffsets.Resize(0);
    shadowLightIndices.Resize(0);
    sceneCullParameters = SceneCullingParameters();
    for (CullingNodeList& list : nodeLists) list = CullingNodeList();
    lodMasks = nullptr;
    lodMaskCount = 0;
    useOcclusionCulling = false;
    occlusionVisibility[0] = occlusionVisibility[1] = false;
    forwardLightmapFlag = false;
    needsPerObjectLights = false;
    lightAndShadowCulling = false;
    renderingPath = 0;
    self = nullptr;
    occlusionData[0] = occlusionData[1] = nullptr;
    customData = nullptr;
    sceneOcclusionQuery = nullptr;
    customValue = 0;
    lodMaskArray.Resize(0);
    lodFadeArray.Resize(0);
    treeRenderers.Resize(0);
    treeBounds.Resize(0);
    treeNodes.Resize(0);
    if (shadowCullData) *shadowCullData = ShadowCullData();
    replacementShader = nullptr;
    replacementTag = 0;
    replacementTagSet = false;
    isValid = false;
}

void CullResults::FreeVisibleIndices() {
    for (int i = 0; i < kCullingNodeListCount; ++i) {
        IndexList& list = visibleIndices[i];
        if (list.indices) FreeWithLabel(list.indices, kMemCulling);
        list = IndexList();
        m_VisibleIndexStorage[i] = 0;
    }
}

KeptCullResults::KeptCullResults() {
    KeptCullResultsStack& stack = GetKeptCullResultsStack();
    if (stack.depth == stack.results.size()) stack.results.push_back(std::make_unique<CullResults>());
    m_Results = stack.results[stack.depth++].get();
    m_Results->Reset();
}

KeptCullResults::~KeptCullResults() { --GetKeptCullResultsStack().depth; }

void CreateOcclusionQueryState(CullResults& results, const void* const occlusionData[2],
                               const CullingNodeList nodeLists[kCullingNodeListCount]) {
    for (int i = 0; i < kCullingNodeListCount; ++i) {
        IndexList& list = results.visibleIndices[i];
        int& storage = results.m_VisibleIndexStorage[i];
        const int capacity = nodeLists[i].count;
        list.size = 0;
        // A buffer that holds the list already is kept; a short one is
        // replaced (its indices are not kept: the cull writes them anew).
        if (capacity > storage) {
            if (list.indices) FreeWithLabel(list.indices, kMemCulling);
            list.indices = static_cast<int*>(
                MallocWithLabel(size_t(capacity) * sizeof(int), 16, kMemCulling, 0, __FILE__, __LINE__));
            storage = list.indices ? capacity : 0;
        }
        list.capacity = list.indices ? capacity : 0;
    }
    // The occlusion kit is reached only with occlusion data, which this
    // system's scenes do not carry yet.
    (void)occlusionData;
    results.occlusionQueryState = nullptr;
}

void CullScene(SceneCullingParameters& parameters, CullResults& results) {
    CullingScene& scene = GetCullingScene();
    if (parameters.useOcclusionCulling && parameters.occlusionQuery)
        CullNodesWithOcclusion(parameters, results.nodeLists, results.visibleIndices);
    else
        CullNodesByFrustum(parameters, results.nodeLists, results.visibleIndices);
    results.useOcclusionCulling = parameters.useOcclusionCulling;

    DynamicArray<WillRenderObjectTarget> willRenderObject(kMemTempAlloc);
    DynamicArray<const SceneNode*> sceneNodes(kMemTempAlloc);
    int total = 0;
    for (const IndexList& list : results.visibleIndices) total += list.size;
    results.visibleNodes.Reserve(size_t(total));
    sceneNodes.Reserve(size_t(total));
    for (int list = 0; list < kCullingNodeListCount; ++list) {
        const IndexList& indices = results.visibleIndices[list];
        const CullingNodeList& nodes = results.nodeLists[list];
        for (int i = 0; i < indices.size; ++i) {
            const SceneNode& node = nodes.nodes[indices.indices[i]];
            const SceneNode* tracked = IsSceneNodeList(list) ? &node : nullptr;
            if (node.needsWillRenderObject) willRenderObject.push_back({node.renderer, tracked});
            VisibleNode& visible = results.visibleNodes.EmplaceBack();
            visible.renderer = node.renderer;
            visible.lodFade = kLODFadeNone;
            visible.layer = node.layer;
            sceneNodes.push_back(tracked);
        }
    }

    // Each node's transform info is copied once, here, for the light step;
    // again at the end only where a script may have run since.
    UpdateVisibleNodeTransforms(results.visibleNodes);
    if (results.lightAndShadowCulling) CullLightsAndPerObjectLights(parameters, results);

    const bool scriptsTold = scene.MarkVisibleNodes(results.visibleIndices) > 0 || !willRenderObject.empty();

    // Scripts may destroy or disable renderers here (and in the visibility
    // messages above): their scene nodes stay, marked, until the render
    // manager applies the deferred removals.
    if (!willRenderObject.empty()) {
        scene.SetLocked(true);
        for (const WillRenderObjectTarget& target : willRenderObject) {
            if (target.node && target.node->pendingRemoval) continue;
            if (auto* component = dynamic_cast<Orvan::Component*>(target.renderer))
                component->SendMessage(kOnWillRenderObject);
        }
        scene.SetLocked(false);
    }
    size_t kept = 0;
    for (size_t i = 0; i < results.visibleNodes.size(); ++i) {
        if (sceneNodes[i] && sceneNodes[i]->pendingRemoval) continue;
        if (kept != i) results.visibleNodes[kept] = results.visibleNodes[i];
        ++kept;
    }
    results.visibleNodes.Resize(kept);

    if (scriptsTold) UpdateVisibleNodeTransforms(results.visibleNodes);
}

void CullLightsAndPerObjectLights(const SceneCullingParameters& parameters, CullResults& results) {
    if (s_CullLights) s_CullLights(parameters, results);
}

void SetCullLightsFunction(CullLightsFunction function) { s_CullLights = function; }

void UpdateVisibleNodeTransforms(DynamicArray<VisibleNode>& visibleNodes) {
    for (VisibleNode& node : visibleNodes) {
        BaseRenderer* renderer = node.renderer;
        if (renderer->IsTransformDirty() || renderer->IsBoundsDirty()) {
            renderer->UpdateTransformInfo();
            renderer->ClearDirtyFlags();
        }
        node.transformInfo = renderer->GetTransformInfo();
    }
}
