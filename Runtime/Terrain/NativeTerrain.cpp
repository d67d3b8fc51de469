#include "Runtime/Terrain/NativeTerrain.h"

#include <algorithm>
#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/Modules/ITerrainManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainQuadTree.h"

namespace {

// Every live native terrain, so that one going away can be dropped from the
// neighbour links of all others, enabled or not.
std::vector<NativeTerrain*>& LiveTerrains() {
    static std::vector<NativeTerrain*> terrains;
    return terrains;
}

int CurrentFrame() {
    const ITimeManager* time = GetTimeManagerInterface();
    return time ? time->GetFrameCount() : 0;
}

Camera* CurrentCamera() {
    RenderManager* manager = FindRenderManager();
    return manager ? manager->GetCurrentCamera() : nullptr;
}

}  // namespace

NativeTerrain::NativeTerrain(Orvan::GameObject* gameObject) : m_GameObject(gameObject) {
    LiveTerrains().push_back(this);
}

NativeTerrain::~NativeTerrain() {
    if (ITerrainManager* manager = GetITerrainManager()) manager->RemoveTerrain(*this);
    std::erase(LiveTerrains(), this);
    for (NativeTerrain* terrain : LiveTerrains()) terrain->ForgetNeighbor(this);
    for (CameraTerrainRenderers& entry : m_CameraRenderers) DestroyEntry(entry);
}

uint32_t NativeTerrain::GetLayer() const { return m_GameObject ? uint32_t(m_GameObject->GetLayer()) & 31u : 0u; }

Vector3f NativeTerrain::GetPosition() const {
    return m_GameObject ? m_GameObject->GetTransform().GetPosition() : Vector3f(0, 0, 0);
}

TerrainData* NativeTerrain::GetTerrainDataPtr() const { return PPtr<TerrainData>(m_TerrainData).Get(); }

void NativeTerrain::RegisterWithTerrainData() {
    if (TerrainData* data = GetTerrainDataPtr()) data->AddUser(m_GameObject);
}

void NativeTerrain::UnregisterFromTerrainData() {
    if (TerrainData* data = GetTerrainDataPtr()) data->RemoveUser(m_GameObject);
}

void NativeTerrain::DestroyEntry(CameraTerrainRenderers& entry) {
    if (!entry.quadTree) return;
    // Renderers of this frame may keep the tree a little longer; it must not
    // reach into neighbours that nothing keeps up to date any more.
    entry.quadTree->SetNeighbors(nullptr, nullptr, nullptr, nullptr);
    entry.quadTree->Release();
    entry.quadTree = nullptr;
}

void NativeTerrain::Flush() {
    for (CameraTerrainRenderers& entry : m_CameraRenderers) DestroyEntry(entry);
    m_CameraRenderers.clear();
}

void NativeTerrain::OnTerrainChanged(int flags) {
    // Bit 4 (dropping dirty detail patches) has no detail renderer to reach yet.
    if (flags & kRebuildEverything) {
        Flush();
        return;
    }
    m_PendingChanges |= flags;
}

void NativeTerrain::ApplyPendingChanges() {
    const int flags = m_PendingChanges;
    for (CameraTerrainRenderers& entry : m_CameraRenderers) {
        if (!entry.quadTree) continue;
        if (flags & kHeightmapChangedDelayed) entry.quadTree->RefreshErrors();
        if (flags & kHeightmapChanged) entry.quadTree->Rebuild();
    }
    m_PendingChanges = 0;
}

void NativeTerrain::RemoveStaleCameraRenderers() {
    const uint32_t frame = uint32_t(CurrentFrame());
    auto stale = [frame](CameraTerrainRenderers& entry) {
        if (entry.camera.Get() && frame - uint32_t(entry.lastUsedFrame) <= uint32_t(kStaleFrames)) return false;
        DestroyEntry(entry);
        return true;
    };
    m_CameraRenderers.erase(std::remove_if(m_CameraRenderers.begin(), m_CameraRenderers.end(), stale),
                            m_CameraRenderers.end());
}

CameraTerrainRenderers* NativeTerrain::FindEntry(Camera* camera) {
    for (CameraTerrainRenderers& entry : m_CameraRenderers)
        if (entry.camera.GetInstanceID() == camera->GetInstanceID()) return &entry;
    return nullptr;
}

CameraTerrainRenderers* NativeTerrain::GetOrCreateCameraRenderers() {
    Camera* camera = CurrentCamera();
    if (!camera || (camera->GetCullingMask() & (1u << GetLayer())) == 0) return nullptr;
    const int frame = CurrentFrame();
    if (CameraTerrainRenderers* entry = FindEntry(camera)) {
        if (entry->quadTree && entry->quadTree->GetTerrainData().Get()) {
            entry->lastUsedFrame = frame;
            return entry;
        }
        Flush();
    }
    if (!GetTerrainDataPtr()) return nullptr;
    CameraTerrainRenderers entry;
    entry.camera = PPtr<Camera>(camera);
    entry.quadTree = new TerrainQuadTree(PPtr<TerrainData>(m_TerrainData), GetPosition(), m_LightmapIndex);
    entry.lastUsedFrame = frame;
    m_CameraRenderers.push_back(entry);
    return &m_CameraRenderers.back();
}

