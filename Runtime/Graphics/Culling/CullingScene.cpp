#include "Runtime/Graphics/Culling/CullingScene.h"

#include <algorithm>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Graphics/BaseRenderer.h"
#include "Runtime/Graphics/Culling/SceneSettings.h"
#include "Runtime/Graphics/Renderer.h"

namespace {
CullingScene* s_Scene = nullptr;
}  // namespace

namespace {
constexpr size_t kQueryWorkBufferSize = 102400;
}  // namespace

CullingScene::CullingScene() = default;
CullingScene::~CullingScene() { DetachOcclusionData(); }

int CullingScene::AddRenderer(BaseRenderer* renderer, int layer, bool needsWillRenderObject) {
    if (m_LockCount > 0 || !renderer) return -1;
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    node.needsWillRenderObject = needsWillRenderObject ? 1 : 0;
    m_Nodes.push_back(node);
    m_Bounds.push_back(renderer->GetWorldAABB());
    m_VisibilityStates.push_back(0);
    return GetNodeCount() - 1;
}

BaseRenderer* CullingScene::RemoveRenderer(int handle) {
    if (!IsValidHandle(handle)) {
        LogMessage("Invalid SceneHandle", 0, __FILE__, __LINE__, kLogError, 0, 0);
        return nullptr;
    }
    SceneNode& node = m_Nodes[size_t(handle)];
    if (m_LockCount > 0) {
        if (!node.pendingRemoval) {
            node.pendingRemoval = 1;
            m_PendingRemovals.push_back(handle);
        }
        return node.renderer;
    }
    return RemoveNow(handle);
}

