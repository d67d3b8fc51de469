#pragma once
#include <vector>

#include "Runtime/Core/Math/Vector3f.h"

class Camera;
class Heightmap;
class Object;
class Renderer;
class Terrain;

// The terrain module's services to colliders, navigation and cameras.
// Installed by the terrain data class initialisation.
class ITerrainManager {
public:
    virtual ~ITerrainManager() = default;
    virtual void* GetNxHeightField(Heightmap& heightmap) = 0;  // made through IPhysics on first use
    virtual int GetDefaultPhysicMaterialIndex(Heightmap& heightmap) = 0;
    virtual Vector3f GetHeightmapSize(Heightmap& heightmap) = 0;
    // False when the object is no terrain or the position lies outside it.
    virtual bool GetInterpolatedHeight(Object* terrain, const Vector3f& position, float& height) = 0;
    virtual void CullAllTerrains(int cullingMask) = 0;
    virtual void SetLightmapIndexOnAllTerrains(int lightmapIndex) = 0;
    virtual void AddTerrain(Terrain& terrain) = 0;
    virtual void RemoveTerrain(Terrain& terrain) = 0;
    virtual Terrain* GetActiveTerrain() = 0;
    virtual std::vector<Terrain*> GetActiveTerrains() = 0;
    virtual void UnloadTerrainsFromGfxDevice() = 0;
    virtual void ReloadTerrainsToGfxDevice() = 0;
    virtual void CollectTreeRenderers(std::vector<Renderer*>& opaque, std::vector<Renderer*>& transparent) = 0;
};

ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* terrainManager);
