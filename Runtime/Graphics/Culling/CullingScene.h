#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Graphics/Culling/SceneCullingParameters.h"
#include "Runtime/Graphics/Culling/SceneNode.h"
#include "Runtime/Graphics/IntermediateRendererList.h"

class BaseRenderer;

// Everything cameras cull: one node with world bounds per renderer
// component, and the frame's global intermediate renderers. Nodes covered by
// occlusion data would come first (static), the others after (dynamic);
// without occlusion data every node is dynamic. While the scene is locked
// (during a cull's script callbacks) removals wait and additions are refused.
// Main thread only.
class CullingScene {
public:
    CullingScene();
    ~CullingScene();
    CullingScene(const CullingScene&) = delete;
    CullingScene& operator=(const CullingScene&) = delete;

    // The global one-frame renderers; the player clears them once a frame.
    IntermediateRendererList& GetGlobalIntermediateRenderers() { return m_IntermediateRenderers; }

    // --- Nodes
    // The node's handle; -1 (refused) while locked.
    int AddRenderer(BaseRenderer* renderer, int layer, bool needsWillRenderObject);
    // The removed renderer. A bad handle logs "Invalid SceneHandle" and gives
    // null. While locked the node is only marked and removed later. Otherwise
    // the last node moves into the hole and its renderer is told its new
    // handle.
    BaseRenderer* RemoveRenderer(int handle);
    void SetNodeLayer(int handle, int layer);
    void SetNodeNeedsWillRenderObject(int handle, bool needs);
    // Stores the node's world bounds and takes it off the refresh queue.
    void SetNodeBounds(int handle, const AABB& bounds);
    void SetNodeLOD(int handle, int lodGroupIndex, int lodMask);
    // Queues the node's bounds for a refresh before the next cull.
    void QueueNodeBoundsUpdate(int handle);
    // Refreshes the bounds of the queued nodes from their renderers.
    void UpdateQueuedNodeBounds();

    // Called when a node moves to another handle, after the renderer's own
    // BaseRenderer::SetSceneHandle.
    using SceneHandleChangedFunction = void (*)(BaseRenderer* renderer, int newHandle);
    void SetSceneHandleChangedFunction(SceneHandleChangedFunction function) { m_HandleChanged = function; }

    // --- Locking
    // Increments (true) or decrements (false) the lock count.
    void SetLocked(bool locked);
    bool IsLocked() const { return m_LockCount > 0; }
    // Performs the removals deferred while locked, highest handle first.
    void ApplyDeferredRemovals();
    int GetPendingRemovalCount() const { return int(m_PendingRemovals.size()); }

    // --- Cameras
    // Orders the static nodes to freshly loaded occlusion data; without
    // occlusion data there is nothing to do.
    void PrepareForCamera();
    bool HasOcclusionData() const { return false; }
    // The occlusion kit's query object; null without occlusion data.
    void* GetOcclusionQuery() const { return nullptr; }
    // Marks the visible nodes of lists 0 and 1 and tells each renderer that
    // became visible this frame, once.
    void MarkVisibleNodes(const IndexList visible[kCullingNodeListCount]);
    // Once a frame: renderers visible last frame only become invisible.
    void UpdateVisibilityStates();

    int GetNodeCount() const { return int(m_Nodes.size()); }
    int GetStaticNodeCount() const { return m_StaticNodeCount; }
    int GetDynamicNodeCount() const { return GetNodeCount() - m_StaticNodeCount; }
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    const SceneNode& GetNode(int handle) const { return m_Nodes[size_t(handle)]; }
    // Bit 0 visible this frame, bit 1 visible last frame, bit 2 told this frame.
    uint8_t GetVisibilityState(int handle) const { return m_VisibilityStates[size_t(handle)]; }

private:
    bool IsValidHandle(int handle) const { return handle >= 0 && handle < GetNodeCount(); }
    BaseRenderer* RemoveNow(int handle);

    IntermediateRendererList m_IntermediateRenderers;
    DynamicArray<int> m_PendingRemovals{kMemCulling};
    DynamicArray<SceneNode> m_Nodes{kMemCulling};
    DynamicArray<AABB> m_Bounds{kMemCulling};
    DynamicArray<uint8_t> m_VisibilityStates{kMemCulling};
    DynamicArray<int> m_DirtyNodes{kMemCulling};
    int m_StaticNodeCount = 0;
    int m_LockCount = 0;
    SceneHandleChangedFunction m_HandleChanged = nullptr;
};

// The process-wide scene; made on first use.
CullingScene& GetCullingScene();
// Null while there is none.
CullingScene* FindCullingScene();
void CreateCullingScene();
// Destroys the scene and the intermediate renderers it still lists.
void DestroyCullingScene();
