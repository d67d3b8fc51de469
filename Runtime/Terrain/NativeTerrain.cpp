#include "Runtime/Terrain/NativeTerrain.h"

#include <algorithm>
#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Player/Modules/ITerrainManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainQuadTree.h"
#include "Runtime/Terrain/Details/DetailRenderer.h"
#include "Runtime/Terrain/Trees/TreeRenderer.h"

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
    GetITerrainManager().RemoveTerrain(*this);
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
    delete entry.treeRenderer;
    entry.treeRenderer = nullptr;
    if (entry.quadTree) {
        // Renderers of this frame may keep the tree a little longer; it must
        // not reach into neighbours that nothing keeps up to date any more.
        entry.quadTree->SetNeighbors(nullptr, nullptr, nullptr, nullptr);
        entry.quadTree->Release();
        entry.quadTree = nullptr;
    }
    delete entry.detailRenderer;
    entry.detailRenderer = nullptr;
}

void NativeTerrain::Flush() {
    for (CameraTerrainRenderers& entry : m_CameraRenderers) DestroyEntry(entry);
    m_CameraRenderers.clear();
}

void NativeTerrain::OnTerrainChanged(int flags) {
    if (flags & kDropDirtyDetails)
        for (CameraTerrainRenderers& entry : m_CameraRenderers)
            if (entry.detailRenderer) entry.detailRenderer->ReloadDirtyDetails();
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
        if ((flags & (kHeightmapChanged | kTreeInstancesChanged)) && entry.treeRenderer)
            entry.treeRenderer->ReloadTrees();
        if ((flags & kHeightmapChanged) && entry.detailRenderer) entry.detailRenderer->ReloadAllDetails();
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
    const Vector3f position = GetPosition();
    entry.quadTree = new TerrainQuadTree(PPtr<TerrainData>(m_TerrainData), position, m_LightmapIndex);
    entry.treeRenderer = new TreeRenderer(GetTerrainDataPtr()->GetTreeDatabase(), position, m_LightmapIndex);
    entry.detailRenderer = new DetailRenderer(PPtr<TerrainData>(m_TerrainData), m_LightmapIndex, position);
    entry.lastUsedFrame = frame;
    m_CameraRenderers.push_back(entry);
    return &m_CameraRenderers.back();
}

void NativeTerrain::LoadRendererShaders() const {
    TerrainData* data = GetTerrainDataPtr();
    if (!data || !IsGfxDevicePresent()) return;
    const Material* templateMaterial = PPtr<Material>(m_MaterialTemplate).Get();
    Shader* firstPass = templateMaterial ? templateMaterial->GetShader() : nullptr;
    if (!firstPass) FindTerrainShader(kSplatFirstPassShaderName);
    if (!firstPass || !firstPass->GetDependency("AddPassShader")) FindTerrainShader(kSplatAddPassShaderName);
    FindTerrainShader(kSplatBaseMapShaderName);
    for (const char* name : kDetailShaderNames) FindTerrainShader(name);
    if (HasDrawableTreePrototypes(data->GetTreeDatabase())) FindTerrainShader(kBillboardTreeShaderName);
}

CameraTerrainRenderers* NativeTerrain::FindCameraRenderers() const {
    Camera* camera = CurrentCamera();
    if (!camera || (camera->GetCullingMask() & (1u << GetLayer())) == 0) return nullptr;
    for (const CameraTerrainRenderers& entry : m_CameraRenderers)
        if (entry.camera.GetInstanceID() == camera->GetInstanceID())
            return const_cast<CameraTerrainRenderers*>(&entry);
    return nullptr;
}

TerrainQuadTree* NativeTerrain::FindCameraQuadTree() const {
    CameraTerrainRenderers* entry = FindCameraRenderers();
    return entry ? entry->quadTree : nullptr;
}

void NativeTerrain::SetLightmapIndex(int index) {
    m_LightmapIndex = index;
    for (CameraTerrainRenderers& entry : m_CameraRenderers) {
        if (entry.quadTree) entry.quadTree->SetLightmapIndex(index);
        if (entry.treeRenderer) entry.treeRenderer->SetLightmapIndex(index);
        if (entry.detailRenderer) entry.detailRenderer->SetLightmapIndex(index);
    }
}

