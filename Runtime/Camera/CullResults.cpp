#include "Runtime/Camera/CullResults.h"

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

}  // namespace

CullResults::CullResults() = default;

CullResults::~CullResults() {
    FreeVisibleIndices();
    ORVAN_DELETE(shadowCullData, kMemCulling);
}

void CullResults::FreeVisibleIndices() {
    for (IndexList& list : visibleIndices) {
        if (list.indices) FreeWithLabel(list.indices, kMemCulling);
        list = IndexList();
    }
}

void CreateOcclusionQueryState(CullResults& results, const void* const occlusionData[2],
                               const CullingNodeList nodeLists[kCullingNodeListCount]) {
    results.FreeVisibleIndices();
    for (int i = 0; i < kCullingNodeListCount; ++i) {
        IndexList& list = results.visibleIndices[i];
        const int capacity = nodeLists[i].count;
        list.capacity = capacity;
        list.size = 0;
        if (capacity > 0)
            list.indices = static_cast<int*>(
                MallocWithLabel(size_t(capacity) * sizeof(int), 16, kMemCulling, 0, __FILE__, __LINE__));
        if (!list.indices) list.capacity = 0;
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
