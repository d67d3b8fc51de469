#include "Runtime/Serialize/PlayerServices/PersistentLevelLoading.h"

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/SerializeUtility.h"

void PersistentLevelLoading::SelectLevelObjects(PathNamePersistentManager& manager, const char* levelPath,
                                                int loadKind, std::vector<int32_t>& outLocalIDs) {
    outLocalIDs.clear();
    MutexLock lock(manager.GetMutex());
    SerializedFile* file = manager.GetSerializedFile(levelPath);
    if (!file) return;
    std::vector<int32_t> loadable;
    file->GetLoadableLocalIDs(loadable);
    outLocalIDs.reserve(loadable.size());
    for (int32_t localID : loadable) {
        const int classID = file->GetClassID(localID);
        if (Object::IsDerivedFromClassID(classID, kClassGlobalGameManager)) continue;
        if (loadKind == kLevelLoadAdditive && classID != kClassLightmapSettings &&
            Object::IsDerivedFromClassID(classID, kClassLevelGameManager))
            continue;
        outLocalIDs.push_back(localID);
    }
}

void PersistentLevelLoading::ReadLevelFiles(const char* levelPath, const char* sharedAssetsPath) {
    ReadLevelFilesOfKind(levelPath, sharedAssetsPath, kLevelLoadReplace);
}

void PersistentLevelLoading::ReadLevelFilesOfKind(const char* levelPath, const char* sharedAssetsPath, int loadKind) {
    // The shared assets first, under persistent IDs: the level's objects
    // refer to them by file ID. They wait with the level's objects and are
    // woken with them (assets before components, by the queue's order).
    if (sharedAssetsPath && *sharedAssetsPath) {
        std::vector<int32_t> localIDs, instanceIDs;
        m_Manager.LoadFileCompletelyThreaded(sharedAssetsPath, localIDs, instanceIDs, -1, false, nullptr);
    }
    if (!levelPath || !*levelPath) return;
    MutexLock lock(m_Manager.GetMutex());
    std::vector<int32_t> localIDs;
    SelectLevelObjects(m_Manager, levelPath, loadKind, localIDs);
    if (localIDs.empty()) return;
    std::vector<int32_t> instanceIDs(localIDs.size(), 0);
    m_Manager.LoadFileCompletelyThreaded(levelPath, localIDs, instanceIDs, int(localIDs.size()), true, nullptr);
}

void PersistentLevelLoading::MoveReadObjectsToQueue(AfterLoadQueue& queue) { m_Manager.MoveThreadedObjectsToQueue(queue); }

bool PersistentLevelLoading::IsMemoryStreamFile(const char* path) {
    MutexLock lock(m_Manager.GetMutex());
    const int index = m_Manager.GetOrAddPathIndex(path, false);
    if (index < 0) return false;
    const SerializedFile* file = m_Manager.GetOpenFile(index);
    return file && file->IsMemoryBacked();
}

void PersistentLevelLoading::UnloadStream(const char* path) { m_Manager.UnloadStream(path); }

bool PersistentLevelLoading::HasPendingIntegration() { return m_Manager.HasObjectsToIntegrate(); }

void PersistentLevelLoading::IntegrateAll() { m_Manager.IntegrateAllThreadedObjects(); }

void PersistentLevelLoading::CollectReferencedObjectIDs(Object& object, std::set<int>& out) { CollectPPtrs(object, out); }
