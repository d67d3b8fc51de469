#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/IntrusiveList.h"

class BaseRenderer;
class Heightmap;
class NativeTerrain;
class Object;
class TerrainCollider;

// What a terrain collider needs of a tree prototype: its prefab (instance ID).
struct TerrainTreePrototypeInfo {
    int prefabInstanceID = 0;
};
// What a terrain collider needs of a tree instance: its normalised position,
// its scales and its prototype index.
struct TerrainTreeInstanceInfo {
    Vector3f position{0, 0, 0};
    float widthScale = 0;
    float heightScale = 0;
    int prototypeIndex = 0;
};

// The terrain module's services to colliders, navigation and cameras, so that
// none of them includes a terrain header. Installed by the terrain data class
// initialisation, removed by its clean-up; without it the null object knows
// no terrain, heightmap or tree.
class ITerrainManager {
public:
    virtual ~ITerrainManager() = default;
    virtual void* GetNxHeightField(Heightmap& heightmap) = 0;  // made through IPhysics on first use
    virtual int GetDefaultPhysicMaterialIndex(Heightmap& heightmap) = 0;
    virtual Vector3f GetHeightmapSize(Heightmap& heightmap) = 0;
    // False when the object is no terrain data or the position lies outside
    // the terrain placed at terrainPosition; else the world height there.
    virtual bool GetInterpolatedHeight(Object* terrainData, const Vector3f& terrainPosition, const Vector3f& position,
                                       float& height) = 0;
    virtual void CullAllTerrains(uint32_t cullingMask) = 0;
    virtual void SetLightmapIndexOnAllTerrains(int lightmapIndex) = 0;
    virtual void AddTerrain(NativeTerrain& terrain) = 0;
    virtual void RemoveTerrain(NativeTerrain& terrain) = 0;
    virtual NativeTerrain* GetActiveTerrain() = 0;
    virtual const std::vector<NativeTerrain*>& GetActiveTerrains() = 0;
    virtual void UnloadTerrainsFromGfxDevice() = 0;
    virtual void ReloadTerrainsToGfxDevice() = 0;
    virtual void CollectTreeRenderers(DynamicArray<BaseRenderer*>& renderers, DynamicArray<AABB>& bounds) = 0;

    // --- What the terrain collider needs beyond the heightmap's physics data.
    // The heightmap of a terrain data object; null for anything else.
    virtual Heightmap* GetHeightmap(Object* terrainData) = 0;
    virtual void GetTreeColliderData(Heightmap& heightmap, std::vector<TerrainTreePrototypeInfo>& prototypes,
                                     std::vector<TerrainTreeInstanceInfo>& instances) = 0;
    // Puts the collider's node at the front of the heightmap's colliders
    // (leaving any list it was in); the collider unlinks its node itself.
    virtual void LinkTerrainCollider(Heightmap& heightmap, ListNode<TerrainCollider>& node) = 0;
};

// The installed object, or the null object.
ITerrainManager& GetITerrainManager();
// Null puts the null object back; answers the previous object (null when the
// null object answered).
ITerrainManager* SetITerrainManager(ITerrainManager* terrainManager);
// Whether a module installed its object.
bool HasITerrainManager();
