#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Player/LevelLoadingServices.h"

class PathNamePersistentManager;

// The serialization side of level loading, through the player's persistent
// manager: a level's shared-assets file is read whole under persistent IDs,
// then the level file's kept objects under a fresh range of instance IDs (so
// loading a level again makes new objects), all on the preload thread; the
// main thread takes what was read into the level's awake queue. The other
// services keep the player's defaults.
class PersistentLevelLoading : public LevelLoadingServices {
public:
    explicit PersistentLevelLoading(PathNamePersistentManager& manager) : m_Manager(manager) {}

    void ReadLevelFiles(const char* levelPath, const char* sharedAssetsPath) override;
    void ReadLevelFilesOfKind(const char* levelPath, const char* sharedAssetsPath, int loadKind) override;
    void MoveReadObjectsToQueue(AfterLoadQueue& queue) override;
    bool IsMemoryStreamFile(const char* path) override;
    void UnloadStream(const char* path) override;
    bool HasPendingIntegration() override;
    void IntegrateAll() override;
    // The dependency collection: followed references, loading what is needed.
    void CollectReferencedObjectIDs(Object& object, std::set<int>& out) override;

    // The level objects a load of that kind reads: every loadable object but
    // the global managers (loaded once at start-up) and, for an additive
    // load, the level managers other than the lightmap settings (the current
    // level keeps its own). File order.
    static void SelectLevelObjects(PathNamePersistentManager& manager, const char* levelPath, int loadKind,
                                   std::vector<int32_t>& outLocalIDs);

private:
    PathNamePersistentManager& m_Manager;
};