BaseRenderer* CullingScene::RemoveNow(int handle) {
    SceneNode& node = m_Nodes[size_t(handle)];
    BaseRenderer* removed = node.renderer;
    if (handle < m_StaticNodeCount) {
        node.renderer = nullptr;
        node.boundsDirty = 0;
        node.pendingRemoval = 0;
        m_VisibilityStates[size_t(handle)] = 0;
        return removed;
    }
    const int last = GetNodeCount() - 1;
    if (handle != last) {
        m_Nodes[size_t(handle)] = m_Nodes[size_t(last)];
        m_Bounds[size_t(handle)] = m_Bounds[size_t(last)];
        m_VisibilityStates[size_t(handle)] = m_VisibilityStates[size_t(last)] != 0 ? 1 : 0;
        SceneNode& moved = m_Nodes[size_t(handle)];
        if (moved.renderer) {
            moved.renderer->SetSceneHandle(handle);
            if (m_HandleChanged) m_HandleChanged(moved.renderer, handle);
        }
        if (moved.boundsDirty) m_DirtyNodes.push_back(handle);
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_VisibilityStates.pop_back();
    return removed;
}

void CullingScene::SetNodeLayer(int handle, int layer) {
    if (IsValidHandle(handle)) m_Nodes[size_t(handle)].layer = layer;
}

void CullingScene::SetNodeNeedsWillRenderObject(int handle, bool needs) {
    if (IsValidHandle(handle)) m_Nodes[size_t(handle)].needsWillRenderObject = needs ? 1 : 0;
}

void CullingScene::SetNodeBounds(int handle, const AABB& bounds) {
    if (!IsValidHandle(handle)) return;
    m_Bounds[size_t(handle)] = bounds;
    m_Nodes[size_t(handle)].boundsDirty = 0;
}

void CullingScene::SetNodeLOD(int handle, int lodGroupIndex, int lodMask) {
    if (!IsValidHandle(handle)) return;
    m_Nodes[size_t(handle)].lodGroupIndex = lodGroupIndex;
    m_Nodes[size_t(handle)].lodMask = lodMask;
}

void CullingScene::QueueNodeBoundsUpdate(int handle) {
    if (!IsValidHandle(handle)) return;
    SceneNode& node = m_Nodes[size_t(handle)];
    if (node.boundsDirty) return;
    node.boundsDirty = 1;
    m_DirtyNodes.push_back(handle);
}

void CullingScene::UpdateDirtyNodes() {
    for (int handle : m_DirtyNodes) {
        if (!IsValidHandle(handle)) continue;
        SceneNode& node = m_Nodes[size_t(handle)];
        if (!node.boundsDirty) continue;
        node.boundsDirty = 0;
        // A node waiting for its removal may hold a destroyed renderer.
        if (node.renderer && !node.pendingRemoval) m_Bounds[size_t(handle)] = node.renderer->GetWorldAABB();
    }
    m_DirtyNodes.Resize(0);
}

void CullingScene::SetLocked(bool locked) {
    if (locked)
        ++m_LockCount;
    else if (m_LockCount > 0)
        --m_LockCount;
}

void CullingScene::ProcessPendingRemovals() {
    if (m_LockCount > 0 || m_PendingRemovals.empty()) return;
    std::sort(m_PendingRemovals.begin(), m_PendingRemovals.end());
    for (size_t i = m_PendingRemovals.size(); i-- > 0;) {
        const int handle = m_PendingRemovals[i];
        if (IsValidHandle(handle)) RemoveNow(handle);
    }
    m_PendingRemovals.Resize(0);
}

void CullingScene::SwapNodes(int a, int b) {
    std::swap(m_Nodes[size_t(a)], m_Nodes[size_t(b)]);
    std::swap(m_Bounds[size_t(a)], m_Bounds[size_t(b)]);
    std::swap(m_VisibilityStates[size_t(a)], m_VisibilityStates[size_t(b)]);
    for (int handle : {a, b}) {
        BaseRenderer* renderer = m_Nodes[size_t(handle)].renderer;
        if (!renderer) continue;
        renderer->SetSceneHandle(handle);
        if (m_HandleChanged) m_HandleChanged(renderer, handle);
    }
}

void CullingScene::AttachOcclusionData() {
    UpdateDirtyNodes();
    DetachOcclusionData();
    SceneSettings* settings = GetSceneSettings();
    const occlusion::Database* database = settings ? settings->GetOcclusionDatabase() : nullptr;
    if (!database) return;
    m_Database = database;
    m_Companion = settings->GetCompanionWord();

    const SceneSettings::RendererArray& objects = settings->GetPVSObjectsArray();
    const int objectCount = database->GetObjectCount();
    for (int i = 0; i < objectCount; ++i) {
        const uint32_t user = database->GetObjectUserID(i);
        int handle = -1;
        if (user < objects.size())
            if (Renderer* renderer = objects[user].Get()) {
                const int h = renderer->GetSceneHandle();
                // A renderer listed twice keeps the first object.
                if (IsValidHandle(h) && m_Nodes[size_t(h)].databaseIndex < 0) handle = h;
            }
        if (handle < 0) {
            m_Nodes.push_back(SceneNode());
            m_Bounds.push_back(AABB());
            m_VisibilityStates.push_back(0);
            handle = GetNodeCount() - 1;
        }
        m_Nodes[size_t(handle)].databaseIndex = i;
    }
    // Node i becomes database object i, cycle by cycle.
    for (int i = 0; i < objectCount; ++i)
        while (m_Nodes[size_t(i)].databaseIndex != i) {
            const int target = m_Nodes[size_t(i)].databaseIndex;
            if (target < 0) {
                // A dynamic node in a static place: swap it with the node
                // whose place this is.
                int from = i + 1;
                while (m_Nodes[size_t(from)].databaseIndex != i) ++from;
                SwapNodes(i, from);
            } else {
                SwapNodes(i, target);
            }
        }
    m_StaticNodeCount = objectCount;

    m_QueryWork.Resize(kQueryWorkBufferSize);
    m_Query = ORVAN_NEW(occlusion::Query, kMemCulling, database, m_QueryWork.data(), m_QueryWork.size());

    const SceneSettings::PortalArray& portals = settings->GetPVSPortalsArray();
    if (database->GetPortalCount() > 0 && !portals.empty()) {
        m_PortalStates.Resize(database->GetPortalStateSize());
        std::fill(m_PortalStates.begin(), m_PortalStates.end(), uint8_t(0));
        m_Query->SetPortalStates(m_PortalStates.data());
        const OcclusionPortalBindFunction bind = GetOcclusionPortalBindFunction();
        for (int g = 0; g < database->GetPortalCount(); ++g) {
            const uint64_t user = database->GetPortalUserID(g);
            if (user < objects.size()) continue;
            const uint64_t a = user - objects.size();
            if (a >= portals.size()) continue;
            Object* portal = PPtr<Object>::Resolve(portals[size_t(a)].GetInstanceID());
            if (!Object::IsDerivedFrom(portal, kClassOcclusionPortal) || !bind) continue;
            SetPortalOpen(g, bind(*portal, g));
        }
    }
}

void CullingScene::DetachOcclusionData() {
    m_Database = nullptr;
    m_Companion = 0;
    ORVAN_DELETE(m_Query, kMemCulling);
    m_Query = nullptr;
    m_QueryWork.Resize(0);
    m_PortalStates.Resize(0);
    // Placeholders go from the highest down; the others lose their index.
    for (int handle = GetNodeCount(); handle-- > 0;) {
        SceneNode& node = m_Nodes[size_t(handle)];
        node.databaseIndex = -1;
        if (node.renderer) continue;
        m_StaticNodeCount = 0;
        RemoveNow(handle);
    }
    m_StaticNodeCount = 0;
}

void CullingScene::RequestOcclusionReload() {
    DetachOcclusionData();
    m_NeedsReload = true;
}

void CullingScene::ReloadOcclusionIfNeeded() {
    if (!m_NeedsReload) return;
    m_NeedsReload = false;
    AttachOcclusionData();
}

void CullingScene::SetPortalOpen(int portalIndex, bool open) {
    if (!m_Query || !m_Database) return;
    if (portalIndex < 0 || portalIndex >= m_Database->GetPortalCount() || m_PortalStates.empty()) {
        LogMessage("Invalid portal index", 0, __FILE__, __LINE__, kLogError, 0, 0);
        return;
    }
    uint8_t& byte = m_PortalStates[size_t(portalIndex >> 3)];
    const uint8_t bit = uint8_t(1u << (portalIndex & 7));
    byte = open ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

int CullingScene::MarkVisibleNodes(const IndexList visible[kCullingNodeListCount]) {
    const IndexList& statics = visible[kStaticSceneNodes];
    for (int i = 0; i < statics.size; ++i) m_VisibilityStates[size_t(statics.indices[i])] |= 1;
    const IndexList& dynamics = visible[kDynamicSceneNodes];
    for (int i = 0; i < dynamics.size; ++i)
        m_VisibilityStates[size_t(m_StaticNodeCount + dynamics.indices[i])] |= 1;

    // Renderers told here may try to leave the scene: their removal waits.
    SetLocked(true);
    int told = 0;
    for (int handle = 0; handle < GetNodeCount(); ++handle) {
        uint8_t& state = m_VisibilityStates[size_t(handle)];
        if (state != 1) continue;
        state |= 4;
        SceneNode& node = m_Nodes[size_t(handle)];
        if (node.renderer && !node.pendingRemoval) {
            node.renderer->RendererBecameVisible();
            ++told;
        }
    }
    SetLocked(false);
    return told;
}

void CullingScene::UpdateVisibilityStates() {
    SetLocked(true);
    for (int handle = 0; handle < GetNodeCount(); ++handle) {
        uint8_t& state = m_VisibilityStates[size_t(handle)];
        SceneNode& node = m_Nodes[size_t(handle)];
        if (state == 2 && node.renderer && !node.pendingRemoval) node.renderer->RendererBecameInvisible();
        state = uint8_t((state & 1) << 1);
    }
    SetLocked(false);
}

CullingScene& GetCullingScene() {
    if (!s_Scene) CreateCullingScene();
    return *s_Scene;
}

CullingScene* FindCullingScene() { return s_Scene; }

void CreateCullingScene() {
    if (!s_Scene) s_Scene = ORVAN_NEW(CullingScene, kMemCulling);
}

void DestroyCullingScene() {
    ORVAN_DELETE(s_Scene, kMemCulling);
    s_Scene = nullptr;
}
