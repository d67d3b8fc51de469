#include "Runtime/AssetBundles/AsyncLoadOperations.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/AssetBundles/AssetLoadingPlayerHooks.h"
#include "Runtime/Resources/GarbageCollectSharedAssets.h"
#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"

namespace preload {

PreloadLevelOperation::PreloadLevelOperation(const char* levelPath, const char* assetsPath, int levelIndex,
                                             int loadType, bool mustComplete)
    : m_LevelIndex(levelIndex),
      m_LevelPath(levelPath ? levelPath : ""),
      m_AssetsPath(assetsPath ? assetsPath : ""),
      m_LoadType(loadType),
      m_MustComplete(mustComplete) {}

PreloadLevelOperation::~PreloadLevelOperation() { ReleaseLoadingAssets(m_Held); }

void PreloadLevelOperation::HoldPreloadList() {
    m_Held = m_PreloadList;
    HoldLoadingAssets(m_Held);
}

void PreloadLevelOperation::MarkFinished() {
    // The load is complete: what it brought in is its caller's from here.
    std::vector<int> held;
    held.swap(m_Held);
    ReleaseLoadingAssets(held);
    SetProgress(1.0f);
    SetDone();
}

void PreloadLevelOperation::Perform() {
    const PreloadManagerHooks& hooks = GetPreloadManagerHooks();
    if (hooks.proceduralBeginLevel) hooks.proceduralBeginLevel();
    PathNamePersistentManager* manager = GetPathNamePersistentManager();
    if (!manager) {
        MarkFinished();
        return;
    }

    if (!m_LevelPath.empty()) {
        // A level whose file is missing or refused by its header check is not
        // switched to: the old level stays and the failure is reported.
        EngineString why = manager->OpenStreamOrWhyNot(m_LevelPath.c_str());
        EngineString failed = m_LevelPath;
        if (why.empty() && !m_AssetsPath.empty()) {
            // A level may have no shared assets; one that is there must open.
            why = manager->OpenStreamOrWhyNot(m_AssetsPath.c_str());
            if (why == "it is missing") why.clear();
            failed = m_AssetsPath;
        }
        if (!why.empty()) {
            m_FailedPath = failed;
            m_FailedWhy = why;
            SetProgress(0.9f);
            return;
        }
    }

    if (!m_AssetsPath.empty()) {
        const int id = manager->PathAndLocalIDToInstanceID(m_AssetsPath.c_str(), 1);
        Object* object = Object::LookupWithoutLoading(id);
        if (!object) object = manager->LoadObjectThreaded(id);
        if (Object::IsDerivedFrom(object, kClassPreloadData)) {
            m_PreloadList.clear();
            for (const PPtr<Object>& asset : static_cast<PreloadData*>(object)->m_Assets)
                m_PreloadList.push_back(asset.GetInstanceID());
        }
    }

    std::vector<int32_t> kept;
    if (!m_LevelPath.empty()) {
        MutexLock lock(manager->GetMutex());
        if (SerializedFile* file = manager->GetSerializedFile(m_LevelPath.c_str())) {
            std::vector<int32_t> loadable;
            file->GetLoadableLocalIDs(loadable);
            for (int32_t localID : loadable) {
                const int classID = file->GetClassID(localID);
                if (Object::IsDerivedFromClassID(classID, kClassGlobalGameManager)) continue;
                if (m_LoadType == kPreloadLoadLevelAdditive && classID != kClassLightmapSettings &&
                    Object::IsDerivedFromClassID(classID, kClassLevelGameManager))
                    continue;
                kept.push_back(localID);
            }
        }
    }

    LoadProgress progress;
    progress.target = GetProgressTarget();
    progress.scale = 0.9f;
    progress.total = float(m_PreloadList.size() + kept.size());
    if (!m_PreloadList.empty()) {
        manager->LoadObjectsThreaded(m_PreloadList.data(), int(m_PreloadList.size()), &progress);
        PublishProgressTarget();
    }

    if (!m_LevelPath.empty()) {
        if (!m_AssetsPath.empty()) {
            {
                MutexLock lock(manager->GetMutex());
                if (SerializedFile* assets = manager->GetSerializedFile(m_AssetsPath.c_str())) {
                    std::vector<int32_t> loadable;
                    assets->GetLoadableLocalIDs(loadable);
                    progress.total += float(loadable.size());
                }
            }
            std::vector<int32_t> localIDs, instanceIDs;
            manager->LoadFileCompletelyThreaded(m_AssetsPath.c_str(), localIDs, instanceIDs, -1, false, &progress);
            PublishProgressTarget();
        }
        manager->AllowIntegrationAndWait();
        {
            MutexLock lock(manager->GetMutex());
            if (!kept.empty()) {
                std::vector<int32_t> instanceIDs(kept.size(), 0);
                manager->LoadFileCompletelyThreaded(m_LevelPath.c_str(), kept, instanceIDs, int(kept.size()), true,
                                                    &progress);
            }
            manager->MoveThreadedObjectsToQueue(m_AwakeQueue);
        }
        if (hooks.proceduralWaitForProcessing) hooks.proceduralWaitForProcessing(&progress);
        // Not done yet: the main thread's integration finishes the level.
        SetProgress(0.9f);
        return;
    }

    manager->AllowIntegrationAndWait();
    MarkFinished();
}

void PreloadLevelOperation::IntegrateMainThread() {
    if (const auto upload = GetPreloadManagerHooks().uploadPendingTextures) upload();
    const AssetLoadingPlayerHooks& player = GetAssetLoadingPlayerHooks();
    if (!m_FailedPath.empty()) {
        if (player.levelFileFailed) player.levelFileFailed(m_FailedPath.c_str(), m_FailedWhy.c_str());
        m_PreloadList.clear();
        m_AwakeQueue.Clear();
        MarkFinished();
        return;
    }
    switch (m_LoadType) {
        case kPreloadLoadLevel:
            if (player.loadLevel) player.loadLevel(m_LevelIndex, m_LevelPath.c_str(), m_AwakeQueue);
            break;
        case kPreloadLoadLevelAdditive:
            if (player.loadLevelAdditive) player.loadLevelAdditive(m_LevelPath.c_str(), m_AwakeQueue);
            break;
        case kPreloadLoadFirstLevel:
            if (player.loadFirstLevel) player.loadFirstLevel(m_AwakeQueue);
            break;
        default: break;
    }
    m_PreloadList.clear();
    m_PreloadList.shrink_to_fit();
    m_AwakeQueue.Clear();
    MarkFinished();
}

void UnloadUnusedAssetsOperation::IntegrateMainThread() {
    CollectUnusedAssets(true);
    SetProgress(1.0f);
    SetDone();
}

}  // namespace preload

