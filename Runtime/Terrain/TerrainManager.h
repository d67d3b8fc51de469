#pragma once
#include <vector>

#include "Runtime/Camera/CameraSceneManagers.h"
#include "Runtime/Player/Modules/ITerrainManager.h"

// The terrain module's one manager: the active terrains (in the order they
// were enabled), the terrains culled for the current camera, and the
// services of ITerrainManager. It is also what cameras cull terrains through.
class TerrainManager final : public ITerrainManager, public ICameraTerrainManager {
public:
    TerrainManager() = default;
    ~TerrainManager() override = default;

    void* GetNxHeightField(Heightmap& heightmap) override;
    int GetDefaultPhysicMaterialIndex(Heightmap& heightmap) override;
    Vector3f GetHeightmapSize(Heightmap& heightmap) override;
    bool GetInterpolatedHeight(Object* terrainData, const Vector3f& terrainPosition, const Vector3f& position,
                               float& height) override;
    void CullAllTerrains(uint32_t cullingMask) override;
    void CullAllTerrains(int cullingMask) override { CullAllTerrains(uint32_t(cullingMask)); }
    void SetLightmapIndexOnAllTerrains(int lightmapIndex) override;
    void AddTerrain(NativeTerrain& terrain) override;
    void RemoveTerrain(NativeTerrain& terrain) override;
    NativeTerrain* GetActiveTerrain() override { return m_ActiveTerrain; }
    const std::vector<NativeTerrain*>& GetActiveTerrains() override { return m_ActiveTerrains; }
    void UnloadTerrainsFromGfxDevice() override;
    void ReloadTerrainsToGfxDevice() override;
    void CollectTreeRenderers(DynamicArray<BaseRenderer*>& renderers, DynamicArray<AABB>& bounds) override;

    Heightmap* GetHeightmap(Object* terrainData) override;
    void GetTreeColliderData(Heightmap& heightmap, std::vector<TerrainTreePrototypeInfo>& prototypes,
                             std::vector<TerrainTreeInstanceInfo>& instances) override;
    void LinkTerrainCollider(Heightmap& heightmap, ListNode<TerrainCollider>& node) override;

    const std::vector<NativeTerrain*>& GetCulledTerrains() const { return m_CulledTerrains; }

private:
    std::vector<NativeTerrain*> m_CulledTerrains;
    std::vector<NativeTerrain*> m_ActiveTerrains;
    NativeTerrain* m_ActiveTerrain = nullptr;
};

// Installs one manager as the engine's terrain manager (and the cameras');
// the class initialisation and clean-up of TerrainData.
void CreateTerrainManager();
void DestroyTerrainManager();