TerrainQuadTree* NativeTerrain::FindCameraQuadTree() const {
    Camera* camera = CurrentCamera();
    if (!camera || (camera->GetCullingMask() & (1u << GetLayer())) == 0) return nullptr;
    for (const CameraTerrainRenderers& entry : m_CameraRenderers)
        if (entry.camera.GetInstanceID() == camera->GetInstanceID()) return entry.quadTree;
    return nullptr;
}

void NativeTerrain::SetLightmapIndex(int index) {
    m_LightmapIndex = index;
    for (CameraTerrainRenderers& entry : m_CameraRenderers)
        if (entry.quadTree) entry.quadTree->SetLightmapIndex(index);
}

void NativeTerrain::SetDetailObjectDensity(float density) {
    // The detail renderers that a change reloads are not built yet.
    m_DetailObjectDensity = std::min(std::max(density, 0.0f), 1.0f);
}

void NativeTerrain::SetNeighbors(NativeTerrain* negativeX, NativeTerrain* positiveZ, NativeTerrain* positiveX,
                                 NativeTerrain* negativeZ) {
    m_Neighbors[kNegativeX] = negativeX;
    m_Neighbors[kPositiveX] = positiveX;
    m_Neighbors[kNegativeZ] = negativeZ;
    m_Neighbors[kPositiveZ] = positiveZ;
}

void NativeTerrain::ForgetNeighbor(const NativeTerrain* terrain) {
    for (NativeTerrain*& neighbor : m_Neighbors)
        if (neighbor == terrain) neighbor = nullptr;
}

float NativeTerrain::SampleHeight(const Vector3f& worldPosition) const {
    TerrainData* data = GetTerrainDataPtr();
    if (!data) return 0;
    const Heightmap& heightmap = data->GetHeightmap();
    const Vector3f t = GetPosition(), s = heightmap.GetSize();
    return heightmap.GetInterpolatedHeight((worldPosition.x - t.x) / s.x, (worldPosition.z - t.z) / s.z);
}

void NativeTerrain::ApplyDelayedHeightmapModification() {
    TerrainData* data = GetTerrainDataPtr();
    if (!data) return;
    std::vector<int> recomputed;
    data->GetHeightmap().RecomputeInvalidPatches(recomputed);
    if (recomputed.empty()) return;
    for (CameraTerrainRenderers& entry : m_CameraRenderers) {
        if (!entry.quadTree) continue;
        entry.quadTree->RefreshErrors();
        entry.quadTree->RefreshBounds();
    }
}

void NativeTerrain::UnloadFromGfxDevice() {
    for (CameraTerrainRenderers& entry : m_CameraRenderers)
        if (entry.quadTree) entry.quadTree->UnloadFromGfxDevice();
}

// --- The manager's steps

void NativeTerrain::UpdateForCurrentCamera() {
    const Vector3f position = GetPosition();
    if (position.x != m_CachedPosition.x || position.y != m_CachedPosition.y || position.z != m_CachedPosition.z) {
        m_CachedPosition = position;
        Flush();
    }
    RemoveStaleCameraRenderers();
    ApplyPendingChanges();
    CameraTerrainRenderers* entry = GetOrCreateCameraRenderers();
    if (!entry) return;
    if (TerrainData* data = GetTerrainDataPtr()) data->GetSplatDatabase().RecalculateBasemapIfDirty();
    if (m_EditorRenderFlags & kRenderHeightmap) {
        const float basemapDistance =
            m_EditorRenderFlags == kRenderHeightmap ? std::numeric_limits<float>::max() : m_BasemapDistance;
        entry->quadTree->SelectLOD(entry->camera.Get(), m_HeightmapMaximumLOD, m_HeightmapPixelError,
                                   basemapDistance);
    }
}

void NativeTerrain::LinkNeighbors() {
    TerrainQuadTree* tree = FindCameraQuadTree();
    if (!tree || !(m_EditorRenderFlags & kRenderHeightmap)) return;
    auto treeOf = [](NativeTerrain* terrain) { return terrain ? terrain->FindCameraQuadTree() : nullptr; };
    tree->SetNeighbors(treeOf(m_Neighbors[kPositiveZ]), treeOf(m_Neighbors[kPositiveX]),
                       treeOf(m_Neighbors[kNegativeZ]), treeOf(m_Neighbors[kNegativeX]));
}

void NativeTerrain::EnforceNeighborConstraint() {
    TerrainQuadTree* tree = FindCameraQuadTree();
    if (tree && (m_EditorRenderFlags & kRenderHeightmap)) tree->EnforceNeighbourConstraint();
}

void NativeTerrain::RenderForCurrentCamera() {
    TerrainQuadTree* tree = FindCameraQuadTree();
    if (!tree || !(m_EditorRenderFlags & kRenderHeightmap)) return;
    tree->Render(CurrentCamera(), int(GetLayer()), m_CastShadows, PPtr<Material>(m_MaterialTemplate).Get());
}
