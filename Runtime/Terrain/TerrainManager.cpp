#include "Runtime/Terrain/TerrainManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Terrain/NativeTerrain.h"
#include "Runtime/Terrain/TerrainData.h"

void* TerrainManager::GetNxHeightField(Heightmap& heightmap) { return heightmap.GetNxHeightField(); }
int TerrainManager::GetDefaultPhysicMaterialIndex(Heightmap& heightmap) {
    return heightmap.GetDefaultPhysicMaterialIndex();
}
Vector3f TerrainManager::GetHeightmapSize(Heightmap& heightmap) { return heightmap.GetSize(); }

bool TerrainManager::GetInterpolatedHeight(Object* terrainData, const Vector3f& terrainPosition,
                                           const Vector3f& position, float& height) {
    if (!Object::IsDerivedFrom(terrainData, kClassTerrainData)) return false;
    Heightmap& heightmap = static_cast<TerrainData*>(terrainData)->GetHeightmap();
    // An empty or rejected grid has no surface to sample.
    if (!heightmap.IsUsable()) return false;
    const Vector3f size = heightmap.GetSize();
    const float u = (position.x - terrainPosition.x) * (1.0f / size.x);
    const float v = (position.z - terrainPosition.z) * (1.0f / size.z);
    // Written so that NaN fails every test: edges count as inside.
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)) return false;
    height = terrainPosition.y + heightmap.GetInterpolatedHeight(u, v);
    return true;
}

void TerrainManager::CullAllTerrains(uint32_t cullingMask) {
    m_CulledTerrains.clear();
    for (NativeTerrain* terrain : m_ActiveTerrains) {
        if ((cullingMask & (1u << (terrain->GetLayer() & 31u))) == 0) continue;
        m_CulledTerrains.push_back(terrain);
        terrain->UpdateForCurrentCamera();
    }
    // Every terrain has chosen its levels before any is linked, and all are
    // linked before any constraint is enforced.
    for (NativeTerrain* terrain : m_CulledTerrains) terrain->LinkNeighbors();
    for (NativeTerrain* terrain : m_CulledTerrains) terrain->EnforceNeighborConstraint();
    for (NativeTerrain* terrain : m_CulledTerrains) terrain->RenderForCurrentCamera();
}

void TerrainManager::SetLightmapIndexOnAllTerrains(int lightmapIndex) {
    for (NativeTerrain* terrain : m_ActiveTerrains) terrain->SetLightmapIndex(lightmapIndex);
}

void TerrainManager::AddTerrain(NativeTerrain& terrain) {
    if (std::find(m_ActiveTerrains.begin(), m_ActiveTerrains.end(), &terrain) == m_ActiveTerrains.end())
        m_ActiveTerrains.push_back(&terrain);
    m_ActiveTerrain = &terrain;
    terrain.LoadRendererShaders();
}

void TerrainManager::RemoveTerrain(NativeTerrain& terrain) {
    m_ActiveTerrains.erase(std::remove(m_ActiveTerrains.begin(), m_ActiveTerrains.end(), &terrain),
                           m_ActiveTerrains.end());
    m_CulledTerrains.erase(std::remove(m_CulledTerrains.begin(), m_CulledTerrains.end(), &terrain),
                           m_CulledTerrains.end());
    if (m_ActiveTerrain == &terrain) m_ActiveTerrain = nullptr;
    // Culling follows neighbour links every frame: none may outlive the terrain's place here.
    for (NativeTerrain* active : m_ActiveTerrains) active->ForgetNeighbor(&terrain);
}

void TerrainManager::UnloadTerrainsFromGfxDevice() {
    for (NativeTerrain* terrain : m_ActiveTerrains) terrain->UnloadFromGfxDevice();
}

// Buffers are made again on demand at the next render.
void TerrainManager::ReloadTerrainsToGfxDevice() {}

void TerrainManager::CollectTreeRenderers(DynamicArray<BaseRenderer*>& renderers, DynamicArray<AABB>& bounds) {
    for (NativeTerrain* terrain : m_ActiveTerrains) terrain->CollectTreeRenderers(renderers, bounds);
}

Heightmap* TerrainManager::GetHeightmap(Object* terrainData) {
    if (!Object::IsDerivedFrom(terrainData, kClassTerrainData)) return nullptr;
    return &static_cast<TerrainData*>(terrainData)->GetHeightmap();
}

void TerrainManager::GetTreeColliderData(Heightmap& heightmap, std::vector<TerrainTreePrototypeInfo>& prototypes,
                                         std::vector<TerrainTreeInstanceInfo>& instances) {
    prototypes.clear();
    instances.clear();
    TerrainData* data = heightmap.GetOwner();
    if (!data) return;
    TreeDatabase& trees = data->GetTreeDatabase();
    for (const TreePrototype& prototype : trees.m_TreePrototypes)
        prototypes.push_back(TerrainTreePrototypeInfo{prototype.prefab.GetInstanceID()});
    for (const TreeInstance& instance : trees.m_TreeInstances)
        instances.push_back(
            TerrainTreeInstanceInfo{instance.position, instance.widthScale, instance.heightScale, instance.index});
}

void TerrainManager::LinkTerrainCollider(Heightmap& heightmap, ListNode<TerrainCollider>& node) {
    List<TerrainCollider>& colliders = heightmap.GetTerrainColliders();
    if (colliders.First() == &node) return;
    node.RemoveFromList();
    if (ListNode<TerrainCollider>* first = colliders.First()) node.InsertBefore(*first);
    else colliders.PushBack(node);
}

namespace {
TerrainManager* s_Manager = nullptr;
}

void CreateTerrainManager() {
    if (!s_Manager) s_Manager = new TerrainManager;
    SetITerrainManager(s_Manager);
    SetCameraTerrainManager(s_Manager);
}

void DestroyTerrainManager() {
    if (GetCameraTerrainManager() == s_Manager) SetCameraTerrainManager(nullptr);
    if (&GetITerrainManager() == s_Manager) SetITerrainManager(nullptr);
    delete s_Manager;
    s_Manager = nullptr;
}
