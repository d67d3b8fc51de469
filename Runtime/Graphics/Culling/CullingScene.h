#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Graphics/Culling/SceneCullingParameters.h"
#include "Runtime/Graphics/Culling/SceneNode.h"
#include "Runtime/Graphics/IntermediateRendererList.h"

class BaseRenderer;
class SceneSettings;
namespace occlusion {
class Database;
class Query;
}  // namespace occlusion

// Everything cameras cull: one node with world bounds per renderer
// component, and the frame's global intermediate renderers. While the
// level's occlusion data is attached, its static objects' nodes come first in
// database order (static), the others after (dynamic); without occlusion
// data every node is dynamic. While the scene is locked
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
    void UpdateDirtyNodes();
    // Drops the global intermediate renderers from index keep on.
    void ClearIntermediateRenderers(int keep) { m_IntermediateRenderers.Clear(keep); }

    // Called when a node moves to another handle, after the renderer's own
    // BaseRenderer::SetSceneHandle.
    using SceneHandleChangedFunction = void (*)(BaseRenderer* renderer, int newHandle);
    void SetSceneHandleChangedFunction(SceneHandleChangedFunction function) { m_HandleChanged = function; }

    // --- Locking
    // Increments (true) or decrements (false) the lock count.
    void SetLocked(bool locked);
    void LockRemovals(bool lock) { SetLocked(lock); }
    bool IsLocked() const { return m_LockCount > 0; }
    // Performs the removals deferred while locked, highest handle first.
    void ProcessPendingRemovals();
    int GetPendingRemovalCount() const { return int(m_PendingRemovals.size()); }

    // --- Cameras
    // Attaches the level's occlusion data when it changed (before a camera culls).
    void ReloadOcclusionIfNeeded();
    bool HasOcclusionData() const { return m_Database != nullptr; }
    // The occlusion kit's query object; null without occlusion data.
    void* GetOcclusionQuery() const { return m_Query; }
    const uint8_t* GetPortalStates() const { return m_PortalStates.empty() ? nullptr : m_PortalStates.data(); }

    // --- Occlusion data
    // Takes the current level's occlusion data: the database objects' nodes
    // move to the front in database order (a placeholder stands in for an
    // object whose renderer is gone), and the query and portal states are made.
    void AttachOcclusionData();
    // Forgets the database: nodes lose their database indices and the
    // placeholders go.
    void DetachOcclusionData();
    // Detaches now; the next camera attaches what the level then holds.
    void RequestOcclusionReload();
    bool NeedsOcclusionReload() const { return m_NeedsReload; }
    // The attached database and its companion word, as SceneSettings set them.
    const occlusion::Database* GetOcclusionDatabase() const { return m_Database; }
    uint64_t GetOcclusionCompanion() const { return m_Companion; }
    // An index not below the database's portal count logs "Invalid portal index".
    void SetPortalOpen(int portalIndex, bool open);
    // Marks the visible nodes of lists 0 and 1 and tells each renderer that
    // became visible this frame, once; returns how many it told.
    int MarkVisibleNodes(const IndexList visible[kCullingNodeListCount]);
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

    void SwapNodes(int a, int b);

    IntermediateRendererList m_IntermediateRenderers;
    DynamicArray<int> m_PendingRemovals{kMemCulling};
    DynamicArray<SceneNode> m_Nodes{kMemCulling};
    DynamicArray<AABB> m_Bounds{kMemCulling};
    DynamicArray<uint8_t> m_VisibilityStates{kMemCulling};
    DynamicArray<int> m_DirtyNodes{kMemCulling};
    int m_StaticNodeCount = 0;
    occlusion::Query* m_Query = nullptr;
    DynamicArray<uint8_t> m_QueryWork{kMemCulling};
    DynamicArray<uint8_t> m_PortalStates{kMemCulling};
    const occlusion::Database* m_Database = nullptr;
    uint64_t m_Companion = 0;
    bool m_NeedsReload = false;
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