// Operations are made with plain new: the last Release deletes them.
preload::PreloadLevelOperation* LoadLevelOperation(const char* levelPath, const char* assetsPath, int levelIndex,
                                                   int loadType, bool mustComplete) {
    auto* operation = new preload::PreloadLevelOperation(levelPath, assetsPath, levelIndex,
                                loadType, mustComplete);
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

preload::PreloadLevelOperation* CreateFinishedLevelOperation() {
    auto* operation = new preload::PreloadLevelOperation("", "", -1, kPreloadAssetBundleObjects,
                                false);
    operation->MarkFinished();
    return operation;
}

PreloadManagerOperation* LoadAssetBundleAssetAsync(AssetBundle& bundle, const char* name) {
    AssetInfo info;
    EngineString entryName;
    if (name && *name) {
        const AssetBundle::Range range = bundle.FindEntriesByName(name);
        if (range.first == range.second) return CreateFinishedLevelOperation();
        info = range.first->second;
        entryName = range.first->first;
    } else {
        info = bundle.m_MainAsset;
    }
    if (Object::LookupWithoutLoading(info.asset.GetInstanceID())) return CreateFinishedLevelOperation();
    if (info.preloadSize == 0) return CreateFinishedLevelOperation();
    if (!IsValidPreloadRange(bundle, info.preloadIndex, info.preloadSize)) {
        ReportInvalidPreloadRange(bundle, entryName.c_str());
        return CreateFinishedLevelOperation();
    }
    auto* operation = new preload::PreloadLevelOperation("", "", -1, kPreloadAssetBundleObjects,
                                false);
    for (int32_t i = 0; i < info.preloadSize; ++i)
        operation->m_PreloadList.push_back(bundle.m_PreloadTable[size_t(info.preloadIndex + i)].GetInstanceID());
    operation->HoldPreloadList();
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

PreloadManagerOperation* UnloadUnusedAssetsAsync() {
    auto* operation = new preload::UnloadUnusedAssetsOperation();
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

AssetBundle* AssetBundleLoadOperation::GetAssetBundle() const {
    Object* object = Object::LookupWithoutLoading(m_AssetBundleInstanceID.load());
    return object && Object::IsDerivedFrom(object, AssetBundle::kClassID) ? static_cast<AssetBundle*>(object)
                                                                          : nullptr;
}

void AssetBundleLoadOperation::SetAssetBundle(AssetBundle* bundle) {
    m_AssetBundleInstanceID.store(bundle ? bundle->GetInstanceID() : 0);
}
