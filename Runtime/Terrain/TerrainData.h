#pragma once
#include <cstdint>
#include <set>

#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Terrain/Details/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/Trees/TreeDatabase.h"

namespace Orvan {
class GameObject;
}

// The argument of "OnTerrainChanged": what changed in a terrain data object.
enum TerrainChangedFlags : int {
    kHeightmapChanged = 1,
    kTreeInstancesChanged = 2,
    kHeightmapChangedDelayed = 4,
    kRebuildEverything = 8,
    kDropDirtyDetails = 16,
    kTerrainDataDestroyed = 256,
};

// The terrain asset (class 156): heightmap, splat, detail and tree data, and
// the game objects that use it, which hear of changes through
// "OnTerrainChanged". Main thread, except the threaded after-load.
class TerrainData : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(TerrainData, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    TerrainData(MemoryLabel label, ObjectCreationMode mode);
    // Users hear kTerrainDataDestroyed first, while every part is intact.
    ~TerrainData() override;

    static void InitializeClass();
    static void CleanupClass();

    void OnAfterLoad(int mode) override;
    void OnAfterLoadThreaded() override;
    void CheckConsistency() override;

    void AddUser(Orvan::GameObject* user);
    void RemoveUser(Orvan::GameObject* user);
    bool HasUser(Orvan::GameObject* user) const;
    const std::set<int32_t>& GetUsers() const { return m_Users; }
    // Sends "OnTerrainChanged" to every live user in ascending instance-ID
    // order. The walk is over a copy: a user removed meanwhile is skipped, one
    // added meanwhile is not reached in this walk.
    void NotifyUsers(int flags);

    SplatDatabase& GetSplatDatabase() { return m_SplatDatabase; }
    TreeDatabase& GetTreeDatabase() { return m_TreeDatabase; }
    DetailDatabase& GetDetailDatabase() { return m_DetailDatabase; }
    Heightmap& GetHeightmap() { return m_Heightmap; }

private:
    SplatDatabase m_SplatDatabase;
    TreeDatabase m_TreeDatabase;
    DetailDatabase m_DetailDatabase;
    Heightmap m_Heightmap;
    std::set<int32_t> m_Users;
};