void NativeTerrain::SetDetailObjectDensity(float density) {
    const float clamped = std::min(std::max(density, 0.0f), 1.0f);
    if (clamped == m_DetailObjectDensity) return;
    m_DetailObjectDensity = clamped;
    for (CameraTerrainRenderers& entry : m_CameraRenderers)
        if (entry.detailRenderer) entry.detailRenderer->ReloadAllDetails();
}

bool NativeTerrain::AddTreeInstance(const TreeInstance& instance) {
    TerrainData* data = GetTerrainDataPtr();
    if (!data) return false;
    TreeDatabase& trees = data->GetTreeDatabase();
    const bool hadTrees = !trees.GetInstances().empty();
    if (!trees.AddTree(instance)) return false;
    const Vector3f position = GetPosition();
    for (CameraTerrainRenderers& entry : m_CameraRenderers) {
        if (hadTrees && entry.treeRenderer) {
            entry.treeRenderer->InjectTree();
            continue;
        }
        delete entry.treeRenderer;
        entry.treeRenderer = new TreeRenderer(trees, position, m_LightmapIndex);
    }
    return true;
}

int NativeTerrain::RemoveTrees(float x, float z, float radius, int prototypeIndex) {
    TerrainData* data = GetTerrainDataPtr();
    if (!data) return 0;
    const int removed = data->GetTreeDatabase().RemoveTrees(x, z, radius, prototypeIndex);
    if (removed > 0)
        for (CameraTerrainRenderers& entry : m_CameraRenderers)
            if (entry.treeRenderer) entry.treeRenderer->RemoveTrees(Vector3f(x, z, 0), radius);
    return removed;
}

void NativeTerrain::CollectLights(std::vector<Light*>& lights) const {
    lights.clear();
    LightList* list = GetLightList();
    if (!list) return;
    const uint32_t layerBit = 1u << GetLayer();
    for (ListNode<Light>* node = list->GetLights().First(); node; node = list->GetLights().Next(node)) {
        Light* light = node->GetOwner();
        if (light && light->GetType() == 1 && (light->GetCullingMask() & layerBit)) lights.push_back(light);
    }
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
    data->GetTreeDatabase().RecalculateTreePositions();
    for (CameraTerrainRenderers& entry : m_CameraRenderers) {
        if (entry.detailRenderer) entry.detailRenderer->ReloadAllDetails();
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
    CameraTerrainRenderers* entry = FindCameraRenderers();
    Camera* camera = CurrentCamera();
    if (!entry || !camera) return;
    static std::vector<Light*> lights;
    CollectLights(lights);
    const int layer = int(GetLayer());
    if ((m_EditorRenderFlags & kRenderHeightmap) && entry->quadTree)
        entry->quadTree->Render(camera, layer, m_CastShadows, PPtr<Material>(m_MaterialTemplate).Get());
    if ((m_EditorRenderFlags & kRenderDetails) && m_DrawTreesAndFoliage && double(m_DetailObjectDistance) > 0.001 &&
        entry->detailRenderer)
        entry->detailRenderer->Render(camera, layer, m_CollectDetailPatches, m_DetailObjectDistance,
                                      m_DetailObjectDensity);
    if ((m_EditorRenderFlags & kRenderTrees) && m_DrawTreesAndFoliage && double(m_TreeDistance) > 0.001 &&
        entry->treeRenderer)
        entry->treeRenderer->Render(*camera, lights, m_TreeMaximumFullLODCount, layer, m_TreeBillboardDistance,
                                    m_TreeDistance, m_TreeCrossFadeLength);
}

void NativeTerrain::CollectTreeRenderers(DynamicArray<BaseRenderer*>& renderers, DynamicArray<AABB>& bounds) {
    if (!(m_EditorRenderFlags & kRenderTrees) || !m_DrawTreesAndFoliage || !(double(m_TreeDistance) > 0.001)) return;
    CameraTerrainRenderers* entry = GetOrCreateCameraRenderers();
    if (entry && entry->treeRenderer) entry->treeRenderer->CollectTreeRenderers(renderers, bounds);
}
